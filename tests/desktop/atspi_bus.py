"""The accessibility bus spoken to directly (Gio), as a screen reader's library speaks it.

pyatspi checks and converts what it sends; here every method of every AT-SPI interface can
be called with any argument of its D-Bus type, and each call has a time limit of its own.
"""

import os
import time

from gi.repository import Gio, GLib

ROOT_PATH = "/org/a11y/atspi/accessible/root"
NULL_PATH = "/org/a11y/atspi/null"
ACCESSIBLE = "org.a11y.atspi.Accessible"
STATE_SHOWING = 25


class CallFailed(Exception):
    """The program answered with an error (an answer all the same)."""


class NoAnswer(Exception):
    """The program did not answer within the call's time limit."""


def connect():
    """The accessibility bus of this session (started on the session bus when asked)."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                              None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000, None)
    address = reply.unpack()[0]
    return Gio.DBusConnection.new_for_address_sync(
        address,
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


class Program:
    """One program on the accessibility bus, found by its process id."""

    def __init__(self, bus, pid):
        self.bus = bus
        self.pid = pid
        self.name = None

    def find(self):
        names = self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", "ListNames", None,
                                   GLib.VariantType("(as)"), Gio.DBusCallFlags.NONE, 10000,
                                   None).unpack()[0]
        for name in names:
            if not name.startswith(":"):
                continue
            try:
                pid = self.bus.call_sync(
                    "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                    "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)),
                    GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]
            except GLib.Error:
                continue
            if pid != self.pid:
                continue
            # The program's own connection is the one that has the application's root.
            self.name = name
            try:
                self.call(ROOT_PATH, ACCESSIBLE, "GetRole", None, timeout=5)
                return name
            except (CallFailed, NoAnswer):
                self.name = None
        return None

    def call(self, path, interface, method, arguments, timeout=10):
        """Calls a method; returns its unpacked reply.  arguments is a GLib.Variant tuple or
        None.  Raises CallFailed on an error reply, NoAnswer when there is none in time."""
        try:
            reply = self.bus.call_sync(self.name, path, interface, method, arguments, None,
                                       Gio.DBusCallFlags.NO_AUTO_START, int(timeout * 1000),
                                       None)
        except GLib.Error as error:
            if error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
                raise NoAnswer("%s.%s on %s" % (interface, method, path)) from None
            if "NoReply" in str(error) or "Timeout" in str(error):
                raise NoAnswer("%s.%s on %s: %s" % (interface, method, path, error)) from None
            raise CallFailed(str(error)) from None
        return reply.unpack() if reply is not None else ()

    def property(self, path, interface, name, timeout=10):
        return self.call(path, "org.freedesktop.DBus.Properties", "Get",
                         GLib.Variant("(ss)", (interface, name)), timeout)[0]

    def ping(self, timeout):
        """How long the program takes to say its root's role; raises NoAnswer when it does
        not within timeout seconds."""
        started = time.monotonic()
        self.call(ROOT_PATH, ACCESSIBLE, "GetRole", None, timeout=timeout)
        return time.monotonic() - started

    # ---- The tree -----------------------------------------------------------------------

    def children(self, path, limit=None):
        count = self.property(path, ACCESSIBLE, "ChildCount")
        indices = range(count) if limit is None or count <= limit else \
            list(range(limit // 2)) + list(range(count - limit // 2, count))
        found = []
        for index in indices:
            try:
                child = self.call(path, ACCESSIBLE, "GetChildAtIndex",
                                  GLib.Variant("(i)", (index,)))[0]
            except CallFailed:
                continue
            if child[1] != NULL_PATH:
                found.append(child[1])
        return found

    def role(self, path):
        return self.call(path, ACCESSIBLE, "GetRole", None)[0]

    def name_of(self, path):
        return self.property(path, ACCESSIBLE, "Name")

    def showing(self, path):
        states = self.call(path, ACCESSIBLE, "GetState", None)[0]
        return bool(states[STATE_SHOWING // 32] & (1 << (STATE_SHOWING % 32)))

    def interfaces(self, path):
        return self.call(path, ACCESSIBLE, "GetInterfaces", None)[0]


def alive(pid):
    try:
        os.kill(pid, 0)
        return True
    except OSError:
        return False
