"""A screen reader's library asking the window everything, at every edge and at random.

Every object of the main window, of the record editor and of the dialogs opened from the
window, and then the grid of a database of 65,000 records, is asked every method of every
AT-SPI interface it offers: first with the arguments at and past each edge (offsets -1, 0,
the end and past it, the extremes of the D-Bus type, every text boundary kind), then
without the arguments a method takes, then a few thousand calls with random arguments from
a fixed seed.  Every call must be answered (an error is an answer) within CALL_LIMIT
seconds, the program must answer a ping within PING_LIMIT seconds after each batch of
calls, and it must stay alive.  Actions are not run: they are the person's commands.

    random_atspi_test.py PROGRAM SAMPLE_DATABASE
"""

import random
import sys
import time

from gi.repository import GLib

import atspi_bus
from desktop_session import fail, keys, run_test, wait_for

# The main window as the window manager names it: "Hardware Stock — Corvella Desktop".
FRAME_TITLE = ".*Corvella Desktop$"
SEED = 20240537
RANDOM_CALLS_PER_WINDOW = 700
BATCH = 100
CALL_LIMIT = 3.0
PING_LIMIT = 2.0
TABLE_CHILDREN_SAMPLED = 24
MALFORMED_TARGETS = 40  # the objects of each window also asked without arguments
INT_MIN, INT_MAX = -2 ** 31, 2 ** 31 - 1
UINT_MAX = 2 ** 32 - 1

ROLE_FRAME, ROLE_DIALOG, ROLE_TABLE = 23, 16, 55
# Not looked into for windows: tables, menu bars, menus, tool bars, status bars.
LEAF_ROLES = {55, 34, 33, 35, 63, 54}


def edge_ints(size):
    """Offsets and indices at and past each edge of something with size elements."""
    return sorted({INT_MIN, -2, -1, 0, 1, size // 2, size - 1, size, size + 1, size + 1000,
                   INT_MAX})


def random_int(rng, size):
    roll = rng.random()
    if roll < 0.6:
        return rng.randint(-3, size + 3)
    if roll < 0.8:
        return rng.choice(edge_ints(size))
    return rng.randint(INT_MIN, INT_MAX)


COORDS = [0, 1, 2, 3, UINT_MAX]       # screen, window, parent, and two that do not exist
BOUNDARIES = [0, 1, 2, 3, 4, 5, 6, 7, UINT_MAX]  # char, word and sentence starts and ends...
GRANULARITIES = [0, 1, 2, 3, 4, 5, UINT_MAX]
TEXTS = ["", ",", "x", "Grüße, \"Zoë\"", "a b. c d! e", "line\nbreak", "\u00e9" * 300]
ATTRIBUTE_NAMES = ["", "family-name", "weight", "nonsense"]
POINTS = [INT_MIN, -1, 0, 5, 300, 2000, INT_MAX]


