/*
 * Puts a guard object on the accessibility bus at the path where the bridge was registered and
 * keeps the bridge behind it. Install() watches for accessibility turning active, and
 * TakePlaceSoon() then repeats TakePlace() from the event loop until it succeeds or the tries run
 * out. A call then arrives in handleMessage(), which finds the object from the path, checks the
 * argument types and the interface, and either refuses with an error or lets Answer() look at it.
 * What Answer() does not reply to goes on to the bridge, with any arguments it has changed.
 */
#include "views/AccessibilityBusGuard.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>
#include <algorithm>

#include "views/AtspiReplies.h"

namespace corvella {

namespace {

// Where the bridge answers for every accessible object (the application is ".../root"),
// on the connection it names "a11y".
const char kObjectPath[] = "/org/a11y/atspi/accessible";
const char kRootPath[] = "/org/a11y/atspi/accessible/root";
const char kConnectionName[] = "a11y";

// One method and its arguments as a D-Bus signature: i is a signed and u an unsigned 32-bit
// integer, s a string, b a boolean, v a variant. So "iiu" means two signed integers and then an
// unsigned one.
struct MethodSignature {
  const char* interface;
  const char* member;
  const char* signature;
};

// The arguments of every method the bridge reads arguments for (AT-SPI's own signatures).
constexpr MethodSignature kSignatures[] = {
    {"org.freedesktop.DBus.Properties", "Get", "ss"},
    {"org.freedesktop.DBus.Properties", "Set", "ssv"},
    {"org.a11y.atspi.Accessible", "GetChildAtIndex", "i"},
    {"org.a11y.atspi.Application", "GetLocale", "u"},
    {"org.a11y.atspi.Component", "Contains", "iiu"},
    {"org.a11y.atspi.Component", "GetAccessibleAtPoint", "iiu"},
    {"org.a11y.atspi.Component", "GetExtents", "u"},
    {"org.a11y.atspi.Component", "GetPosition", "u"},
    {"org.a11y.atspi.Component", "SetExtents", "iiiiu"},
    {"org.a11y.atspi.Component", "SetPosition", "iiu"},
    {"org.a11y.atspi.Component", "SetSize", "ii"},
    {"org.a11y.atspi.Component", "ScrollTo", "u"},
    {"org.a11y.atspi.Component", "ScrollToPoint", "uii"},
    {"org.a11y.atspi.Action", "DoAction", "i"},
    {"org.a11y.atspi.Action", "GetDescription", "i"},
    {"org.a11y.atspi.Action", "GetName", "i"},
    {"org.a11y.atspi.Action", "GetLocalizedName", "i"},
    {"org.a11y.atspi.Action", "GetKeyBinding", "i"},
    {"org.a11y.atspi.Text", "GetText", "ii"},
    {"org.a11y.atspi.Text", "SetCaretOffset", "i"},
    {"org.a11y.atspi.Text", "GetTextBeforeOffset", "iu"},
    {"org.a11y.atspi.Text", "GetTextAtOffset", "iu"},
    {"org.a11y.atspi.Text", "GetTextAfterOffset", "iu"},
    {"org.a11y.atspi.Text", "GetStringAtOffset", "iu"},
    {"org.a11y.atspi.Text", "GetCharacterAtOffset", "i"},
    {"org.a11y.atspi.Text", "GetAttributeValue", "is"},
    {"org.a11y.atspi.Text", "GetAttributes", "i"},
    {"org.a11y.atspi.Text", "GetAttributeRun", "ib"},
    {"org.a11y.atspi.Text", "GetCharacterExtents", "iu"},
    {"org.a11y.atspi.Text", "GetOffsetAtPoint", "iiu"},
    {"org.a11y.atspi.Text", "GetSelection", "i"},
    {"org.a11y.atspi.Text", "AddSelection", "ii"},
    {"org.a11y.atspi.Text", "RemoveSelection", "i"},
    {"org.a11y.atspi.Text", "SetSelection", "iii"},
    {"org.a11y.atspi.Text", "GetRangeExtents", "iiu"},
    {"org.a11y.atspi.Text", "GetBoundedRanges", "iiiiuuu"},
    {"org.a11y.atspi.Text", "ScrollSubstringTo", "iiu"},
    {"org.a11y.atspi.Text", "ScrollSubstringToPoint", "iiuii"},
    {"org.a11y.atspi.EditableText", "SetTextContents", "s"},
    {"org.a11y.atspi.EditableText", "InsertText", "isi"},
    {"org.a11y.atspi.EditableText", "CopyText", "ii"},
    {"org.a11y.atspi.EditableText", "CutText", "ii"},
    {"org.a11y.atspi.EditableText", "DeleteText", "ii"},
    {"org.a11y.atspi.EditableText", "PasteText", "i"},
    {"org.a11y.atspi.Table", "GetAccessibleAt", "ii"},
    {"org.a11y.atspi.Table", "GetIndexAt", "ii"},
    {"org.a11y.atspi.Table", "GetRowAtIndex", "i"},
    {"org.a11y.atspi.Table", "GetColumnAtIndex", "i"},
    {"org.a11y.atspi.Table", "GetRowDescription", "i"},
    {"org.a11y.atspi.Table", "GetColumnDescription", "i"},
    {"org.a11y.atspi.Table", "GetRowExtentAt", "ii"},
    {"org.a11y.atspi.Table", "GetColumnExtentAt", "ii"},
    {"org.a11y.atspi.Table", "GetRowHeader", "i"},
    {"org.a11y.atspi.Table", "GetColumnHeader", "i"},
    {"org.a11y.atspi.Table", "IsRowSelected", "i"},
    {"org.a11y.atspi.Table", "IsColumnSelected", "i"},
    {"org.a11y.atspi.Table", "IsSelected", "ii"},
    {"org.a11y.atspi.Table", "AddRowSelection", "i"},
    {"org.a11y.atspi.Table", "AddColumnSelection", "i"},
    {"org.a11y.atspi.Table", "RemoveRowSelection", "i"},
    {"org.a11y.atspi.Table", "RemoveColumnSelection", "i"},
    {"org.a11y.atspi.Table", "GetRowColumnExtentsAtIndex", "i"},
};

// The first try has no delay and the other 99 wait 100 ms each, so a round of tries ends after
// about 10 seconds.
constexpr int kInstallTries = 100;
constexpr int kInstallTryMilliseconds = 100;

}  // namespace

// The application owns the guard. The bridge is not owned: bridge_ is a QPointer and turns null
// when the bridge is destroyed.
AccessibilityBusGuard::AccessibilityBusGuard(QDBusVirtualObject* bridge)
    : QDBusVirtualObject(qApp), bridge_(bridge) {}

void AccessibilityBusGuard::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  AtspiReplies::RegisterTypes();
  // The bridge joins the bus after the accessibility turns active, in the same turn of the
  // event loop (or a later one when the bus answers late).
  struct Observer : QAccessible::ActivationObserver {
    void accessibilityActiveChanged(bool active) override {
      if (active) TakePlaceSoon(kInstallTries);
    }
  };
  // Static because QAccessible keeps the pointer after Install() has returned.
  static Observer observer;
  QAccessible::installActivationObserver(&observer);
  // The observer hears only of later changes, so accessibility that is already active has to be
  // looked for here.
  if (QAccessible::isActive()) TakePlaceSoon(kInstallTries);
}

