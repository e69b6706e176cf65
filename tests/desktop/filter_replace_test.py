#!/usr/bin/env python3
"""The filter bar and Find and Replace as a new user meets them, with the keyboard alone, on
a real X display.

A customer list made from a CSV file is opened.  Ctrl+Shift+F and a word typed narrow the
grid to the records that hold it; Escape gives every record back.  Ctrl+H, a town's name
typed, Tab, the new name typed and Alt+A replace it in every record; Escape closes the
window and Ctrl+S saves: the file holds the new name wherever the old one was.  Ctrl+Z and
Ctrl+S give the file back as it was (but for the time of the save in its header).

Usage (through run_desktop_test.sh): filter_replace_test.py PROGRAM SAMPLE.PDB
"""

import csv
import os
import sys
import time

import pyatspi

from desktop_session import fail, keys, output_of, run_test, wait_for
from program_tree import app_of, nodes

TOWNS = ["Bern", "Basel", "Zug", "Chur"]
RECORDS = 24
OLD_TOWN = "Basel"
NEW_TOWN = "Lucerne"
# The header's dates of creation, modification and backup: a save sets the modification.
HEADER_DATES = range(36, 48)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def window_named(app, name):
    for node in nodes(app):
        if node.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW) \
                and node.name.startswith(name) and showing(node):
            return node
    return None


def grid_rows(app):
    """The rows of the grid named "Records" (None while there is none)."""
    for node in nodes(app):
        if node.getRole() == pyatspi.ROLE_TABLE and node.name == "Records" and showing(node):
            return node.queryTable().nRows
    return None


def focused_name(app):
    """The name of the control that has the keyboard (the last focused one, as windows
    around it may say they are focused too)."""
    name = None
    for node in nodes(app):
        try:
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                name = node.name
        except Exception:
            pass
    return name


def type_text(window, text):
    keys(window, *["space" if c == " " else c for c in text])


def towns_in(session, database):
    """The Town of every record of the file, read back through a conversion."""
    out = os.path.join(session.root, "check.csv")
    status, output = session.run("CONVERT:TOCSV", "INFILE:{%s}" % database,
                                 "OUTFILE:{%s}" % out, "FIELDNAMES", "OVERWRITE")
    if status != 0:
        raise RuntimeError("the file could not be read back: " + output)
    with open(out, newline="", encoding="utf-8") as rows:
        return [row["Town"] for row in csv.DictReader(rows)]


def steps(session, sample):
    source = os.path.join(session.root, "customers.csv")
    with open(source, "w", newline="", encoding="utf-8") as out:
        writer = csv.writer(out)
        writer.writerow(["Name", "Town", "Notes"])
        for r in range(RECORDS):
            writer.writerow(["Kunde %d" % r, TOWNS[r % len(TOWNS)],
                             "ruft an, \"vormittags\"\nZweite Zeile %d" % r])
    database = os.path.join(session.root, "Kunden.PDB")
    status, output = session.run("CONVERT:TOPDB", "INFILE:{%s}" % source,
                                 "OUTFILE:{%s}" % database, "FIELDNAMES", "DBNAME:{Kunden}")
    if status != 0:
        raise RuntimeError("the customer list could not be made: " + output)
    with open(database, "rb") as original:
        original_bytes = original.read()
    expected_towns = towns_in(session, database)

    program = session.start("--new-instance", database)
    app = wait_for(lambda: app_of(program), timeout=60, what="the program on the accessibility bus")
    wait_for(lambda: grid_rows(app) == RECORDS, what="the grid with every record")
    time.sleep(1)

    # Ctrl+Shift+F: the cursor in the filter bar; a word narrows the grid as it is typed.
    keys("Kunden", "ctrl+shift+f")
    wait_for(lambda: focused_name(app) == "Filter bar:", what="the cursor in the filter bar")
    type_text("Kunden", "ZUG")
    shown = wait_for(lambda: grid_rows(app) if grid_rows(app) == RECORDS // len(TOWNS) else None,
                     what="the grid narrowed to the records in Zug")
    if shown != RECORDS // len(TOWNS):
        fail("the grid shows %s rows for Zug" % shown)
    # Escape: every record again, and the grid has the keyboard.
    keys("Kunden", "Escape")
    wait_for(lambda: grid_rows(app) == RECORDS, what="every record after Escape")
    wait_for(lambda: focused_name(app) == "Records", what="the grid with the keyboard")

    # Ctrl+H: the cursor in the Find box, Tab to the Replace box, Alt+A for Replace All.
    keys("Kunden", "ctrl+h")
    wait_for(lambda: window_named(app, "Find and Replace"), what="the Find and Replace window")
    wait_for(lambda: focused_name(app) == "Find:", what="the cursor in the Find box")
    type_text("Find and Replace", OLD_TOWN)
    keys("Find and Replace", "Tab")
    wait_for(lambda: focused_name(app) == "Replace with:", what="the Replace box next")
    type_text("Find and Replace", NEW_TOWN)
    keys("Find and Replace", "alt+a")
    replaced = RECORDS // len(TOWNS)
    wait_for(lambda: any(node.name == "Replaced %d values" % replaced
                         for node in nodes(window_named(app, "Find and Replace"))),
             what="the count of the values replaced")
    keys("Find and Replace", "Escape")
    wait_for(lambda: window_named(app, "Find and Replace") is None, what="the window closed")
    keys("Kunden", "ctrl+s")
    wait_for(lambda: open(database, "rb").read() != original_bytes, what="the file saved")
    time.sleep(0.5)
    towns = towns_in(session, database)
    expected = [NEW_TOWN if town == OLD_TOWN else town for town in expected_towns]
    if towns != expected:
        fail("the file holds the towns %s instead of %s" % (towns, expected))

    # Ctrl+Z and Ctrl+S: the file as it was.
    saved_replaced = open(database, "rb").read()
    keys("Kunden", "ctrl+z")
    time.sleep(0.5)
    keys("Kunden", "ctrl+s")
    wait_for(lambda: open(database, "rb").read() != saved_replaced, what="the file saved again")
    time.sleep(0.5)
    now = bytearray(open(database, "rb").read())
    if len(now) != len(original_bytes):
        fail("after Undo the file has %d bytes instead of %d" % (len(now), len(original_bytes)))
    else:
        for at in HEADER_DATES:
            now[at] = original_bytes[at]
        differing = [at for at in range(len(now)) if now[at] != original_bytes[at]]
        if differing:
            fail("after Undo the file differs at bytes %s" % differing[:20])
    if program.poll() is not None:
        fail("the program ended: " + output_of(program))


if __name__ == "__main__":
    sys.exit(run_test(steps))