class Catalogue:
    """The methods of each interface: (method, signature, argument kinds).  Kinds: 'o' an
    offset or index into the object's size, 'c' a coordinate type, 'b' a text boundary, 'g'
    a granularity, 'p' a point coordinate, 's' a text, 'a' an attribute name, 'B' a truth
    value, 'r'/'k' a row/column, 'x' a scroll type."""

    METHODS = {
        "org.a11y.atspi.Accessible": [
            ("GetChildAtIndex", "i", "o"), ("GetChildren", "", ""), ("GetIndexInParent", "", ""),
            ("GetRelationSet", "", ""), ("GetRole", "", ""), ("GetRoleName", "", ""),
            ("GetLocalizedRoleName", "", ""), ("GetState", "", ""), ("GetAttributes", "", ""),
            ("GetApplication", "", ""), ("GetInterfaces", "", ""),
            ("@Name", "", ""), ("@Description", "", ""), ("@Parent", "", ""),
            ("@ChildCount", "", ""), ("@Locale", "", ""), ("@AccessibleId", "", "")],
        "org.a11y.atspi.Component": [
            ("Contains", "iiu", "ppc"), ("GetAccessibleAtPoint", "iiu", "ppc"),
            ("GetExtents", "u", "c"), ("GetPosition", "u", "c"), ("GetSize", "", ""),
            ("GetLayer", "", ""), ("GetMDIZOrder", "", ""), ("GetAlpha", "", ""),
            ("GrabFocus", "", ""), ("SetExtents", "iiiiu", "ppppc"),
            ("SetPosition", "iiu", "ppc"), ("SetSize", "ii", "pp"), ("ScrollTo", "u", "x"),
            ("ScrollToPoint", "uii", "cpp")],
        "org.a11y.atspi.Action": [
            ("GetDescription", "i", "o"), ("GetName", "i", "o"), ("GetLocalizedName", "i", "o"),
            ("GetKeyBinding", "i", "o"), ("GetActions", "", ""), ("@NActions", "", "")],
        "org.a11y.atspi.Text": [
            ("GetText", "ii", "oo"), ("SetCaretOffset", "i", "o"),
            ("GetTextBeforeOffset", "iu", "ob"), ("GetTextAtOffset", "iu", "ob"),
            ("GetTextAfterOffset", "iu", "ob"), ("GetCharacterAtOffset", "i", "o"),
            ("GetAttributeValue", "is", "oa"), ("GetAttributes", "i", "o"),
            ("GetDefaultAttributes", "", ""), ("GetCharacterExtents", "iu", "oc"),
            ("GetOffsetAtPoint", "iiu", "ppc"), ("GetNSelections", "", ""),
            ("GetSelection", "i", "o"), ("AddSelection", "ii", "oo"),
            ("RemoveSelection", "i", "o"), ("SetSelection", "iii", "ooo"),
            ("GetRangeExtents", "iiu", "ooc"), ("GetBoundedRanges", "iiiiuuu", "ppppccc"),
            ("GetAttributeRun", "ib", "oB"), ("GetDefaultAttributeSet", "", ""),
            ("GetStringAtOffset", "iu", "og"), ("ScrollSubstringTo", "iiu", "oox"),
            ("ScrollSubstringToPoint", "iiuii", "oocpp"),
            ("@CharacterCount", "", ""), ("@CaretOffset", "", "")],
        "org.a11y.atspi.EditableText": [
            ("SetTextContents", "s", "s"), ("InsertText", "isi", "oso"),
            ("CopyText", "ii", "oo"), ("CutText", "ii", "oo"), ("DeleteText", "ii", "oo"),
            ("PasteText", "i", "o")],
        "org.a11y.atspi.Value": [
            ("@MinimumValue", "", ""), ("@MaximumValue", "", ""), ("@MinimumIncrement", "", ""),
            ("@CurrentValue", "", ""), ("@Text", "", ""), ("=CurrentValue", "d", "o")],
        "org.a11y.atspi.Table": [
            ("GetAccessibleAt", "ii", "rk"), ("GetIndexAt", "ii", "rk"),
            ("GetRowAtIndex", "i", "o"), ("GetColumnAtIndex", "i", "o"),
            ("GetRowDescription", "i", "r"), ("GetColumnDescription", "i", "k"),
            ("GetRowExtentAt", "ii", "rk"), ("GetColumnExtentAt", "ii", "rk"),
            ("GetRowHeader", "i", "r"), ("GetColumnHeader", "i", "k"),
            ("GetSelectedRows", "", ""), ("GetSelectedColumns", "", ""),
            ("IsRowSelected", "i", "r"), ("IsColumnSelected", "i", "k"),
            ("IsSelected", "ii", "rk"), ("AddRowSelection", "i", "r"),
            ("AddColumnSelection", "i", "k"), ("RemoveRowSelection", "i", "r"),
            ("RemoveColumnSelection", "i", "k"), ("GetRowColumnExtentsAtIndex", "i", "o"),
            ("@NRows", "", ""), ("@NColumns", "", ""), ("@Caption", "", ""),
            ("@Summary", "", ""), ("@NSelectedRows", "", ""), ("@NSelectedColumns", "", "")],
        "org.a11y.atspi.TableCell": [
            ("GetRowColumnSpan", "", ""), ("GetColumnHeaderCells", "", ""),
            ("GetRowHeaderCells", "", ""), ("@ColumnSpan", "", ""), ("@Position", "", ""),
            ("@RowSpan", "", ""), ("@Table", "", "")],
        "org.a11y.atspi.Selection": [
            ("GetSelectedChild", "i", "o"), ("SelectChild", "i", "o"),
            ("DeselectSelectedChild", "i", "o"), ("IsChildSelected", "i", "o"),
            ("SelectAll", "", ""), ("ClearSelection", "", ""), ("DeselectChild", "i", "o"),
            ("@NSelectedChildren", "", "")],
        "org.a11y.atspi.Image": [
            ("GetImageExtents", "u", "c"), ("GetImagePosition", "u", "c"),
            ("GetImageSize", "", ""), ("@ImageDescription", "", "")],
    }


