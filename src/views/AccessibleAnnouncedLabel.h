#pragma once
// What a screen reader sees of an AnnouncedLabel: a notification named by its text, which
// screen readers speak each time it shows.

#include <QAccessibleWidget>

namespace corvella {

class AnnouncedLabel;

class AccessibleAnnouncedLabel : public QAccessibleWidget {
 public:
  explicit AccessibleAnnouncedLabel(AnnouncedLabel* label);

  QString text(QAccessible::Text type) const override;
};

}  // namespace corvella
