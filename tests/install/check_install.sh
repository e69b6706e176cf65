#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree a desktop relies on: the
# programs where bin/corvella finds its window, the user guide, the menu entry, the
# AppStream file and the file type, which must name a database the program wrote and
# not a text file that only has the name.
#   check_install.sh BUILD_DIR SAMPLE_DATABASE
set -euo pipefail
build=$1
sample=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

missing=()
for tool in desktop-file-validate appstreamcli update-mime-database xdg-mime mimetype file ninja zcat; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "FAIL: this machine lacks ${missing[*]}: CORVELLA_TEST_DEPS=1 scripts/install-deps installs them" >&2
  exit 1
fi

# As after scripts/run, which builds the programs alone: every file the install copies out
# of the build folder that a target outside the programs makes is removed, the programs are
# built, and the install must still find everything it puts in place.
programs=(corvella corvella-gui)
made_for_programs=$(ninja -C "$build" -t inputs "${programs[@]}")
while read -r source; do
  name=${source#"$build"/}
  [ "$name" != "$source" ] || continue  # from the source tree
  case " ${programs[*]} " in *" $name "*) continue ;; esac
  grep -qxF -- "$name" <<<"$made_for_programs" && continue
  # Made by a build rule (not when the build was configured) for another target.
  if ninja -C "$build" -t query "$name" >/dev/null 2>&1; then rm -f "$source"; fi
done < <(sed -n 's/.*file(INSTALL DESTINATION .* FILES "\([^"]*\)").*/\1/p' \
           $(find "$build" -name cmake_install.cmake))
cmake --build "$build" --target "${programs[@]}" >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install after a build of the programs"

id=com.corvella.Corvella
expected=(
  bin/corvella
  share/dbus-1/services/$id.service
  libexec/corvella/corvella-gui
  share/corvella/guide/topics.txt
  share/corvella/guide/en/index.md
  share/corvella/guide/de/index.md
  share/corvella/guide/pictures/en/main-window.png
  share/corvella/guide/pictures/de/main-window.png
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/mime/packages/$id.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/man/man1/corvella.1.gz
  share/doc/corvella/copyright
  share/doc/corvella/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=(share/icons/hicolor/${size}x${size}/apps/$id.png)
done
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
for program in bin/corvella libexec/corvella/corvella-gui; do
  [ -x "$prefix/$program" ] || fail "$program is not executable"
done
for size in 16 256; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "$size x $size" ||
    fail "the ${size}x${size} icon has another size"
done

# The window's guide lies where the window looks for it (two folders up, share/corvella),
# every page the source tree has, in every language.
guide=$prefix/libexec/corvella/../../share/corvella/guide
[ -f "$guide/en/index.md" ] || fail "the guide is not found from libexec/corvella"
source_guide=$(dirname "$0")/../../doc/guide
while read -r page; do
  [ -s "$guide/$page" ] || fail "the guide's $page is not installed"
done < <(cd "$source_guide" && find . -type f | sed 's|^\./||')

# The manual page is the --help text.
man_text=$(zcat "$prefix/share/man/man1/corvella.1.gz")
for phrase in "CONVERT:TOPDB" "USEEXISTING:{path}" "Exit status: 0 when the output was written"; do
  grep -qF -- "$phrase" <<<"$man_text" || fail "the manual page lacks \"$phrase\""
done
"$prefix/bin/corvella" --version | grep -q '^corvella ' || fail "installed corvella --version"

# bin/corvella hands the window over to libexec/corvella/corvella-gui with its arguments
# (a stand-in window program that only says how it was started).
mkdir -p "$work/fake/bin" "$work/fake/libexec/corvella"
cp "$prefix/bin/corvella" "$work/fake/bin/"
printf '#!/bin/sh\necho "window program: $*"\n' >"$work/fake/libexec/corvella/corvella-gui"
chmod +x "$work/fake/libexec/corvella/corvella-gui"
started=$(QT_QPA_PLATFORM=offscreen "$work/fake/bin/corvella" "$work/a.pdb" 2>&1 || true)
[ "$started" = "window program: $work/a.pdb" ] || fail "bin/corvella did not start the window program: $started"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
# The menu entry is started through the session bus by its name, and keeps its Exec line
# for launchers without one; the bus finds the installed program through the service file.
grep -qx 'DBusActivatable=true' "$prefix/share/applications/$id.desktop" || fail "the menu entry is not D-Bus activatable"
grep -qx 'Exec=corvella %f' "$prefix/share/applications/$id.desktop" || fail "the menu entry lost its Exec line"
service=$prefix/share/dbus-1/services/$id.service
[ -s "$service" ] || fail "share/dbus-1/services/$id.service is not installed"
grep -qx "Name=$id" "$service" || fail "the D-Bus service file names another bus name"
service_exec=$(sed -n 's/^Exec=//p' "$service")
[ "$service_exec" = "$prefix/bin/corvella" ] && [ -x "$service_exec" ] || fail "the D-Bus service file starts \"$service_exec\""
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
# Its screenshots are the pictures of doc/, at their sizes; the menu entry names the window's
# class (tests/desktop checks it against the running window).
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
shots=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/<]*\)</image>.*|\3 \1 x \2|p' \
          "$prefix/share/metainfo/$id.metainfo.xml")
[ -n "$shots" ] || fail "the AppStream file has no screenshots"
while read -r picture size; do
  [ -f "$source_dir/doc/$picture" ] || { fail "the AppStream screenshot $picture is not in doc/"; continue; }
  file "$source_dir/doc/$picture" | grep -qF "$size" || fail "the AppStream screenshot $picture is not $size"
done <<<"$shots"
grep -qx 'StartupWMClass=Corvella Desktop' "$prefix/share/applications/$id.desktop" ||
  fail "the menu entry does not name the window class"

# The file type, as a desktop sees it with the prefix as the user's data folder.
update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
cp "$sample" "$work/Stock.PDB"
cp "$sample" "$work/stock.pdb"
printf 'Name,Price\nHammer,12\n' >"$work/notes.pdb"
query() {
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    XDG_DATA_HOME="$prefix/share" xdg-mime query filetype "$1"
}
for database in Stock.PDB stock.pdb; do
  type=$(query "$work/$database")
  [ "$type" = application/x-corvella-pdb ] || fail "$database is $type"
done
printf 'Name,Price\nHammer,12\n' >"$work/NOTES.PDB"
for text in notes.pdb NOTES.PDB; do
  type=$(query "$work/$text")
  [ "$type" != application/x-corvella-pdb ] || fail "the text file $text is $type"
done

[ "$failures" -eq 0 ] || exit 1
echo "installed tree checked"
