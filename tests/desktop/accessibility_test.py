"""The window as a screen reader sees it, through the real accessibility bus (AT-SPI).

For the main window (also with its filter bar), the record editor, Filters, Sorting, Find,
Find and Replace, DB Properties, the field editor and Preferences: every control that is
showing and can take the focus has a name, and a combo box is named by what it is for, not
by the value it shows.  Every table and
list is asked about cells at and past each edge, and about the child indices it gives for
its cells, and must answer without the program ending; the row and column it gives back for
an index are the cell's own.  The grid's check-box and picture cells say what they show
(named "Yes" or "No", checkable and checked; "Picture" or "No picture"), and an outcome
shown only in the status bar ("Saved") is announced: a notification that shows.

    accessibility_test.py PROGRAM SAMPLE_DATABASE
"""

import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

from desktop_session import fail, keys, run_test, wait_for

APP_NAME = "Corvella Desktop"
# The frame's title: the active database's name, then the program's.
FRAME_TITLE = ".*Corvella Desktop$"
CELL_ROLES = {pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TREE_ITEM,
              pyatspi.ROLE_COLUMN_HEADER, pyatspi.ROLE_ROW_HEADER, pyatspi.ROLE_TABLE_ROW_HEADER,
              pyatspi.ROLE_TABLE_COLUMN_HEADER}
TABLE_ROLES = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST,
               pyatspi.ROLE_TREE, pyatspi.ROLE_LIST_BOX}
WINDOW_ROLES = {pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW,
                pyatspi.ROLE_INTERNAL_FRAME}
# The sample's fields as the record editor shows them, and the extra controls it has.
EDITOR_NAMES = ["Item", "Category", "In stock", "Price", "Last counted",
                "Last counted: date set", "Reorder", "Notes", "Counted at",
                "Counted at: time set", "Picture", "Item: field menu", "Category: field menu",
                "Last counted: field menu"]

class Program:
    def __init__(self, session, process):
        self.session = session
        self.process = process

    def alive(self):
        return self.process.poll() is None

    def app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == self.process.pid:
                # Every answer fresh from the program: windows come and go during the test.
                app.set_cache_mask(Atspi.Cache.NONE)
                return app
        return None

    def frame(self):
        """The program's main window, once it shows."""
        app = self.app()
        if app is None:
            return None
        for index in range(app.childCount):
            child = app.getChildAtIndex(index)
            if child is not None and child.getRole() == pyatspi.ROLE_FRAME and showing(child):
                return child
        return None

    def window(self, title, role=None):
        """The showing window or dialog with the title, or None."""
        app = self.app()
        if app is None:
            return None
        roles = {role} if role else WINDOW_ROLES
        for found in walk(app, lambda node: node.name == title):
            if found.getRole() in roles:
                if found.getState().contains(pyatspi.STATE_SHOWING):
                    return found
        return None


def walk(node, wanted, depth=0):
    """Every node below node (cells of tables excluded) for which wanted(node) is true."""
    if node is None or depth > 40:
        return
    try:
        role = node.getRole()
        count = node.childCount
    except Exception:
        return
    if wanted(node):
        yield node
    if role in TABLE_ROLES:
        return  # the cells are asked through the table interface
    for index in range(count):
        try:
            child = node.getChildAtIndex(index)
        except Exception:
            continue
        yield from walk(child, wanted, depth + 1)


def showing(node):
    try:
        states = node.getState()
    except Exception:
        return False
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def value_of(node):
    try:
        return node.queryText().getText(0, -1)
    except Exception:
        pass
    try:
        return str(node.queryValue().currentValue)
    except Exception:
        return ""


def describe(node):
    try:
        path = []
        current = node
        while current is not None and current.getRole() != pyatspi.ROLE_APPLICATION:
            path.append("%s '%s'" % (current.getRoleName(), current.name))
            current = current.parent
        return " < ".join(path[:4])
    except Exception:
        return "?"


def labels_of(node):
    return [relation.getTarget(i).name for relation in node.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for i in range(relation.getNTargets())]


def items_of(combo):
    """The texts a combo box offers (the rows of its list)."""
    try:
        table = combo.getChildAtIndex(0).queryTable()
        return {table.getAccessibleAt(row, 0).name for row in range(table.nRows)}
    except Exception:
        return set()


