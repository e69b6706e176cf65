"""One program per desktop session, as the file manager and the desktop start it.

A second start with a database hands it to the program already running and ends with 0;
the running program shows both databases in its one window, and the desktop's recently
used list has them.  A conversion always runs in a process of its own, --new-instance
starts a separate program, and without a session bus every start is a program of its own.

    single_instance_test.py PROGRAM SAMPLE_DATABASE
"""

import os
import sys
import time
import xml.etree.ElementTree as ElementTree

import pyatspi
from gi.repository import Atspi

from desktop_session import fail, output_of, run_test, wait_for


def apps_of(processes):
    desktop = pyatspi.Registry.getDesktop(0)
    pids = {process.pid for process in processes}
    found = []
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.get_process_id() in pids:
            app.set_cache_mask(Atspi.Cache.NONE)  # windows come and go during the test
            found.append(app)
    return found


def database_windows(app):
    """The titles of the database windows inside the program's frame."""
    titles = []

    def visit(node, depth):
        if node is None or depth > 8:
            return
        try:
            role = node.getRole()
        except Exception:
            return
        if role == pyatspi.ROLE_TABLE:
            return
        # The database windows are frames inside the program's frame.
        if (depth > 1 and role in (pyatspi.ROLE_FRAME, pyatspi.ROLE_INTERNAL_FRAME)
                and node.name != "Edit Record"):
            titles.append(node.name)
        for index in range(node.childCount):
            visit(node.getChildAtIndex(index), depth + 1)

    visit(app, 0)
    return sorted(titles)


def recent_files(session):
    try:
        tree = ElementTree.parse(os.path.join(session.data, "recently-used.xbel"))
    except (OSError, ElementTree.ParseError):
        return []
    return [bookmark.get("href") for bookmark in tree.getroot().iter("bookmark")]


def steps(session, sample):
    first_file = session.copy(sample, "First.PDB")
    first = session.start(first_file)
    app = wait_for(lambda: (apps_of([first]) or [None])[0], timeout=60,
                   what="the first program on the accessibility bus")
    wait_for(lambda: database_windows(app) == ["Hardware Stock"],
             what="the first database's window")

    # A conversion while the window runs is done by a process of its own.
    second_file = os.path.join(session.root, "Second.PDB")
    csv = os.path.join(session.root, "Second.csv")
    with open(csv, "w") as out:
        out.write("Name,Count\nHammer,3\nSaw,5\n")
    status, output = session.run("CONVERT:TOPDB", "INFILE:{%s}" % csv,
                                 "OUTFILE:{%s}" % second_file, "DBNAME:{Second}",
                                 "FIELDNAMES", "OVERWRITE")
    if status != 0 or not os.path.exists(second_file):
        fail("the conversion while the window runs: status %d, %s" % (status, output))
    if database_windows(app) != ["Hardware Stock"]:
        fail("the conversion reached the window: %s" % database_windows(app))

    # The second start hands its database over and ends.
    started = time.monotonic()
    status, output = session.run(second_file, timeout=30)
    if status != 0:
        fail("the second start ended with %d: %s" % (status, output))
    print("the second start ended after %.2f s" % (time.monotonic() - started))
    try:
        wait_for(lambda: database_windows(app) == ["Hardware Stock", "Second"],
                 what="the second database in the first program's window")
    except TimeoutError:
        fail("the first program shows %s" % database_windows(app))
    if first.poll() is not None:
        fail("the first program ended: " + output_of(first))
    if len(apps_of(session.processes)) != 1:
        fail("%d programs run" % len(apps_of(session.processes)))
    for path in (first_file, second_file):
        uri = "file://" + path
        if uri not in recent_files(session):
            fail("the recently used files lack %s: %s" % (path, recent_files(session)))

    # A database already open is not opened twice: its window comes forward.
    status, output = session.run(first_file, timeout=30)
    if status != 0:
        fail("the start with an open database ended with %d: %s" % (status, output))
    time.sleep(1)
    if database_windows(app) != ["Hardware Stock", "Second"]:
        fail("after a start with an open database the program shows %s"
             % database_windows(app))

    # Started without a file, a second start brings the running program forward.
    status, output = session.run(timeout=30)
    if status != 0:
        fail("a start without a file ended with %d: %s" % (status, output))

    # --new-instance runs a program of its own.
    separate = session.start("--new-instance", second_file)
    try:
        wait_for(lambda: database_windows((apps_of([separate]) or [None])[0]) == ["Second"],
                 what="the separate program's window")
    except TimeoutError:
        fail("--new-instance: no separate program with the database: "
             + output_of(separate))
    separate.terminate()
    separate.wait(timeout=10)

    # Without a session bus a start is a program of its own, as it always was.
    alone = session.start(first_file, DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")
    time.sleep(3)
    if alone.poll() is not None:
        fail("without a session bus the program ended with %s: %s"
             % (alone.returncode, output_of(alone)))
    alone.terminate()
    alone.wait(timeout=10)

    if first.poll() is not None:
        fail("the first program ended: " + output_of(first))


if __name__ == "__main__":
    sys.exit(run_test(steps))
