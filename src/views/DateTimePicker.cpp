#include "views/DateTimePicker.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <algorithm>

#include "views/QtText.h"

namespace corvella {

namespace {

constexpr int kEditWidth = 110;

}  // namespace

DateTimePicker::DateTimePicker(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  tick_ = new QCheckBox(this);
  tick_->setObjectName("TickBox");
  if (kind == Kind::Date) {
    auto* date = new QDateEdit(this);
    date->setCalendarPopup(true);
    date->setDateRange(QDate(1904, 1, 1), QDate(2031, 12, 31));
    date->setDisplayFormat("yyyy-MM-dd");
    edit_ = date;
  } else {
    auto* time = new QTimeEdit(this);
    time->setDisplayFormat("HH:mm:ss");
    edit_ = time;
  }
  edit_->setObjectName(kind == Kind::Date ? "DatePicker" : "TimePicker");
  edit_->setFixedWidth(kEditWidth);
  // No focus proxy: with one, Tab passes from the control before straight to the date or
  // time and never reaches the tick box.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(tick_);
  layout->addWidget(edit_);
  layout->addStretch();
  connect(tick_, &QCheckBox::toggled, this, [this] { emit Changed(); });
  connect(edit_, &QDateTimeEdit::dateTimeChanged, this, [this] {
    // A date or time chosen while not ticked ticks the box, as a picker with a tick box does.
    if (!tick_->isChecked()) {
      QSignalBlocker block(tick_);
      tick_->setChecked(true);
    }
    emit Changed();
  });
}

QString DateTimePicker::DateDisplayFormat(const FormatSettings& formats) {
  // A date whose parts cannot be taken for one another, written as the preferences say.
  QString format = QtText::ToQt(formats.FormatDate(12, 31, 2099));
  if (format.isEmpty()) return "yyyy-MM-dd";
  return format.replace("2099", "yyyy").replace("12", "MM").replace("31", "dd");
}

QString DateTimePicker::TimeDisplayFormat(const FormatSettings& formats) {
  // 13:58 as the preferences write it: "01:58 pm" in a 12-hour form, "13:58" otherwise.
  const QString shown = QtText::ToQt(formats.FormatTime(TimeValue{0, 58, 13}));
  if (shown.size() < 5) return "HH:mm:ss";
  const QString separator = shown.mid(2, 1);
  const QString hours = shown.startsWith("01") ? "hh" : "HH";
  QString rest = shown.mid(5);
  return hours + separator + "mm" + separator + "ss" + rest.replace("pm", "ap");
}

void DateTimePicker::UseFormats(const FormatSettings& formats) {
  edit_->setDisplayFormat(kind_ == Kind::Date ? DateDisplayFormat(formats)
                                              : TimeDisplayFormat(formats));
  // A longer form (a 12-hour time with seconds) keeps all of its text in view.
  edit_->setFixedWidth(std::max(kEditWidth, edit_->sizeHint().width()));
}

bool DateTimePicker::IsTicked() const {
  return tick_->isChecked();
}

void DateTimePicker::SetTicked(bool ticked) {
  QSignalBlocker block(tick_);
  tick_->setChecked(ticked);
}

QDate DateTimePicker::Date() const {
  return edit_->date();
}

void DateTimePicker::SetDate(const QDate& date) {
  QSignalBlocker block(edit_);
  edit_->setDate(date);
}

QTime DateTimePicker::Time() const {
  return edit_->time();
}

void DateTimePicker::SetTime(const QTime& time) {
  QSignalBlocker block(edit_);
  edit_->setTime(time);
}

void DateTimePicker::MoveToNextSection(int steps) {
  const int last = edit_->sectionCount() - 1;
  const int next = std::min(edit_->currentSectionIndex() + steps, last);
  if (next >= 0) edit_->setCurrentSectionIndex(next);
}

}  // namespace corvella
