#pragma once
// The output file of a text export: text is collected in a buffer and written in large
// pieces to a temporary file beside the target, which replaces the target only when every
// byte was written.  A failed export therefore leaves no half-written file and an
// existing file of that name untouched.  Like a database save it reaches the disk before
// the rename, and the rename after it: an export that succeeded survives a power cut.

#include <string>
#include <string_view>

#include "engine/AtomicFileWriter.h"

namespace corvella {

class ExportFileWriter {
 public:
  explicit ExportFileWriter(std::string path) : file_(std::move(path)) {}

  // False when the file cannot be created.
  bool Open() { return file_.Open(); }
  // The buffer to append to; call FlushIfFull between records.
  std::string& Buffer() { return buffer_; }
  void Append(std::string_view text) { buffer_.append(text); }
  void FlushIfFull() {
    if (buffer_.size() >= kFlushSize) Flush();
  }
  // Why the last Open, write or Commit failed, in the system's words ("" when none did).
  std::string FailureReason() const { return file_.FailureReason(); }
  // Writes the rest and puts the file in place; false (nothing in place) on any failure.
  bool Commit() {
    Flush();
    return !failed_ && file_.Commit();
  }

 private:
  static constexpr std::size_t kFlushSize = 1 << 20;

  void Flush() {
    if (!buffer_.empty() &&
        !file_.Write(reinterpret_cast<const std::uint8_t*>(buffer_.data()), buffer_.size())) {
      failed_ = true;
    }
    buffer_.clear();
  }

  AtomicFileWriter file_;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace corvella
