"""F1 as a new user presses it on a desktop without a graphical web browser.

The desktop's opener there says "Couldn't find a suitable web browser!" and still ends with
0 (xdg-open does so), so a help that relied on it would show nothing.  F1 in the main
window shows the program's own help window at the page of the list window, Ctrl+F in it
finds a word of another page, F1 in a dialog (Preferences) shows the dialog's page, and the
German program shows the German guide.  The opener is never started for any of it.

    help_test.py PROGRAM SAMPLE_DATABASE
"""

import os
import stat
import subprocess
import sys
import time

import pyatspi

from accessibility_test import Program, walk, value_of
from desktop_session import fail, keys, run_test, wait_for

FRAME_TITLE = ".*Corvella Desktop$"


def opener_without_browser(session):
    """A folder whose xdg-open behaves as xdg-open does without a browser, noting each call;
    the folder and the note file."""
    folder = os.path.join(session.root, "bin")
    os.makedirs(folder)
    calls = os.path.join(session.root, "opener-calls")
    opener = os.path.join(folder, "xdg-open")
    with open(opener, "w") as script:
        script.write("#!/bin/sh\necho \"$@\" >>'%s'\n"
                     "echo \"xdg-open: no method available for opening '$1'\" >&2\n"
                     "echo \"Couldn't find a suitable web browser!\" >&2\nexit 0\n" % calls)
    os.chmod(opener, os.stat(opener).st_mode | stat.S_IXUSR)
    return folder, calls


def help_page(program, title):
    """The text of the page the help window titled title shows, once it shows one."""
    window = program.window(title)
    if window is None:
        return None
    page = next(walk(window, lambda n: n.name in ("Help page", "Hilfeseite")), None)
    return value_of(page) if page is not None else None


def show_help(session, sample, environment, title, expected_page):
    database = session.copy(sample, "Sample-%d.PDB" % len(session.processes))
    program = Program(session, session.start(database, **environment))
    frame = wait_for(program.frame, timeout=60, what="the program's window")
    wait_for(lambda: any(walk(frame, lambda n: n.getRole() == pyatspi.ROLE_TABLE
                              and n.queryTable().nRows > 0)),
             what="the database's records")
    keys(FRAME_TITLE, "F1")
    try:
        text = wait_for(lambda: help_page(program, title), timeout=20,
                        what="the help window \"%s\"" % title)
    except TimeoutError:
        fail("F1 showed no help window \"%s\"" % title)
        return program, None
    if expected_page not in text:
        fail("F1 in the list window showed \"%s...\", not the page \"%s\""
             % (text[:60], expected_page))
    return program, text


def steps(session, sample):
    bin_folder, calls = opener_without_browser(session)
    without_browser = {"PATH": bin_folder + os.pathsep + os.environ.get("PATH", ""),
                       "BROWSER": ""}

    program, _ = show_help(session, sample, without_browser, "Corvella Desktop Help",
                           "The list window")
    if program.window("Corvella Desktop Help") is not None:
        # Ctrl+F goes to the search; Enter shows the first section with the word.
        keys("Corvella Desktop Help", "ctrl+f")
        type_text("separator")
        keys("Corvella Desktop Help", "Return")
        try:
            wait_for(lambda: "separator" in (help_page(program, "Corvella Desktop Help")
                                             or "").lower(), timeout=10,
                     what="a page with the word searched for")
        except TimeoutError:
            fail("the search for \"separator\" showed no page with it")
        keys("Corvella Desktop Help", "Escape")
        wait_for(lambda: program.window("Corvella Desktop Help") is None, timeout=10,
                 what="the help window to close")

    # F1 in a modal dialog: the dialog's own page, in a help window the dialog leaves usable.
    keys(FRAME_TITLE, "ctrl+f")
    wait_for(lambda: program.window("Preferences"), what="the Preferences dialog")
    keys("Preferences", "F1")
    try:
        wait_for(lambda: "Preferences and plug-ins" in (help_page(program,
                                                                  "Corvella Desktop Help")
                                                        or ""),
                 timeout=20, what="the page of the Preferences dialog")
    except TimeoutError:
        fail("F1 in Preferences did not show its page")
    program.process.terminate()
    program.process.wait(timeout=10)

    german = dict(without_browser, LANGUAGE="de", LC_ALL="de_DE.UTF-8", LANG="de_DE.UTF-8")
    program, _ = show_help(session, sample, german, "Corvella Desktop-Hilfe",
                           "Das Listenfenster")
    program.process.terminate()
    program.process.wait(timeout=10)

    if os.path.exists(calls):
        with open(calls) as noted:
            fail("the desktop's opener was started for the help: " + noted.read())


def type_text(text):
    """Types text as a keyboard does, into the window that has the focus."""
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True, timeout=30)
    time.sleep(0.5)


if __name__ == "__main__":
    sys.exit(run_test(steps))
