/*
 * Builds replies for the accessibility bus out of what a QAccessibleInterface reports.
 * RegisterTypes has to run before a reply carries text ranges or object references, because Qt
 * marshals those structs only once they are registered. ChildrenReply and HeaderCellsReply name an
 * object by the connection's own bus name plus the path PathOf gives it. RangeExtents and
 * ChildrenReply cap their work with the two constants of the header, so a huge text or grid cannot
 * hold up the answer. No state is kept between calls.
 */
#include "views/AtspiReplies.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <algorithm>

#include "views/AccessibleItemView.h"

namespace corvella {
namespace {

// One text range of GetBoundedRanges' answer, "(iisv)".
struct BoundedTextRange {
  // The streaming operators write and read the fields in this order, which must stay that of the
  // signature: two integers, a string, a variant.
  int start = 0;
  int end = 0;
  QString content;
  QDBusVariant data;
};

// An accessible object on the bus, "(so)".
struct ObjectReference {
  // The bus name of the process that owns the object; the path identifies the object only within
  // that process.
  QString service;
  QDBusObjectPath path;
};

}  // namespace
}  // namespace corvella

// The macro specialises a Qt template, so it must stand at global scope, after the structs and
// before their first use as metatypes; hence the namespace is closed and reopened around it.
Q_DECLARE_METATYPE(corvella::BoundedTextRange)
Q_DECLARE_METATYPE(corvella::ObjectReference)

namespace corvella {
namespace {

QDBusArgument& operator<<(QDBusArgument& argument, const BoundedTextRange& range) {
  // The begin and end calls make the four values one bus structure; without them they would go out
  // as four separate values.
  argument.beginStructure();
  argument << range.start << range.end << range.content << range.data;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, BoundedTextRange& range) {
  argument.beginStructure();
  argument >> range.start >> range.end >> range.content >> range.data;
  argument.endStructure();
  return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const ObjectReference& reference) {
  argument.beginStructure();
  argument << reference.service << reference.path;
  argument.endStructure();
  return argument;
}

// Registration with the bus needs a reading operator as well as a writing one, even for a type
// that is only sent here.
const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectReference& reference) {
  argument.beginStructure();
  argument >> reference.service >> reference.path;
  argument.endStructure();
  return argument;
}

const char kObjectPathPrefix[] = "/org/a11y/atspi/accessible/";
const char kRootPath[] = "/org/a11y/atspi/accessible/root";
const char kNullPath[] = "/org/a11y/atspi/null";

// The object a coordinate type counts from, as the bridge counts: 1 the window (the
// nearest dialog or window), 2 the parent; the screen otherwise.
QPoint Origin(QAccessibleInterface* face, uint coordinateType) {
  QAccessibleInterface* upper = nullptr;
  if (coordinateType == 1) {
    upper = face;
    // The search starts at the object itself, so a dialog counts from its own corner. If no
    // ancestor matches, upper ends as null and the origin is (0, 0), which leaves screen
    // coordinates unchanged.
    while (upper && upper->role() != QAccessible::Dialog && upper->role() != QAccessible::Window) {
      upper = upper->parent();
    }
  } else if (coordinateType == 2) {
    upper = face->parent();
  }
  return upper ? upper->rect().topLeft() : QPoint();
}

}  // namespace

void AtspiReplies::RegisterTypes() {
  qDBusRegisterMetaType<BoundedTextRange>();
  // A list is a metatype of its own, so each struct is registered both alone and as a list; the
  // replies carry the lists.
  qDBusRegisterMetaType<QList<BoundedTextRange>>();
  qDBusRegisterMetaType<ObjectReference>();
  qDBusRegisterMetaType<QList<ObjectReference>>();
}

QRect AtspiReplies::RangeExtents(QAccessibleInterface* face, int start, int end,
                                 uint coordinateType) {
  QAccessibleTextInterface* text = face ? face->textInterface() : nullptr;
  if (!text || end <= start) return {};
  QRect extents;
  const qint64 length = end - start;
  const qint64 measured = std::min<qint64>(length, kMeasuredCharacters);
  // Up to 512 characters, offset equals sample and each one is measured. A range of 1023 gives
  // sample * 1022 / 511, that is 0, 2, 4 and so on to 1022. A single character is handled apart,
  // as measured - 1 would divide by zero. The product is 64-bit because it can outgrow an int for
  // long texts.
  for (qint64 sample = 0; sample < measured; ++sample) {
    // Evenly spread from the first character to the last.
    const qint64 offset = measured == 1 ? 0 : sample * (length - 1) / (measured - 1);
    // Uniting with a null rectangle leaves the other one as it is, so the initial value does not
    // pull the result towards (0, 0).
    extents |= text->characterRect(start + static_cast<int>(offset));
  }
  // With a window at (100, 50), a left edge at screen x 130 becomes 30.
  return extents.translated(-Origin(face, coordinateType));
}

QDBusMessage AtspiReplies::RangeExtentsReply(const QDBusMessage& call, const QRect& extents) {
  // A list of variants becomes the reply's arguments, here four separate integers; the other
  // replies wrap their list in one variant to send it as a single array argument.
  return call.createReply(
      QList<QVariant>{extents.x(), extents.y(), extents.width(), extents.height()});
}