void AccessibilityBusGuard::TakePlaceSoon(int triesLeft) {
  if (triesLeft <= 0 || !qApp) return;
  // With qApp as the context the timer is dropped if the application object is destroyed first.
  // Even a delay of 0 runs only once control is back in the event loop.
  QTimer::singleShot(triesLeft == kInstallTries ? 0 : kInstallTryMilliseconds, qApp, [triesLeft] {
    if (!TakePlace()) TakePlaceSoon(triesLeft - 1);
  });
}

// True means that no more tries are needed, not that the guard is in place: it is also returned
// after the bridge had to be put back.
bool AccessibilityBusGuard::TakePlace() {
  QDBusConnection bus{QLatin1String(kConnectionName)};
  if (!bus.isConnected()) return false;
  const QString path = QLatin1String(kObjectPath);
  QObject* registered = bus.objectRegisteredAt(path);
  // Without this check a later round of tries would put a guard in front of the guard.
  if (qobject_cast<AccessibilityBusGuard*>(registered)) return true;
  auto* bridge = qobject_cast<QDBusVirtualObject*>(registered);
  if (!bridge) return false;
  auto* guard = new AccessibilityBusGuard(bridge);
  // A path holds one object at a time, so the bridge has to leave before the guard can register.
  bus.unregisterObject(path);
  if (!bus.registerVirtualObject(path, guard, QDBusConnection::SubPath)) {
    // The bridge answers unguarded rather than not at all.
    bus.registerVirtualObject(path, bridge, QDBusConnection::SubPath);
    delete guard;
  }
  return true;
}

