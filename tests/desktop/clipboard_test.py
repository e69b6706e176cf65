"""Copy and paste with the desktop's clipboard, tried as a new user would, with the keyboard
alone and the X clipboard read and filled by xclip.

Three rows selected in the grid and Ctrl+C: the clipboard holds them as text and as HTML.
Rows of a text file put on the clipboard, Ctrl+V in the grid and Ctrl+S: the file holds
them; Ctrl+Z and Ctrl+S again: they are gone.

    clipboard_test.py PROGRAM SAMPLE_DATABASE
"""

import csv as csv_module
import os
import shutil
import subprocess
import sys

from desktop_session import fail, keys, run_test, wait_for, window_showing as showing

FRAME_TITLE = ".*Corvella Desktop$"


def clipboard(target):
    """What the clipboard holds in one of its forms (xclip asks the program for it)."""
    done = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", target],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
    return done.stdout.decode("utf-8", errors="replace") if done.returncode == 0 else ""


def items(session, database):
    """The Item column of the database file as it is on disk, through the program's own
    CSV conversion."""
    csv = os.path.join(session.root, "check.csv")
    status, output = session.run("CONVERT:TOCSV", "INFILE:{%s}" % database,
                                 "OUTFILE:{%s}" % csv, "OVERWRITE")
    if status != 0:
        raise RuntimeError("TOCSV failed: " + output)
    with open(csv, encoding="cp1252", newline="") as lines:
        return [row[0] for row in csv_module.reader(lines) if row]


def steps(session, sample):
    if shutil.which("xclip") is None:
        print("SKIPPED: xclip is missing; CORVELLA_TEST_DEPS=1 scripts/install-deps installs it")
        sys.exit(77)
    database = session.copy(sample, "Sample.PDB")
    before = items(session, database)
    session.start(database)
    wait_for(lambda: showing(FRAME_TITLE), timeout=60, what="the program's window")

    # The grid has the keyboard with the first row selected: two more rows, Ctrl+C.
    keys(FRAME_TITLE, "ctrl+Home", "shift+Down", "shift+Down", "ctrl+c")
    text = wait_for(lambda: clipboard("UTF8_STRING"), what="text on the clipboard")
    lines = text.splitlines()
    if len(lines) != 4 or not lines[0].startswith("Item\t"):
        fail("the clipboard's text is not a line of names and three rows: %r" % text)
    html = wait_for(lambda: clipboard("text/html"), what="HTML on the clipboard")
    if "<th>Item</th>" not in html or html.count("<tr>") != 4:
        fail("the clipboard's HTML is not a table of a header and three rows: %r" % html[:400])
    for line in lines[1:]:
        first = line.split("\t")[0].strip('"')
        if first not in before or "<td>%s</td>" % first.replace("&", "&amp;") not in html:
            fail("the row %r is not one of the database's or not in the HTML" % line)

    # Rows of a text file, as an editor copies them.
    rows = os.path.join(session.root, "rows.txt")
    with open(rows, "w", encoding="utf-8") as text_file:
        text_file.write("Item,In stock,Notes\nZinc plate 3 mm,5,\"thin, bright\"\n"
                        "Grübchenschraube,8,\n")
    owner = subprocess.Popen(["xclip", "-quiet", "-i", "-selection", "clipboard", rows],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for(lambda: "Zinc plate" in clipboard("UTF8_STRING"), what="the rows on the clipboard")
        keys(FRAME_TITLE, "ctrl+v", "ctrl+s")
        pasted = wait_for(lambda: (lambda now: now if len(now) == len(before) + 2 else None)(
            items(session, database)), what="the pasted rows in the saved file")
        for item in ("Zinc plate 3 mm", "Grübchenschraube"):
            if item not in pasted:
                fail("the saved file lacks %r" % item)
    finally:
        owner.terminate()
        owner.wait()

    keys(FRAME_TITLE, "ctrl+z", "ctrl+s")
    after = wait_for(lambda: (lambda now: now if len(now) == len(before) else None)(
        items(session, database)), what="the file without the pasted rows")
    if sorted(after) != sorted(before):
        fail("after Ctrl+Z and Ctrl+S the file does not hold what it held: %r" % after)


if __name__ == "__main__":
    sys.exit(run_test(steps))