QDBusMessage AtspiReplies::NoBoundedRangesReply(const QDBusMessage& call) {
  return call.createReply(QVariant::fromValue(QList<BoundedTextRange>()));
}

QString AtspiReplies::PathOf(QAccessibleInterface* face) {
  if (!face || !face->isValid()) return QLatin1String(kNullPath);
  if (face->role() == QAccessible::Application) return QLatin1String(kRootPath);
  return QLatin1String(kObjectPathPrefix) + QString::number(QAccessible::uniqueId(face));
}

QDBusMessage AtspiReplies::ChildrenReply(const QDBusMessage& call,
                                         const QDBusConnection& connection,
                                         QAccessibleInterface* face) {
  QList<int> indices;
  if (auto* table = dynamic_cast<AccessibleItemView*>(face)) {
    indices = table->ChildrenInView();
  } else {
    // face must not be null here, unlike in HeaderCellsReply.
    for (int index = 0; index < std::min(face->childCount(), kMostChildrenListed); ++index) {
      indices.append(index);
    }
  }
  QList<ObjectReference> children;
  // The cap is applied again because ChildrenInView's list has not been cut. A null child still
  // takes its place in the answer, with the null path.
  for (int index : indices.mid(0, kMostChildrenListed)) {
    children.append({connection.baseService(), QDBusObjectPath(PathOf(face->child(index)))});
  }
  return call.createReply(QVariant::fromValue(children));
}

QDBusMessage AtspiReplies::CheckableStateReply(const QDBusMessage& call,
                                               QAccessibleInterface* face) {
  // AT-SPI's state numbers.
  enum : int {
    kActive = 1,
    kBusy = 3,
    kChecked = 4,
    kCollapsed = 5,
    kEditable = 7,
    kEnabled = 8,
    kExpanded = 10,
    kFocusable = 11,
    kFocused = 12,
    kModal = 16,
    kMultiLine = 17,
    kMultiSelectable = 18,
    kPressed = 20,
    kResizable = 21,
    kSelectable = 22,
    kSelected = 23,
    kSensitive = 24,
    kShowing = 25,
    kTransient = 28,
    kVisible = 30,
    kManagesDescendants = 31,
    kIndeterminate = 32,
    kAnimated = 35,
    kIsDefault = 39,
    kVisited = 40,
    kCheckable = 41,
    kReadOnly = 43,
  };
  const QAccessible::State state = face->state();
  quint64 bits = 0;
  auto set = [&bits](int bit, bool on) {
    // The 1 is widened first, since shifting a 32-bit value by 32 or more is undefined and several
    // states lie there.
    if (on) bits |= quint64(1) << bit;
  };
  // As the bridge maps the toolkit's states.
  set(kActive, state.active);
  set(kEditable, state.editable && !state.readOnly);
  set(kEnabled, !state.disabled);
  set(kSensitive, !state.disabled);
  set(kSelected, state.selected);
  set(kFocused, state.focused);
  set(kPressed, state.pressed);
  set(kChecked, state.checked);
  set(kIndeterminate, state.checkStateMixed);
  set(kReadOnly, state.readOnly);
  set(kIsDefault, state.defaultButton);
  set(kExpanded, state.expanded);
  set(kCollapsed, state.collapsed);
  set(kBusy, state.busy);
  set(kAnimated, state.marqueed || state.animated);
  set(kShowing, !state.invisible && !state.offscreen);
  set(kVisible, !state.invisible && !state.offscreen);
  set(kResizable, state.sizeable);
  set(kFocusable, state.focusable);
  set(kSelectable, state.selectable || state.extSelectable);
  set(kVisited, state.traversed);
  set(kMultiSelectable, state.multiSelectable);
  set(kModal, state.modal);
  set(kMultiLine, state.multiLine);
  set(kManagesDescendants, face->tableInterface() != nullptr);
  set(kTransient, face->role() == QAccessible::ListItem || face->role() == QAccessible::TreeItem);
  set(kCheckable, state.checkable);
  // The set travels as two 32-bit words, low word first: kCheckable, 41, is bit 9 of the second
  // word.
  return call.createReply(QVariant::fromValue(
      QList<uint>{static_cast<uint>(bits & 0xFFFFFFFFu), static_cast<uint>(bits >> 32)}));
}

QDBusMessage AtspiReplies::HeaderCellsReply(const QDBusMessage& call,
                                            const QDBusConnection& connection,
                                            QAccessibleInterface* cell,
                                            Qt::Orientation orientation) {
  QList<ObjectReference> headers;
  // A null object, or one that is no table cell, is answered with an empty list.
  if (QAccessibleTableCellInterface* table = cell ? cell->tableCellInterface() : nullptr) {
    const QList<QAccessibleInterface*> found =
        orientation == Qt::Horizontal ? table->columnHeaderCells() : table->rowHeaderCells();
    for (QAccessibleInterface* header : found) {
      headers.append({connection.baseService(), QDBusObjectPath(PathOf(header))});
    }
  }
  return call.createReply(QVariant::fromValue(headers));
}

}  // namespace corvella