QString AccessibilityBusGuard::introspect(const QString& path) const {
  return bridge_ ? bridge_->introspect(path) : QString();
}

// Finds the object a path names: ".../accessible/42" is the object with id 42. Another prefix, an
// ending that is not a plain number such as "42/x", an unknown id or an interface no longer valid
// gives null, and handleMessage() then skips Offers() and Answer().
QAccessibleInterface* AccessibilityBusGuard::InterfaceAt(const QString& path) {
  if (path == QLatin1String(kRootPath)) return QAccessible::queryAccessibleInterface(qApp);
  const QString prefix = QLatin1String(kObjectPath) + QLatin1Char('/');
  if (!path.startsWith(prefix)) return nullptr;
  bool number = false;
  const QAccessible::Id id = path.mid(prefix.size()).toUInt(&number);
  if (!number) return nullptr;
  QAccessibleInterface* face = QAccessible::accessibleInterface(id);
  return face && face->isValid() ? face : nullptr;
}

// Compares the whole signature, so GetText passes with "ii" and fails with "i" or "iu". An
// org.a11y.atspi method missing from the table passes only without arguments, while unlisted
// methods of other interfaces pass with any.
bool AccessibilityBusGuard::HasExpectedArguments(const QDBusMessage& message) {
  const QString interface = message.interface();
  const QString member = message.member();
  for (const MethodSignature& method : kSignatures) {
    if (interface == QLatin1String(method.interface) && member == QLatin1String(method.member)) {
      return message.signature() == QLatin1String(method.signature);
    }
  }
  // Every other method is read without arguments.
  return message.signature().isEmpty() || !interface.startsWith(QLatin1String("org.a11y.atspi."));
}

// Tells whether the object has what the interface works on. Accessible and Component hold for
// every object, names outside org.a11y.atspi are not judged here, and an AT-SPI interface not
// named below counts as missing.
bool AccessibilityBusGuard::Offers(QAccessibleInterface* face, const QString& interface) {
  if (interface == QLatin1String("org.a11y.atspi.Accessible") ||
      interface == QLatin1String("org.a11y.atspi.Component") ||
      !interface.startsWith(QLatin1String("org.a11y.atspi."))) {
    return true;
  }
  if (interface == QLatin1String("org.a11y.atspi.Application")) {
    return face->role() == QAccessible::Application;
  }
  if (interface == QLatin1String("org.a11y.atspi.Action")) {
    return face->actionInterface() || face->valueInterface();
  }
  if (interface == QLatin1String("org.a11y.atspi.Text")) return face->textInterface();
  if (interface == QLatin1String("org.a11y.atspi.EditableText")) {
    return face->textInterface() && face->editableTextInterface();
  }
  if (interface == QLatin1String("org.a11y.atspi.Value")) return face->valueInterface();
  if (interface == QLatin1String("org.a11y.atspi.Table")) return face->tableInterface();
  if (interface == QLatin1String("org.a11y.atspi.TableCell")) return face->tableCellInterface();
  return false;
}

bool AccessibilityBusGuard::handleMessage(const QDBusMessage& message,
                                          const QDBusConnection& connection) {
  if (!bridge_) return false;
  QAccessibleInterface* face = InterfaceAt(message.path());
  // A property is asked of its interface, named by the first argument.
  const bool property = message.interface() == QLatin1String("org.freedesktop.DBus.Properties");
  // GetAll is in no row of kSignatures and its interface is outside org.a11y.atspi, so
  // HasExpectedArguments() lets it pass and it has to be turned down here.
  const bool typed =
      HasExpectedArguments(message) && !(property && message.member() == QLatin1String("GetAll"));
  const QString interface =
      property && typed ? message.arguments().at(0).toString() : message.interface();
  // Get for the property Name of org.a11y.atspi.Accessible is judged as GetName of that interface,
  // not as a call to Properties.
  const QString member = property && typed ? message.member() + message.arguments().at(1).toString()
                                           : message.member();
  if (!typed || (face && !Offers(face, interface))) {
    connection.send(message.createErrorReply(QDBusError::InvalidArgs,
                                             QStringLiteral("%1.%2 (%3) is not answered here")
                                                 .arg(interface, member, message.signature())));
    return true;
  }
  // Answer() may set new arguments. Copies of a QDBusMessage share their data, so message shows
  // the change too and must not be read for the original arguments after this.
  QDBusMessage call = message;
  if (face && Answer(face, interface, member, call, connection)) return true;
  return bridge_->handleMessage(call, connection);
}

