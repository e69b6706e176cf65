"""The keys a person chooses, tried as a new user would, with the keyboard alone.

File > Configure Shortcuts, the scheme "Desktop standard", OK: then Ctrl+F opens Find
(in the program's own scheme it opens Preferences), and the choice is kept in the
shortcut file beside CV.INI, which stays as other programs read it.

    shortcuts_test.py PROGRAM SAMPLE_DATABASE
"""

import os
import sys

from desktop_session import fail, keys, run_test, wait_for, window_showing as showing

FRAME_TITLE = ".*Corvella Desktop$"


def steps(session, sample):
    database = session.copy(sample, "Sample.PDB")
    session.start(database)
    wait_for(lambda: showing(FRAME_TITLE), timeout=60, what="the program's window")

    # The program's own keys first: Ctrl+F is Preferences.
    keys(FRAME_TITLE, "ctrl+f")
    wait_for(lambda: showing("Preferences"), what="Preferences on Ctrl+F")
    keys("Preferences", "Escape")
    wait_for(lambda: not showing("Preferences"), what="Preferences to close")

    # File menu, Configure Shortcuts (its underlined letter), the scheme box, its second
    # entry, Enter for OK.
    keys(FRAME_TITLE, "alt+f", "h")
    wait_for(lambda: showing("Configure Shortcuts"), what="Configure Shortcuts")
    keys("Configure Shortcuts", "alt+h", "Down", "Return")
    wait_for(lambda: not showing("Configure Shortcuts"), what="Configure Shortcuts to close")

    keys(FRAME_TITLE, "ctrl+f")
    wait_for(lambda: showing("Search Database"), what="Find on Ctrl+F")
    keys("Search Database", "Escape")
    wait_for(lambda: not showing("Search Database"), what="Find to close")
    keys(FRAME_TITLE, "ctrl+comma")
    wait_for(lambda: showing("Preferences"), what="Preferences on Ctrl+,")
    keys("Preferences", "Escape")

    folder = os.path.join(session.root, "config", "corvella")
    with open(os.path.join(folder, "shortcuts.ini"), encoding="utf-8") as stored:
        text = stored.read()
    if "SCHEME=Desktop standard" not in text:
        fail("the shortcut file holds no scheme: %r" % text)
    preferences = os.path.join(folder, "CV.INI")
    if os.path.exists(preferences):
        with open(preferences, "rb") as ini:
            if b"SCHEME" in ini.read().upper():
                fail("the keys went into CV.INI")


if __name__ == "__main__":
    sys.exit(run_test(steps))
