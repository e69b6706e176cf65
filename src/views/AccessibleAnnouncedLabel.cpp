/*
 * Names the label by its accessible name when one is set, otherwise by the text it shows.
 */
#include "views/AccessibleAnnouncedLabel.h"

#include "views/AnnouncedLabel.h"

namespace corvella {

AccessibleAnnouncedLabel::AccessibleAnnouncedLabel(AnnouncedLabel* label)
    : QAccessibleWidget(label, QAccessible::Notification) {}

QString AccessibleAnnouncedLabel::text(QAccessible::Text type) const {
  auto* label = qobject_cast<AnnouncedLabel*>(object());
  // The interface can still be asked after its label is gone.
  if (!label) return {};
  if (type == QAccessible::Name && label->accessibleName().isEmpty()) return label->text();
  return QAccessibleWidget::text(type);
}

}  // namespace corvella
