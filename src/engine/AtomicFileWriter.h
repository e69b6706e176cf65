#pragma once
// Writes a file so that the old file survives any failure: the bytes go to a temporary
// file in the same folder ("<name>.tmp-XXXXXX"), which replaces the target only after every
// write, the flush and the close succeeded.  Anything that fails removes the temporary file
// and leaves the target as it was.  A target that is a symbolic link stays one: the file it
// leads to is the one written (its folder holds the temporary file).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/PdbWriter.h"

namespace corvella {

class AtomicFileWriter final : public ByteSink {
 public:
  // With syncToDisk the new bytes reach the disk before the rename, so that a crash right
  // after a save cannot leave an empty file in place of the old one.  Files that can be
  // made again (exports) skip that wait.
  explicit AtomicFileWriter(std::string targetPath, bool syncToDisk = true);
  // A file of the program's own, in a folder private to the user: readable by the user
  // alone (0600), and a link in its place is replaced by the file, never followed.
  static AtomicFileWriter PrivateFile(std::string targetPath);
  ~AtomicFileWriter() override;  // abandons an uncommitted file
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  AtomicFileWriter(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter& operator=(AtomicFileWriter&&) = delete;

  // Creates the temporary file; false when it cannot be created.
  bool Open();
  bool Write(const std::uint8_t* data, std::size_t size) override;
  // Flushes, syncs, closes and renames over the target; false (target untouched) on any
  // error, including an earlier failed Write.
  bool Commit();
  // Removes the temporary file.
  void Abandon();
  // Why the last Open, Write or Commit failed, in the system's words ("" when none did).
  std::string FailureReason() const;

  const std::string& TempPath() const { return tempPath_; }

  // The file a write to path replaces: the end of its chain of symbolic links, or path
  // itself.  For writers that rename a file of their own into place.
  static std::string ReplacedFile(const std::string& path);

 private:
  static constexpr int kMaxLinkHops = 40;

  bool Flush();  // writes the buffered bytes
  bool Fail(int errorNumber);  // keeps the first reason; false

  std::string targetPath_;
  std::string replacedPath_;  // targetPath_ with its links followed
  std::string tempPath_;
  bool syncToDisk_;
  bool private_ = false;
  int fd_ = -1;
  std::vector<std::uint8_t> buffer_;
  bool failed_ = false;
  int errorNumber_ = 0;       // errno of the first failure
  std::size_t fileSize_ = 0;  // bytes written to the temporary file so far
};

}  // namespace corvella
