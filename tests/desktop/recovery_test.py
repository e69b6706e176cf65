#!/usr/bin/env python3
"""Crash recovery as a new user meets it, on a real X display.

The program is killed while a record editor holds typing it has not stored; links placed
in its recovery folder beforehand lead to a file of the user's and to a place outside the
folder.  Started again with the same file, it offers the work in its list of unsaved work
(Return takes the default, Recover); one window shows the file, bound to it, with the
editor and its typing back.  The files the links lead to are as they were.

Usage (through run_desktop_test.sh): recovery_test.py PROGRAM SAMPLE.PDB
"""

import os
import signal
import sys
import time

import pyatspi

from desktop_session import fail, keys, output_of, run_test, wait_for
from program_tree import app_of, nodes

TYPED = "Recovered typing"


def frames_named(app, name):
    return [node for node in nodes(app)
            if node.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_INTERNAL_FRAME,
                                  pyatspi.ROLE_DIALOG) and node.name.startswith(name)]


def texts_in(node):
    found = []
    for child in nodes(node):
        try:
            text = child.queryText()
            found.append(text.getText(0, text.characterCount))
        except Exception:
            pass
        if child.name:
            found.append(child.name)
    return found


def steps(session, sample):
    database = session.copy(sample, "Stock.PDB")
    with open(database, "rb") as original:
        database_bytes = original.read()
    precious = session.copy(sample, "Precious.PDB")
    with open(precious, "rb") as original:
        precious_bytes = original.read()
    outside = os.path.join(session.root, "outside.lock")
    folder = os.path.join(session.home, ".local", "state", "corvella", "recovery")
    os.makedirs(folder, mode=0o700)
    # A dead program's copy and lock that are links someone placed there.
    os.symlink(precious, os.path.join(folder, "4343-00000000000000aa.1.PDB"))
    os.symlink(outside, os.path.join(folder, "4343-00000000000000aa.lock"))

    first = session.start("--new-instance", database)
    app = wait_for(lambda: app_of(first), timeout=60, what="the program on the accessibility bus")
    wait_for(lambda: frames_named(app, "Hardware Stock"), what="the database's window")
    time.sleep(1)
    # Enter opens the editor on the grid's row; the typing goes to its first field.
    keys("Hardware Stock", "Return")
    wait_for(lambda: frames_named(app, "Edit Record"), what="the record editor")
    time.sleep(0.5)
    keys("Hardware Stock", "ctrl+a", *["space" if c == " " else c for c in TYPED])
    # The copy is written a few seconds after the typing.
    wait_for(lambda: any(name.endswith(".info") for name in os.listdir(folder)), timeout=30,
             what="a working copy")
    time.sleep(1)
    first.send_signal(signal.SIGKILL)
    first.wait()

    second = session.start(database)
    app = wait_for(lambda: app_of(second), timeout=60, what="the second start on the bus")
    wait_for(lambda: frames_named(app, "Recover Unsaved Work"), what="the list of unsaved work")
    listed = texts_in(frames_named(app, "Recover Unsaved Work")[0])
    if sum(1 for text in listed if text.startswith("What to do with")) != 1:
        fail("the list should offer one copy: %s" % listed)
    keys("Recover Unsaved Work", "Return")
    wait_for(lambda: frames_named(app, "Edit Record"), what="the editor reopened")
    # The database windows inside the frame (the frame's own title names the database too).
    windows = [node.name for node in frames_named(app, "Hardware Stock")
               if "Corvella Desktop" not in node.name]
    if len(windows) != 1:
        fail("one window on the file expected, not %s" % windows)
    shown = texts_in(app)
    if database not in shown:
        fail("the window is not bound to %s" % database)
    if not any(TYPED in text for text in texts_in(frames_named(app, "Edit Record")[0])):
        fail("the editor lacks the typing: %s" % texts_in(frames_named(app, "Edit Record")[0]))
    with open(database, "rb") as now:
        if now.read() != database_bytes:
            fail("the file changed before anything was saved")
    with open(precious, "rb") as now:
        if now.read() != precious_bytes:
            fail("the file behind a placed link was written")
    if os.path.lexists(outside):
        fail("a lock was made outside the recovery folder")
    for name in os.listdir(folder):
        if os.path.islink(os.path.join(folder, name)):
            fail("a link stays in the recovery folder: " + name)
    if second.poll() is not None:
        fail("the second start ended: " + output_of(second))


if __name__ == "__main__":
    sys.exit(run_test(steps))