class Target:
    """One object and what its size is for each kind of argument."""

    def __init__(self, program, path):
        self.path = path
        self.label = "%s '%s' (%s)" % (program.call(path, atspi_bus.ACCESSIBLE, "GetRoleName",
                                                    None)[0], program.name_of(path), path)
        self.interfaces = [name for name in program.interfaces(path)
                           if name in Catalogue.METHODS]
        self.sizes = {"children": program.property(path, atspi_bus.ACCESSIBLE, "ChildCount")}
        self.text_size = 0
        self.rows = self.columns = 0
        try:
            if "org.a11y.atspi.Text" in self.interfaces:
                self.text_size = program.property(path, "org.a11y.atspi.Text", "CharacterCount")
            if "org.a11y.atspi.Table" in self.interfaces:
                self.rows = program.property(path, "org.a11y.atspi.Table", "NRows")
                self.columns = program.property(path, "org.a11y.atspi.Table", "NColumns")
        except atspi_bus.CallFailed:
            pass

    def size_for(self, interface):
        if interface in ("org.a11y.atspi.Text", "org.a11y.atspi.EditableText"):
            return self.text_size
        if interface == "org.a11y.atspi.Table":
            return max(self.rows * self.columns, 0)
        if interface == "org.a11y.atspi.Action":
            return 3
        return self.sizes["children"]


def argument(kind, rng, target, interface, edge=None):
    if kind == "o":
        size = target.size_for(interface)
        return edge if edge is not None else random_int(rng, size)
    if kind == "r":
        return edge if edge is not None else random_int(rng, target.rows)
    if kind == "k":
        return edge if edge is not None else random_int(rng, target.columns)
    if kind == "c":
        return rng.choice(COORDS)
    if kind == "b":
        return rng.choice(BOUNDARIES)
    if kind == "g":
        return rng.choice(GRANULARITIES)
    if kind == "x":
        return rng.choice([0, 1, 2, 3, 4, 5, 6, 7, UINT_MAX])
    if kind == "p":
        return rng.choice(POINTS) if rng.random() < 0.5 else rng.randint(-50, 1500)
    if kind == "s":
        return rng.choice(TEXTS)
    if kind == "a":
        return rng.choice(ATTRIBUTE_NAMES)
    if kind == "B":
        return rng.random() < 0.5
    raise ValueError(kind)


