#pragma once
// A label whose every new text a screen reader is told of, as a notification: the status
// panel where a command's outcome shows ("Saved", "Exported OK") when no message box says
// it.  Screen readers speak a notification when it shows; the label tells them it shows
// again with each text (AccessibleAnnouncedLabel gives it the notification role).

#include <QLabel>

namespace corvella {

class AnnouncedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit AnnouncedLabel(QWidget* parent = nullptr);

  // Shows the text and, unless it is empty, has it announced when the event loop turns.
  void Announce(const QString& text);

 signals:
  // The text a screen reader was just told of.
  void Announced(const QString& text);

 private:
  bool pending_ = false;
};

}  // namespace corvella