// Each branch that sends a reply returns true, since false would have the bridge handle the same
// call again.
bool AccessibilityBusGuard::Answer(QAccessibleInterface* face, const QString& interface,
                                   const QString& member, QDBusMessage& call,
                                   const QDBusConnection& connection) {
  const QList<QVariant> arguments = call.arguments();
  if (interface == QLatin1String("org.a11y.atspi.Accessible")) {
    if (member == QLatin1String("GetChildren") &&
        face->childCount() > AtspiReplies::kMostChildrenListed) {
      connection.send(AtspiReplies::ChildrenReply(call, connection, face));
      return true;
    }
    if (member == QLatin1String("GetState") && face->state().checkable) {
      connection.send(AtspiReplies::CheckableStateReply(call, face));
      return true;
    }
    // A negative index is answered with no child.
    if (member == QLatin1String("GetChildAtIndex") &&
        arguments.at(0).toInt() >= face->childCount()) {
      // With 5 children the indices 0 to 4 go on unchanged, while 5 and above become -1.
      call.setArguments({-1});
    }
    return false;
  }
  if (interface == QLatin1String("org.a11y.atspi.Text")) {
    if (member == QLatin1String("GetBoundedRanges")) {
      connection.send(AtspiReplies::NoBoundedRangesReply(call));
      return true;
    }
    if (member != QLatin1String("GetRangeExtents")) return false;
    // Not null here: handleMessage() has already asked Offers() about the Text interface.
    const int size = face->textInterface()->characterCount();
    const int asked = arguments.at(1).toInt();
    const int start = std::clamp(arguments.at(0).toInt(), 0, size);
    // An end of -1 asks for the end of the text. In a text of 10 characters, 4 to -1 becomes 4 to
    // 10, and so does 4 to 5000.
    const int end = std::clamp(asked == -1 ? size : asked, 0, size);
    const uint coordinateType = arguments.at(2).toUInt();
    if (end - start <= AtspiReplies::kMeasuredCharacters) {
      call.setArguments({start, end, coordinateType});
      return false;
    }
    connection.send(AtspiReplies::RangeExtentsReply(
        call, AtspiReplies::RangeExtents(face, start, end, coordinateType)));
    return true;
  }
  if (interface == QLatin1String("org.a11y.atspi.EditableText") &&
      member == QLatin1String("InsertText")) {
    const QString text = arguments.at(1).toString();
    // For the text "abc" a length of 10 becomes 3, 2 stays 2 and a negative one becomes 0; the
    // position goes on as it came.
    const int length = std::clamp(arguments.at(2).toInt(), 0, static_cast<int>(text.size()));
    call.setArguments({arguments.at(0), text, length});
    return false;
  }
  if (interface == QLatin1String("org.a11y.atspi.TableCell")) {
    if (member == QLatin1String("GetColumnHeaderCells") ||
        member == QLatin1String("GetRowHeaderCells")) {
      connection.send(AtspiReplies::HeaderCellsReply(
          call, connection, face,
          member == QLatin1String("GetColumnHeaderCells") ? Qt::Horizontal : Qt::Vertical));
      return true;
    }
    // The bridge leaves every other cell question without an answer.
    static const QStringList answered = {
        QStringLiteral("GetColumnSpan"), QStringLiteral("GetPosition"),
        QStringLiteral("GetRowSpan"), QStringLiteral("GetRowColumnSpan"),
        QStringLiteral("GetTable")};
    // The list serves property reads too: Get for Position arrives here as GetPosition. The
    // remaining names get an error reply, so the caller is not left waiting.
    if (!answered.contains(member)) {
      connection.send(call.createErrorReply(QDBusError::UnknownMethod,
                                            QStringLiteral("TableCell.%1").arg(member)));
      return true;
    }
  }
  return false;
}

}  // namespace corvella
