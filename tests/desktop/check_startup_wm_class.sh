#!/usr/bin/env bash
# The menu entry's StartupWMClass is the class of the window's WM_CLASS under X11, so that
# a launcher or task bar puts the running window with its entry: the program is started on
# a virtual display and its frame window is looked up by that class.
#   check_startup_wm_class.sh PROGRAM DESKTOP_FILE SAMPLE_DATABASE
# Exits 77 (skipped) only when a tool it needs is not installed.
set -euo pipefail
program=$1 desktop_file=$2 sample=$3
missing=()
for tool in xvfb-run Xvfb xdotool; do command -v "$tool" >/dev/null || missing+=("$tool"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIPPED: this machine lacks ${missing[*]}; CORVELLA_TEST_DEPS=1 scripts/install-deps installs them"
  exit 77
fi
class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
[ -n "$class" ] || { echo "FAIL: $desktop_file has no StartupWMClass"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$sample" "$work/Sample.PDB"
# A window of its own, away from the caller's session bus, settings and display.
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY DISPLAY
export CORVELLA_HOME=$work/settings HOME=$work XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  program=$1 database=$2 class=$3
  "$program" --new-instance "$database" </dev/null >/dev/null 2>&1 &
  started=$!
  frame=""
  for _ in $(seq 100); do
    frame=$(xdotool search --onlyvisible --name "Corvella Desktop\$" 2>/dev/null | head -1) || true
    [ -n "$frame" ] && break
    sleep 0.2
  done
  status=0
  if [ -z "$frame" ]; then
    echo "FAIL: no frame window appeared"; status=1
  elif ! xdotool search --class "^$class\$" 2>/dev/null | grep -qx "$frame"; then
    echo "FAIL: the frame window'"'"'s WM_CLASS is not \"$class\""; status=1
  else
    echo "the frame window has the class \"$class\""
  fi
  kill "$started" 2>/dev/null || true
  wait "$started" 2>/dev/null || true
  exit $status
' bash "$program" "$work/Sample.PDB" "$class"
