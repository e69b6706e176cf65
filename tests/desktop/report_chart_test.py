"""The report's chart, tried as a new user would, with the keyboard alone.

Actions > Run Report (Ctrl+G) on the sample's "In stock" field shows the histogram beside
the report's lines, and a screen reader gets its summary (each bar with its count, and the
average); Save Picture (Alt+P) with a name typed into the file dialog writes a PNG that
opens: its chunks are whole and its rows decompress to the picture's size.  Under the
desktop's scale factor 2 the picture has the chart's pixels on the screen, not half of them.

    report_chart_test.py PROGRAM SAMPLE_DATABASE
"""

import os
import struct
import subprocess
import sys
import zlib

import pyatspi
from gi.repository import Atspi

from desktop_session import fail, keys, run_test, wait_for

FRAME_TITLE = ".*Corvella Desktop$"
CHART_NAME = "Chart of In stock: Records per range of values"


def window_id(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    lines = found.stdout.split()
    return lines[0].decode() if found.returncode == 0 and lines else None


def window_width(title):
    shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window_id(title)],
                           stdout=subprocess.PIPE, check=True).stdout.decode()
    return int(dict(line.split("=", 1) for line in shell.split())["WIDTH"])


def chart_of(process):
    """The chart as the accessibility bus shows it, or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is None or app.get_process_id() != process.pid:
            continue
        app.set_cache_mask(Atspi.Cache.NONE)
        return pyatspi.findDescendant(app, lambda node: node.name == CHART_NAME)
    return None


def png_size(path):
    """The width and height of a whole, readable PNG file; raises when it is not one."""
    with open(path, "rb") as picture:
        data = picture.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("no PNG signature")
    offset, chunks, pixels = 8, {}, b""
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        (crc,) = struct.unpack(">I", data[offset + 8 + length:offset + 12 + length])
        if len(body) != length or zlib.crc32(kind + body) != crc:
            raise ValueError("damaged chunk %r" % kind)
        chunks.setdefault(kind, body)
        if kind == b"IDAT":
            pixels += body
        offset += 12 + length
        if kind == b"IEND":
            break
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    rows = zlib.decompress(pixels)
    if len(rows) != height * (1 + (width * channels * depth + 7) // 8):
        raise ValueError("the rows do not fill the picture")
    return width, height


def report_and_picture(session, database, picture, **environment):
    """Runs the report on "In stock", saves its picture; the width of the picture and of
    the report's window."""
    process = session.start(database, **environment)
    wait_for(lambda: window_id(FRAME_TITLE), timeout=60, what="the program's window")
    keys(FRAME_TITLE, "ctrl+g")
    wait_for(lambda: window_id("Run Report"), what="the field choice")
    keys("Run Report", "Home", "Down", "Down", "Return")  # Item, Category, In stock
    wait_for(lambda: window_id("Report Results"), what="the report")

    chart = wait_for(lambda: chart_of(process), what="the chart on the accessibility bus")
    summary = chart.description
    for part in ("40 to 59: 4", "Average: 184"):
        if part not in summary:
            fail("the chart's summary lacks %r: %r" % (part, summary))

    keys("Report Results", "alt+p")
    wait_for(lambda: window_id("Save Picture"), what="the file dialog")
    subprocess.run(["xdotool", "type", "--delay", "20", picture], check=True, timeout=60)
    keys("Save Picture", "Return")
    wait_for(lambda: os.path.exists(picture) and os.path.getsize(picture) > 0,
             what="the picture to be written")
    width, height = png_size(picture)
    shown = window_width("Report Results")
    keys("Report Results", "Escape")
    wait_for(lambda: not window_id("Report Results"), what="the report to close")
    process.terminate()
    process.wait(timeout=30)
    return width, height, shown


def steps(session, sample):
    database = session.copy(sample, "Sample.PDB")
    width, height, shown = report_and_picture(session, database,
                                              os.path.join(session.root, "In stock.png"))
    if width < 360 or height < 260:
        fail("the picture is only %dx%d" % (width, height))
    # The chart takes more than half of the window's width.
    if width < 0.45 * shown:
        fail("the picture is %d pixels wide in a window of %d" % (width, shown))

    width, _, shown = report_and_picture(session, database,
                                         os.path.join(session.root, "Scaled.png"),
                                         QT_SCALE_FACTOR="2")
    if width < 0.45 * shown:
        fail("at scale 2 the picture is %d pixels wide in a window of %d" % (width, shown))


if __name__ == "__main__":
    sys.exit(run_test(steps))
