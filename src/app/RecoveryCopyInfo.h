#pragma once
// What a working copy records besides the database itself: what its original file was
// when the copy's changes began (so that recovery notices a file changed or replaced
// since), how many records the copy holds and how many changes it carries, and what each
// editor open on it had typed and not yet stored.
//
// Kept as lines of text beside the copy ("<name>.info"); a line that is not understood is
// passed over, so that a damaged file costs at most what it held.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/FileFingerprint.h"

namespace corvella {

struct RecoveryCopyInfo {
  // The typing of one editor: its record (where it lies in the copy; keys live only as
  // long as a program runs) or a new record, and the bytes of each field slot the typing
  // changed, in the editor's form.
  struct EditorTyping {
    std::uint32_t recordIndex = 0;  // unused for a new record
    bool isNew = false;
    std::vector<std::pair<int, std::string>> fields;
    bool operator==(const EditorTyping&) const = default;
  };

  std::optional<FileFingerprint> original;  // none: never saved, or not known
  // The size and hash of the copy as written (none: not known): a copy that differs did
  // not reach the disk whole.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> copy;
  int records = -1;  // -1: not known
  int changes = 0;
  std::vector<EditorTyping> editors;

  std::string Text() const;
  static RecoveryCopyInfo Parse(const std::string& text);

  bool operator==(const RecoveryCopyInfo&) const = default;
};

}  // namespace corvella
