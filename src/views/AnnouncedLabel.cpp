#include "views/AnnouncedLabel.h"

#include <QAccessible>
#include <QTimer>

namespace corvella {

AnnouncedLabel::AnnouncedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);  // outcomes may name files: never markup
}

// Told once the command has run: a command that shows its outcome twice (a save that says
// "Saved" when written and again when done) is heard once, with the text that stays.
void AnnouncedLabel::Announce(const QString& text) {
  setText(text);
  if (text.isEmpty() || pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, [this] {
    pending_ = false;
    if (this->text().isEmpty()) return;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit Announced(this->text());
  });
}

}  // namespace corvella
