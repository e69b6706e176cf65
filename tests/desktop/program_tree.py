"""The program's windows as a screen reader's library (pyatspi) finds them: the program's
application on the accessibility bus, and the accessibles below a node."""

import pyatspi
from gi.repository import Atspi


def app_of(process):
    """The application of a started process on the accessibility bus, or None (yet)."""
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.get_process_id() == process.pid:
            # Every answer fresh from the program: windows come and go during a test.
            app.set_cache_mask(Atspi.Cache.NONE)
            return app
    return None


def nodes(node, depth=0):
    """Every accessible below node (tables' cells left out)."""
    if node is None or depth > 14:
        return
    yield node
    try:
        if node.getRole() == pyatspi.ROLE_TABLE:
            return
        count = node.childCount
    except Exception:
        return
    for index in range(count):
        yield from nodes(node.getChildAtIndex(index), depth + 1)