class Fuzzer:
    def __init__(self, program, process, rng):
        self.program = program
        self.process = process
        self.rng = rng
        self.calls = 0
        self.stopped = False

    def call(self, target, interface, method, signature, values):
        """One call; False when the program stopped answering or ended (a failure)."""
        if method.startswith("@"):
            path_interface, member = "org.freedesktop.DBus.Properties", "Get"
            arguments = GLib.Variant("(ss)", (interface, method[1:]))
        elif method.startswith("="):
            path_interface, member = "org.freedesktop.DBus.Properties", "Set"
            arguments = GLib.Variant("(ssv)", (interface, method[1:],
                                               GLib.Variant("d", float(values[0]))))
        else:
            path_interface, member = interface, method
            arguments = GLib.Variant("(%s)" % signature, tuple(values)) if signature else None
        described = "%s.%s(%s) on the %s" % (interface, method, ", ".join(map(repr, values)),
                                             target.label)
        self.calls += 1
        started = time.monotonic()
        try:
            self.program.call(target.path, path_interface, member, arguments, timeout=CALL_LIMIT)
        except atspi_bus.CallFailed:
            pass  # an error answer is an answer
        except atspi_bus.NoAnswer:
            time.sleep(0.5)
            if self.process.poll() is not None:
                fail("the program ended (status %s) after %s" % (self.process.returncode,
                                                                 described))
            else:
                fail("no answer within %.0f s to %s" % (CALL_LIMIT, described))
            self.stopped = True
            return False
        if not atspi_bus.alive(self.process.pid) or self.process.poll() is not None:
            fail("the program ended after %s" % described)
            self.stopped = True
            return False
        if time.monotonic() - started > CALL_LIMIT:
            fail("%.1f s to answer %s" % (time.monotonic() - started, described))
        if self.calls % BATCH == 0:
            return self.ping(described)
        return True

    def ping(self, after):
        try:
            took = self.program.ping(PING_LIMIT)
        except (atspi_bus.NoAnswer, atspi_bus.CallFailed) as error:
            fail("no answer to a ping after %s: %s" % (after, error))
            self.stopped = True
            return False
        if took > PING_LIMIT:
            fail("a ping took %.1f s after %s" % (took, after))
        return True

    def edges(self, target):
        """Every method with its offsets and indices at and past each edge."""
        for interface in target.interfaces:
            for method, signature, kinds in Catalogue.METHODS[interface]:
                if method.startswith("="):
                    continue  # a value set is tried at random only
                positions = [i for i, kind in enumerate(kinds) if kind in "ork"]
                if not positions:
                    combinations = [[argument(kind, self.rng, target, interface)
                                     for kind in kinds]]
                else:
                    combinations = []
                    for kind_at in positions:
                        kind = kinds[kind_at]
                        size = (target.rows if kind == "r" else target.columns if kind == "k"
                                else target.size_for(interface))
                        for edge in edge_ints(size):
                            values = [argument(k, self.rng, target, interface) for k in kinds]
                            values[kind_at] = edge
                            if "b" in kinds:  # every boundary kind at every edge
                                for boundary in BOUNDARIES:
                                    values = list(values)
                                    values[kinds.index("b")] = boundary
                                    combinations.append(values)
                            elif "g" in kinds:
                                for granularity in GRANULARITIES:
                                    values = list(values)
                                    values[kinds.index("g")] = granularity
                                    combinations.append(values)
                            else:
                                combinations.append(values)
                    if "oo" in kinds:  # a range from before the start to past the end
                        big = [argument(k, self.rng, target, interface) for k in kinds]
                        big[kinds.index("oo")] = INT_MIN
                        big[kinds.index("oo") + 1] = INT_MAX
                        combinations.append(big)
                        whole = list(big)
                        whole[kinds.index("oo")] = 0
                        whole[kinds.index("oo") + 1] = -1
                        combinations.append(whole)
                for values in combinations:
                    if not self.call(target, interface, method, signature, values):
                        return False
        return True

    def malformed(self, target):
        """Every method of the object's interfaces without the arguments it takes, and the
        properties all at once: a call a library could send by mistake."""
        calls = [("org.freedesktop.DBus.Properties", "GetAll", "s", [interface])
                 for interface in target.interfaces]
        calls += [(interface, method, "", []) for interface in target.interfaces
                  for method, signature, _ in Catalogue.METHODS[interface]
                  if signature and method[0] not in "@="]
        for interface, method, signature, values in calls:
            if not self.call(target, interface, method, signature, values):
                return False
        return True

    def random_calls(self, targets, count):
        for _ in range(count):
            target = self.rng.choice(targets)
            if not target.interfaces:
                continue
            interface = self.rng.choice(target.interfaces)
            method, signature, kinds = self.rng.choice(Catalogue.METHODS[interface])
            values = [argument(kind, self.rng, target, interface) for kind in kinds]
            if not self.call(target, interface, method, signature, values):
                return False
        return True