def check_names(window, title):
    """Every showing, focusable control below window says what it is."""
    checked = 0
    for node in walk(window, showing):
        role = node.getRole()
        if role in CELL_ROLES or not node.getState().contains(pyatspi.STATE_FOCUSABLE):
            continue
        checked += 1
        name = (node.name or "").strip()
        if not name:
            fail("%s: a %s has no name (%s)" % (title, node.getRoleName(), describe(node)))
        elif role == pyatspi.ROLE_COMBO_BOX and not labels_of(node) and name in items_of(node):
            # Its name is only the item it happens to show.
            fail("%s: the combo box is named by its value '%s' (%s)"
                 % (title, name, describe(node)))
    print("%s: %d focusable controls named" % (title, checked), flush=True)
    return checked


def check_tables(program, window, title):
    """Asks every table and list below window about cells at and past every edge."""
    for node in walk(window, lambda n: n.getRole() in TABLE_ROLES):
        try:
            table = node.queryTable()
        except NotImplementedError:
            continue
        rows, columns = table.nRows, table.nColumns
        label = "%s: %s '%s' (%d x %d)" % (title, node.getRoleName(), node.name, rows, columns)
        calls = 0
        positions = [(r, c) for r in sorted({-1, 0, rows // 2, rows - 1, rows, rows + 1})
                     for c in sorted({-1, 0, columns - 1, columns, columns + 1})]
        for row, column in positions:
            for name, call in (
                    ("getAccessibleAt", lambda: table.getAccessibleAt(row, column)),
                    ("isSelected", lambda: table.isSelected(row, column)),
                    ("getRowExtentAt", lambda: table.getRowExtentAt(row, column)),
                    ("getColumnExtentAt", lambda: table.getColumnExtentAt(row, column)),
                    ("getIndexAt", lambda: table.getIndexAt(row, column)),
                    ("getRowHeader", lambda: table.getRowHeader(row)),
                    ("getColumnHeader", lambda: table.getColumnHeader(column)),
                    ("getRowDescription", lambda: table.getRowDescription(row)),
                    ("getColumnDescription", lambda: table.getColumnDescription(column)),
                    ("isRowSelected", lambda: table.isRowSelected(row)),
                    ("isColumnSelected", lambda: table.isColumnSelected(column))):
                try:
                    call()
                except Exception:
                    pass  # an error answer is an answer
                calls += 1
                if not program.alive():
                    fail("%s: the program ended after %s(%d, %d)" % (label, name, row, column))
                    return
        cells = max(rows * columns, 0)
        indices = sorted({-1, 0, cells - 1, cells, cells + columns, cells + 1000})
        # The indices the table gives for cells near every edge, and what it says of them.
        for row, column in positions:
            if not (0 <= row < rows and 0 <= column < columns):
                continue
            try:
                index = table.getIndexAt(row, column)
            except Exception:
                fail("%s: no index for the cell (%d, %d)" % (label, row, column))
                continue
            indices.append(index)
            try:
                ok, at_row, at_column, row_span, column_span, _ = \
                    table.getRowColumnExtentsAtIndex(index)
                by_row = table.getRowAtIndex(index)
                by_column = table.getColumnAtIndex(index)
            except Exception as error:
                if not program.alive():
                    fail("%s: the program ended after getRowColumnExtentsAtIndex(%d), the index"
                         " of (%d, %d)" % (label, index, row, column))
                    return
                fail("%s: index %d of (%d, %d) was not answered: %s"
                     % (label, index, row, column, error))
                continue
            if (not ok or (at_row, at_column) != (row, column) or (row_span, column_span) != (1, 1)
                    or (by_row, by_column) != (row, column)):
                fail("%s: the index %d of (%d, %d) names (%d, %d) span %dx%d, row %d column %d"
                     % (label, index, row, column, at_row, at_column, row_span, column_span,
                        by_row, by_column))
        for index in indices:
            for name, call in (
                    ("getRowColumnExtentsAtIndex",
                     lambda: table.getRowColumnExtentsAtIndex(index)),
                    ("getRowAtIndex", lambda: table.getRowAtIndex(index)),
                    ("getColumnAtIndex", lambda: table.getColumnAtIndex(index)),
                    ("getChildAtIndex", lambda: node.getChildAtIndex(index))):
                try:
                    call()
                except Exception:
                    pass
                calls += 1
                if not program.alive():
                    fail("%s: the program ended after %s(%d)" % (label, name, index))
                    return
        print("%s: %d calls answered" % (label, calls), flush=True)


def press(program, window, name, role=pyatspi.ROLE_PUSH_BUTTON):
    """Presses the showing button called name below window (as a screen reader's user)."""
    buttons = [node for node in walk(window, lambda n: n.name == name and n.getRole() == role)
               if showing(node)]
    if not buttons:
        raise LookupError("no %s '%s' in %s" % (pyatspi.role.Role(role), name, window.name))
    action = buttons[0].queryAction()
    for index in range(action.nActions):
        if action.getName(index) in ("Press", "press", "Toggle", "toggle", "click"):
            action.doAction(index)
            return
    action.doAction(0)


def open_dialog(program, opener, button, title, role=pyatspi.ROLE_PUSH_BUTTON):
    press(program, opener, button, role)
    return wait_for(lambda: program.window(title), what="the window '%s'" % title)


def close_dialog(program, dialog, title, button="Cancel"):
    press(program, dialog, button)
    wait_for(lambda: program.window(title) is None, what="'%s' to close" % title)
    if not program.alive():
        raise RuntimeError("the program ended when '%s' closed" % title)


def inspect(program, window, title):
    check_names(window, title)
    check_tables(program, window, title)


def frame_grid(frame):
    return next(walk(frame, lambda n: n.getRole() == pyatspi.ROLE_TABLE))


def check_editor(editor, step_button):
    """Each field's controls are named by the field; the step buttons by what they do."""
    names = {node.name for node in walk(editor, showing)}
    for expected in EDITOR_NAMES + [step_button]:
        if expected not in names:
            fail("Edit Record: no control is called '%s'" % expected)
    for tick in ("Last counted: date set", "Counted at: time set"):
        for node in walk(editor, lambda n, tick=tick: n.name == tick):
            if not node.getState().contains(pyatspi.STATE_FOCUSABLE):
                fail("Edit Record: '%s' cannot take the focus" % tick)
    for node in walk(editor, lambda n: n.getRole() == pyatspi.ROLE_COMBO_BOX and showing(n)):
        if node.name != "Category":
            fail("Edit Record: the Pop-Up field's list is called '%s'" % node.name)


def check_cells(grid):
    """Cells that show no text (a check box, a picture) still have a name and state."""
    table = grid.queryTable()
    columns = {table.getColumnHeader(column).name: column for column in range(table.nColumns)}
    for name in ("Reorder", "Picture"):
        if name not in columns:
            fail("the grid has no column '%s'" % name)
            return
    seen = set()
    for row in range(table.nRows):
        tick = table.getAccessibleAt(row, columns["Reorder"])
        states = tick.getState()
        if tick.name not in ("Yes", "No"):
            fail("the Reorder cell of row %d is called '%s'" % (row, tick.name))
        if not states.contains(pyatspi.STATE_CHECKABLE):
            fail("the Reorder cell of row %d is not checkable" % row)
        if states.contains(pyatspi.STATE_CHECKED) != (tick.name == "Yes"):
            fail("the Reorder cell of row %d says '%s' but is %schecked"
                 % (row, tick.name, "" if states.contains(pyatspi.STATE_CHECKED) else "not "))
        picture = table.getAccessibleAt(row, columns["Picture"])
        if picture.name not in ("Picture", "No picture"):
            fail("the Picture cell of row %d is called '%s'" % (row, picture.name))
        seen.update({tick.name, picture.name})
    # The sample has both kinds of each.
    for name in ("Yes", "No", "Picture", "No picture"):
        if name not in seen:
            fail("no cell of the grid is called '%s'" % name)


class Announcements:
    """The notifications a screen reader is told show, as (name, role)."""

    def __init__(self):
        self.heard = []
        self.listener = Atspi.EventListener.new(self._shown)
        self.listener.register("object:state-changed:showing")

    def _shown(self, event):
        try:
            if event.detail1 == 1:
                self.heard.append((event.source.get_name(), event.source.get_role()))
        except Exception:
            pass

    def wait_for(self, name, timeout=15):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            if (name, Atspi.Role.NOTIFICATION) in self.heard:
                return True
            time.sleep(0.05)
        return False

    def close(self):
        self.listener.deregister("object:state-changed:showing")


def steps(session, sample):
    database = session.copy(sample, "Sample.PDB")
    program = Program(session, session.start(database))
    programs.append(program)
    frame = wait_for(program.frame, timeout=60,
                     what="the program's window on the accessibility bus")
    wait_for(lambda: any(walk(frame, lambda n: n.getRole() == pyatspi.ROLE_TABLE
                              and n.queryTable().nRows > 0)),
             what="the database's records")
    inspect(program, frame, "Main window")

    # Enter on the grid's current row edits that record.
    grid = next(walk(frame, lambda n: n.getRole() == pyatspi.ROLE_TABLE))
    check_cells(grid)

    # Save says "Saved" only in the status bar: a screen reader hears it too.  A record
    # changed through the editor gives Save something to do.
    announcements = Announcements()
    grid.queryComponent().grabFocus()
    keys(FRAME_TITLE, "Return")
    editor = wait_for(lambda: program.window("Edit Record"), what="the record editor")
    item = wait_for(lambda: next(walk(editor, lambda n: n.name == "Item" and n.getRole() in
                                      (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY))), what="Item")
    item.queryEditableText().setTextContents("Hex bolt M6 x 35")
    close_dialog(program, editor, "Edit Record", "OK")
    grid.queryComponent().grabFocus()
    keys(FRAME_TITLE, "ctrl+s")
    if not announcements.wait_for("Saved"):
        fail("'Saved' was not announced; heard %s" % announcements.heard)
    announcements.close()

    grid.queryComponent().grabFocus()
    keys(FRAME_TITLE, "Return")
    editor = wait_for(lambda: program.window("Edit Record"), what="the record editor")
    inspect(program, editor, "Edit Record")
    check_editor(editor, "Next record")
    press(program, editor, "Next record")
    wait_for(lambda: any(walk(editor, lambda n: n.name == "Previous record" and showing(n))),
             what="the second record in the editor")
    check_editor(editor, "Previous record")
    close_dialog(program, editor, "Edit Record")

    # Each kind of limit in turn: the first filter's field steps through every field.
    filters = open_dialog(program, frame, "Filters", "Edit Filters")
    for box in ("Filter 1 Enabled", "Filter 2 Enabled"):
        next(walk(filters, lambda n, box=box: n.name == box)).queryComponent().grabFocus()
        keys("Edit Filters", "space")
    field_list = wait_for(lambda: next(walk(filters, lambda n: n.name == "Select Field"
                                            and n.getRole() == pyatspi.ROLE_COMBO_BOX
                                            and showing(n)), None),
                          what="the first filter's field list")
    # The sample's fields are the first nine; the rest are unused.
    for step in range(min(len(items_of(field_list)), 10)):
        inspect(program, filters, "Edit Filters (field %d)" % (step + 1))
        field_list.queryComponent().grabFocus()
        keys("Edit Filters", "Down")
        time.sleep(0.3)
    close_dialog(program, filters, "Edit Filters")

    for button, title in (("Sorting", "Sorting"), ("Find", "Search Database")):
        dialog = open_dialog(program, frame, button, title)
        inspect(program, dialog, title)
        close_dialog(program, dialog, title)

    # The filter bar above the grid, and Find and Replace.
    frame_grid(frame).queryComponent().grabFocus()
    keys(FRAME_TITLE, "ctrl+shift+f")
    wait_for(lambda: any(walk(frame, lambda n: n.name == "Filter bar:" and showing(n))),
             what="the filter bar")
    check_names(frame, "Main window with the filter bar")
    keys(FRAME_TITLE, "Escape")
    frame_grid(frame).queryComponent().grabFocus()
    keys(FRAME_TITLE, "ctrl+h")
    replace = wait_for(lambda: program.window("Find and Replace"), what="Find and Replace")
    inspect(program, replace, "Find and Replace")
    close_dialog(program, replace, "Find and Replace", "Close")

    # The toolbar's buttons run their dialogs before they answer the bus: the keys do.
    frame_grid(frame).queryComponent().grabFocus()
    keys(FRAME_TITLE, "ctrl+f")
    preferences = wait_for(lambda: program.window("Preferences"), what="Preferences")
    inspect(program, preferences, "Preferences")
    close_dialog(program, preferences, "Preferences")

    frame_grid(frame).queryComponent().grabFocus()
    keys(FRAME_TITLE, "ctrl+d")
    properties = wait_for(lambda: program.window("Edit Database Properties"),
                          what="DB Properties")
    inspect(program, properties, "Edit Database Properties")
    # Enter on the list's first field opens the field editor.
    fields = next(walk(properties, lambda n: n.name.startswith("Edit Fields")))
    fields.queryComponent().grabFocus()
    keys("Edit Database Properties", "Return")
    field_editor = wait_for(lambda: next(
        (node for node in walk(program.app(), lambda n: n.getRole() == pyatspi.ROLE_DIALOG
                               and showing(n) and n.name != "Edit Database Properties")),
        None), what="the field editor")
    inspect(program, field_editor, "Field editor '%s'" % field_editor.name)
    close_dialog(program, field_editor, field_editor.name)
    close_dialog(program, properties, "Edit Database Properties")

    if not program.alive():
        fail("the program ended")


def windows_showing():
    return "windows showing: %s" % [
        (node.getRoleName(), node.name) for program in programs
        for node in walk(program.app(), lambda n: n.getRole() in WINDOW_ROLES and showing(n))]


programs = []

if __name__ == "__main__":
    sys.exit(run_test(steps, windows_showing))
