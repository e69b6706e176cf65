#pragma once
// The answers AccessibilityBusGuard gives itself on the accessibility bus, where the
// toolkit's bridge gives none or would take unbounded time: the extents of a long text
// range measured at a bounded number of its characters, the children of an object with
// very many, the (empty) text ranges inside a rectangle, a table cell's header cells, and
// the states of what can be checked.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QRect>

class QAccessibleInterface;

namespace corvella {

class AtspiReplies {
 public:
  // Registers the answers' types with the bus; called once before the first answer.
  static void RegisterTypes();

  // The longest range whose every character is measured; a longer one is measured at this
  // many of its characters, spread over it.
  static constexpr int kMeasuredCharacters = 512;

  // The extents of the characters from start to end (within the text), relative to what
  // the AT-SPI coordinate type counts from (0 the screen, 1 the window, 2 the parent).
  static QRect RangeExtents(QAccessibleInterface* face, int start, int end, uint coordinateType);
  static QDBusMessage RangeExtentsReply(const QDBusMessage& call, const QRect& extents);
  static QDBusMessage NoBoundedRangesReply(const QDBusMessage& call);
  // The states of an object that can be checked (a check box, a grid cell with a check
  // box): the bridge's states and "checkable", which the bridge leaves out.
  static QDBusMessage CheckableStateReply(const QDBusMessage& call, QAccessibleInterface* face);
  // The column (or row) header cells of a table cell, as object references.
  static QDBusMessage HeaderCellsReply(const QDBusMessage& call, const QDBusConnection& connection,
                                       QAccessibleInterface* cell, Qt::Orientation orientation);
  // The most children listed for an object: a larger one (the grid of a database of 65,000
  // records has more than half a million cells) lists the cells in view, or its first ones.
  static constexpr int kMostChildrenListed = 10000;
  static QDBusMessage ChildrenReply(const QDBusMessage& call, const QDBusConnection& connection,
                                    QAccessibleInterface* face);
  // The bus path of an accessible object, as the bridge names it.
  static QString PathOf(QAccessibleInterface* face);
};

}  // namespace corvella