def objects_below(program, path, limit=600):
    """Every object below path (a table's cells sampled at both ends), path first."""
    found, queue = [], [path]
    while queue and len(found) < limit:
        current = queue.pop(0)
        found.append(current)
        try:
            role = program.role(current)
            sampled = TABLE_CHILDREN_SAMPLED if role == ROLE_TABLE else None
            queue.extend(program.children(current, limit=sampled))
        except atspi_bus.CallFailed:
            continue
    return found


def windows(program, path=atspi_bus.ROOT_PATH, depth=0):
    """The windows and dialogs that show, the database and editor windows inside the main
    window included: (path, name, role)."""
    found = []
    for child in program.children(path):
        role = program.role(child)
        if not program.showing(child):
            continue
        if role in (ROLE_FRAME, ROLE_DIALOG):
            found.append((child, program.name_of(child), role))
        if role not in LEAF_ROLES and depth < 4:
            found.extend(windows(program, child, depth + 1))
    return found


def window_named(program, title):
    for path, name, role in windows(program):
        if name == title:
            return path
    return None


def find_below(program, path, name, role=None):
    for found in objects_below(program, path):
        try:
            if program.name_of(found) == name and (role is None or program.role(found) == role):
                return found
        except atspi_bus.CallFailed:
            continue
    return None


def fuzz_window(fuzzer, path, title):
    if fuzzer.stopped:
        return
    targets = []
    for found in objects_below(fuzzer.program, path):
        try:
            targets.append(Target(fuzzer.program, found))
        except (atspi_bus.CallFailed, atspi_bus.NoAnswer):
            continue  # gone while the tree was walked
    before = fuzzer.calls
    for target in targets:
        if not fuzzer.edges(target):
            break
    else:
        if all(fuzzer.malformed(target) for target in targets[:MALFORMED_TARGETS]):
            fuzzer.random_calls(targets, RANDOM_CALLS_PER_WINDOW)
    if not fuzzer.stopped:
        fuzzer.ping("the calls on %s" % title)
    print("%s: %d objects, %d calls answered" % (title, len(targets), fuzzer.calls - before),
          flush=True)


