#!/usr/bin/env bash
# Runs one of the desktop tests of this folder in a session bus of its own
# (dbus-run-session), where the window program meets the desktop's own clients: the
# accessibility bus (at-spi2-core, read with python3-pyatspi) and other starts of itself.
#   run_desktop_test.sh TEST.py ARGUMENTS...
# Exits 77 (skipped) only when a tool the test needs is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
test=${1:?usage: run_desktop_test.sh TEST.py ARGUMENTS...}
shift

missing=()
for tool in Xvfb dbus-run-session dbus-daemon xdotool; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[ -x /usr/libexec/at-spi-bus-launcher ] || missing+=(at-spi2-core)
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIPPED: this machine lacks ${missing[*]}; CORVELLA_TEST_DEPS=1 scripts/install-deps installs them"
  exit 77
fi

# The system's Python, which has the accessibility bindings, and nothing of the caller's
# own session bus or display.  The accessibility bus puts its socket in the runtime folder:
# each run has its own, so that tests running at the same time do not meet.
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR PYTHONPATH=$here PYTHONDONTWRITEBYTECODE=1
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
dbus-run-session -- /usr/bin/python3 "$here/$test" "$@"
