#!/bin/sh
# Writes the manual page corvella.1 from the text of "corvella --help", so that the two
# never differ: the "Usage:" lines become the synopsis, the rest the description (lines
# that start with blanks keep their layout, blank lines start paragraphs).
#   make-manpage.sh PROGRAM VERSION OUTPUT
set -eu
program=$1
version=$2
exec > "$3"
printf '.TH CORVELLA 1 "" "corvella %s" "User Commands"\n' "$version"
printf '.SH NAME\ncorvella \\- open, edit and convert Corvella handheld databases\n'
"$program" --help | awk '
  # troff reads a backslash as an escape and a line that starts with . or '"'"' as a request.
  function escape(line) {
    gsub(/\\/, "\\e", line)
    if (line ~ /^[.'"'"']/) line = "\\&" line
    return line
  }
  BEGIN { part = "synopsis"; print ".SH SYNOPSIS"; print ".nf" }
  part == "synopsis" && $0 == "" {
    part = "description"; print ".fi"; print ".SH DESCRIPTION"; filled = 1; next
  }
  part == "synopsis" { sub(/^Usage: /, "       "); sub(/^       /, ""); print escape($0); next }
  $0 == "" { if (!filled) print ".fi"; filled = 1; print ".PP"; next }
  /^ / { if (filled) print ".nf"; filled = 0; print escape($0); next }
  { if (!filled) print ".fi"; filled = 1; print escape($0) }
  END { if (!filled) print ".fi" }
'