def large_database(session, sample, records):
    """A database of the sample's fields with records records, made by the program."""
    lines = ["Item,Category,In stock,Price,Last counted,Reorder,Notes,Counted at,Picture"]
    for record in range(records):
        note = '"Line one, Grüße\nline two"' if record % 3 == 0 else ""
        lines.append("Item %05d Zoë,Fasteners,%d,%d.25,07/21/2024,%d,%s,09:15 am,"
                     % (record, record % 1000, record % 90, record % 2, note))
    csv = session.copy(sample, "Large.csv")
    with open(csv, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    database = csv[:-len(".csv")] + ".PDB"
    status, output = session.run("CONVERT:TOPDB", "INFILE:{%s}" % csv,
                                 "OUTFILE:{%s}" % database, "FIELDNAMES", "OVERWRITE",
                                 "USEEXISTING:{%s}" % sample, timeout=120)
    if status != 0:
        raise RuntimeError("the large database was not made: " + output)
    return database


def fuzz_large_grid(session, program, fuzzer, sample):
    """The grid of 65,000 records (more than half a million cells), opened in the running
    program by a second start."""
    records = 65000
    database = large_database(session, sample, records)
    session.run(database, timeout=60)

    def large_grid():
        for path in objects_below(program, atspi_bus.ROOT_PATH, limit=2000):
            if (program.role(path) == ROLE_TABLE and
                    program.property(path, "org.a11y.atspi.Table", "NRows") == records):
                return path
        return None
    grid = wait_for(large_grid, timeout=60, what="the grid of %d records" % records)
    targets = [Target(program, path)
               for path in [grid] + program.children(grid, limit=TABLE_CHILDREN_SAMPLED)]
    before = fuzzer.calls
    if all(fuzzer.edges(target) for target in targets):
        fuzzer.random_calls(targets, RANDOM_CALLS_PER_WINDOW // 2)
    if not fuzzer.stopped:
        fuzzer.ping("the calls on the grid of %d records" % records)
    print("Grid of %d records: %d calls answered" % (records, fuzzer.calls - before),
          flush=True)


def press(program, window, name):
    button = find_below(program, window, name)
    if button is None:
        raise LookupError("no '%s' in the window" % name)
    try:
        program.call(button, "org.a11y.atspi.Action", "DoAction", GLib.Variant("(i)", (0,)),
                     timeout=1)
    except atspi_bus.NoAnswer:
        pass  # the dialog it opens may run before the call is answered


def steps(session, sample):
    database = session.copy(sample, "Sample.PDB")
    process = session.start(database)
    program = atspi_bus.Program(atspi_bus.connect(), process.pid)
    wait_for(program.find, timeout=60, what="the program on the accessibility bus")
    frame = wait_for(lambda: next((path for path in program.children(atspi_bus.ROOT_PATH)
                                   if program.role(path) == ROLE_FRAME), None),
                     timeout=60, what="the main window")
    grid = wait_for(lambda: next((p for p in objects_below(program, frame)
                                  if program.role(p) == ROLE_TABLE), None),
                    what="the grid")
    fuzzer = Fuzzer(program, process, random.Random(SEED))

    # The record editor first: the main window's own calls may move the keyboard away.
    program.call(grid, "org.a11y.atspi.Component", "GrabFocus", None)
    keys(FRAME_TITLE, "Return")
    editor = wait_for(lambda: window_named(program, "Edit Record"), what="the record editor")
    fuzz_window(fuzzer, editor, "Edit Record")
    fuzz_window(fuzzer, frame, "Main window")

    # The list's buttons answer the bus before their dialogs run; the frame's commands are
    # given by their keys.
    dialogs = [("Filters", "Edit Filters"), ("Sorting", "Sorting"), ("Find", "Search Database"),
               ("ctrl+d", "Edit Database Properties"), ("ctrl+f", "Preferences")]
    for opener, title in dialogs:
        if fuzzer.stopped:
            break
        if opener.startswith("ctrl+"):
            program.call(grid, "org.a11y.atspi.Component", "GrabFocus", None)
            keys(FRAME_TITLE, opener)
        else:
            press(program, frame, opener)
        dialog = wait_for(lambda title=title: window_named(program, title),
                          what="the dialog '%s'" % title)
        fuzz_window(fuzzer, dialog, title)
        if fuzzer.stopped:
            break
        # A list the calls opened closes first.
        for _ in range(3):
            keys(title, "Escape")
            try:
                wait_for(lambda title=title: window_named(program, title) is None, timeout=5,
                         what="'%s' to close" % title)
                break
            except TimeoutError:
                continue
        else:
            raise TimeoutError("'%s' did not close" % title)
    if not fuzzer.stopped:
        fuzz_large_grid(session, program, fuzzer, sample)
    if not fuzzer.stopped and process.poll() is not None:
        fail("the program ended")
    print("%d calls in all" % fuzzer.calls, flush=True)


if __name__ == "__main__":
    sys.exit(run_test(steps))
