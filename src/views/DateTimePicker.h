#pragma once
// A date or time control with a tick box, as the record editor shows Date and Time fields:
// ticked, the field holds the date or time shown; not ticked, it holds no date or no time.
// Dates run from 1904-01-01 to 2031-12-31 and open a calendar; times show seconds.  Both
// are shown in the date and time forms of the preferences, as the list shows them.

#include <QWidget>

#include "engine/FormatSettings.h"

class QCheckBox;
class QDate;
class QDateTimeEdit;
class QTime;

namespace corvella {

class DateTimePicker : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { Date, Time };

  DateTimePicker(Kind kind, QWidget* parent = nullptr);

  Kind PickerKind() const { return kind_; }
  // Shows the date or time in the forms of the preferences (a time with its seconds).
  void UseFormats(const FormatSettings& formats);
  // The control's display formats for the preferences' date and time forms.
  static QString DateDisplayFormat(const FormatSettings& formats);
  static QString TimeDisplayFormat(const FormatSettings& formats);
  bool IsTicked() const;
  void SetTicked(bool ticked);
  QDate Date() const;
  void SetDate(const QDate& date);
  QTime Time() const;
  void SetTime(const QTime& time);
  // Moves the time control to its next part (hours, minutes, seconds), as the Right-arrow
  // key does, so that typing goes on in the next part.
  void MoveToNextSection(int steps);

  QCheckBox* TickBox() const { return tick_; }
  QDateTimeEdit* Editor() const { return edit_; }

 signals:
  // The tick or the date or time was changed by the user.
  void Changed();

 private:
  Kind kind_;
  QCheckBox* tick_;
  QDateTimeEdit* edit_;
  bool loading_ = false;
};

}  // namespace corvella
