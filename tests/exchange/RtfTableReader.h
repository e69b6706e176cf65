#pragma once
// A small RTF reader for the document export tests: it reads a document back the way a
// word processor does, so that a test checks what a reader sees rather than the bytes
// the writer chose.  It follows the rules a writer most easily gets wrong: a control
// word ends at the first character that is neither a letter nor a digit, and a blank
// there belongs to the control word; \ucN sets how many characters after each \uN are
// the fallback for readers without Unicode, and any control word counts as one such
// character.  Only tables are collected; destinations (font table, pictures, \*) are
// skipped, a picture leaving "[picture]" in its cell.

#include <string>
#include <string_view>
#include <vector>

namespace corvella::test {

struct RtfTable {
  // Cell texts (bytes and \'hh read in Windows-1252), row by row; \line is "\n" and \tab
  // is "\t".  A row holds the cells that \cell ended before its \row; text not yet ended
  // by \cell goes on into the next cell.
  std::vector<std::vector<std::u32string>> rows;
};

// unicode false reads as a reader without Unicode: each \uN is dropped and its fallback
// characters are kept.
RtfTable ReadRtfTable(std::string_view rtf, bool unicode = true);

}  // namespace corvella::test
