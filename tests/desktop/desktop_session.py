"""A desktop session for tests that use the program as the desktop's own clients do.

Run inside `dbus-run-session`: the session bus is this test's own, and the accessibility
bus (at-spi2-core) is started on it when first asked for.  The window program runs on a
virtual X display (Xvfb) with a home, settings and data folder of its own, so that nothing
of the developer's desktop is read or written.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

failures = []


def fail(message):
    """Records a failure; the test goes on and fails at its end."""
    failures.append(message)
    print("FAIL:", message, flush=True)


def run_test(steps, describe_state=None):
    """Runs steps(session, sample) in a session for the program and the sample database
    named on the command line; a step that raises is a failure (with describe_state()'s
    account of the window, when given).  Prints the closing count and returns the exit
    status."""
    session = Session(sys.argv[1])
    try:
        session.start_display()
        steps(session, sys.argv[2])
    except Exception as error:  # a step that could not be done is a failure, with its cause
        fail("%s: %s" % (type(error).__name__, error))
        if describe_state:
            try:
                print(describe_state())
            except Exception:
                pass
    finally:
        if failures:
            for process in session.processes:
                print("---- the program's output ----\n" + output_of(process)[-3000:])
        session.close()
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


class Session:
    def __init__(self, program):
        self.program = os.path.abspath(program)
        self.root = tempfile.mkdtemp(prefix="corvella-desktop-")
        self.home = os.path.join(self.root, "home")
        self.data = os.path.join(self.root, "data")
        os.makedirs(self.home)
        os.makedirs(os.path.join(self.root, "config"))
        self.display = None
        self._xvfb = None
        self.processes = []

    # ---- The virtual display -------------------------------------------------------------

    def start_display(self):
        read_end, write_end = os.pipe()
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.strip().decode()
        # The accessibility library finds its bus through the display or the session bus.
        os.environ["DISPLAY"] = self.display
        return self.display

    # ---- The program ---------------------------------------------------------------------

    def environment(self, **extra):
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR"):
            env.pop(name, None)
        env.update({
            "DISPLAY": self.display or "",
            "QT_QPA_PLATFORM": "xcb",
            # Qt asks the desktop whether a screen reader runs; here the answer is always yes.
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.root, "config"),
            "CORVELLA_HOME": os.path.join(self.root, "config", "corvella"),
            "XDG_DATA_HOME": self.data,
            "LC_ALL": "C.UTF-8",
        })
        # Under the sanitizers a crash still ends the run; the memory that the desktop's own
        # libraries (X, D-Bus, the accessibility bridge) keep until the program ends is not
        # this test's to report (the window tests check the program's own, offscreen).
        if "ASAN_OPTIONS" in env:
            env["ASAN_OPTIONS"] += ":detect_leaks=0"
        env.update(extra)
        return env

    def start(self, *arguments, **extra):
        """Starts the program with arguments; returns the process.  What it writes goes to
        a file (process.log_file), never to a pipe that could fill while nobody reads it."""
        log_file = os.path.join(self.root, "program-%d.log" % len(self.processes))
        with open(log_file, "wb") as log:
            process = subprocess.Popen([self.program, *arguments],
                                       env=self.environment(**extra),
                                       stdout=log, stderr=subprocess.STDOUT)
        process.log_file = log_file
        self.processes.append(process)
        return process

    def run(self, *arguments, timeout=60, **extra):
        """Runs the program to its end; returns (exit status, output)."""
        done = subprocess.run([self.program, *arguments], env=self.environment(**extra),
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
        return done.returncode, done.stdout.decode(errors="replace")

    def copy(self, source, name):
        """A copy of a file in the session's folder (the program may change it)."""
        target = os.path.join(self.root, name)
        shutil.copyfile(source, target)
        return target

    def close(self):
        for process in self.processes:
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self._xvfb and self._xvfb.poll() is None:
            self._xvfb.terminate()
            self._xvfb.wait()
        shutil.rmtree(self.root, ignore_errors=True)


def keys(window_title, *names):
    """Types keys (xdotool names) into the top-level window whose title starts with
    window_title, focused first."""
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--limit", "1", "--name",
                    "^" + window_title, "windowfocus", "--sync"],
                   check=True, timeout=30, stdout=subprocess.DEVNULL)
    # Typed as a keyboard types (XTEST): a key chained to the window search would be sent
    # to the window as a synthetic event instead.
    subprocess.run(["xdotool", "key", "--delay", "50", *names], check=True, timeout=30)


def window_showing(title):
    """Whether a top-level window with exactly this title shows (a regular expression)."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return found.returncode == 0 and found.stdout.strip() != b""


def wait_for(condition, timeout=30, step=0.1, what="a condition"):
    """Polls condition() until it returns something true; raises after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = condition()
        except Exception:  # the window may be half made while it is asked
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError("timed out waiting for " + what)
        time.sleep(step)


def output_of(process):
    """What a started process has written so far."""
    try:
        with open(process.log_file, "rb") as log:
            return log.read().decode(errors="replace")
    except OSError:
        return ""
