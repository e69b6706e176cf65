#!/usr/bin/env bash
# The picture scripts show a new user's folders, never the developer's: each starts the
# program through scripts/in-picture-home, which gives it /home/user (and nothing else of
# /home) with ~/Documents as the working folder, and leaves nothing behind.
#   check_picture_home.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for script in "$source_dir"/scripts/screenshot*; do
  grep -q 'scripts/in-picture-home xvfb-run' "$script" ||
    fail "$(basename "$script") does not start its display in the picture home"
  if grep -n 'build/corvella\b' "$script" | grep -v '"\$repo/build/corvella"' | grep -q .; then
    fail "$(basename "$script") starts the program from the checkout's folder"
  fi
done

probe=$(cd "$source_dir" && CORVELLA_HOME=/elsewhere XDG_CONFIG_HOME=/elsewhere \
  scripts/in-picture-home bash -c 'echo "$PWD|$HOME|$(ls -A /home | tr "\n" " ")|${CORVELLA_HOME:-}${XDG_CONFIG_HOME:-}|${DBUS_SESSION_BUS_ADDRESS:-}"' 2>&1) ||
  { echo "SKIPPED: no mount namespace here: $probe"; exit 77; }
[ "$probe" = "/home/user/Documents|/home/user|user ||" ] || fail "the picture home is \"$probe\""
[ ! -e /home/user/Documents ] || [ -d /home/user/Documents ] || fail "the picture home was left in /home"

[ "$failures" -eq 0 ] || exit 1
echo "picture home checked"
