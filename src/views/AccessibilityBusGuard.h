#pragma once
// Stands in front of the toolkit's AT-SPI bridge on the accessibility bus and passes it
// only calls it answers, and answers in bounded time:
// - a call whose arguments do not have its method's types, or to an interface the object
//   does not have, is refused (the bridge reads arguments unchecked and edits the text of
//   any object asked to);
// - a child index past the end is answered with no child, and an object with too many
//   children to list lists those in view;
// - the extents of a text range are measured only inside the text, and a long range at a
//   bounded number of its characters (the bridge measures every offset of the range: four
//   thousand million for the widest);
// - an inserted text is never longer than the text sent (the bridge makes it as long as
//   the length the call gives);
// - the calls the bridge leaves without any answer (text ranges inside a rectangle, a
//   cell's header cells) are answered here (AtspiReplies), and so are the states of what
//   can be checked, which the bridge gives without "checkable".
// Install() is called once with the application object; the guard takes its place when
// the bridge has joined the bus.

#include <QDBusVirtualObject>
#include <QPointer>

class QAccessibleInterface;

namespace corvella {

class AccessibilityBusGuard : public QDBusVirtualObject {
  Q_OBJECT
 public:
  static void Install();

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
  QString introspect(const QString& path) const override;

 private:
  explicit AccessibilityBusGuard(QDBusVirtualObject* bridge);

  // Tries to take the bridge's place; false while the bridge is not on the bus yet.
  static bool TakePlace();
  static void TakePlaceSoon(int triesLeft);
  static QAccessibleInterface* InterfaceAt(const QString& path);
  static bool HasExpectedArguments(const QDBusMessage& message);
  static bool Offers(QAccessibleInterface* face, const QString& interface);
  // Answers the call itself, or changes its arguments to ones inside the object's bounds
  // for the bridge.  True when answered.
  static bool Answer(QAccessibleInterface* face, const QString& interface, const QString& member,
                     QDBusMessage& call, const QDBusConnection& connection);

  QPointer<QDBusVirtualObject> bridge_;
};

}  // namespace corvella
