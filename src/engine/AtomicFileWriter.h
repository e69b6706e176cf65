#pragma once
// Writes a file so that the old file survives any failure.  A regular file (or a new one)
// is written to a temporary file in the same folder, which replaces the target only after
// every write, the sync and the close succeeded; anything that fails removes the temporary
// file and leaves the target as it was.  The replaced file keeps its owner (where the
// system allows it) and its mode; a file the user may not write is not replaced.  A target
// that is a symbolic link stays one: the file it leads to is the one written (its folder
// holds the temporary file).  A device or a named pipe is written straight into, as cp
// would (a save to /dev/stdout streams); a folder, a socket or a loop of links is refused.
//
// Temporary names are short (".cvtmp-<process>-<target>-<random>", under 40 bytes), so
// that a target of the longest name the system allows can be saved.  The writing process
// holds a lock on its temporary file; the temporary files a killed save left of the same
// target (their process gone, their lock free) are removed by the next save.

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PdbWriter.h"

namespace corvella {

class AtomicFileWriter final : public ByteSink {
 public:
  // Reasons besides the system's error numbers (which are all positive).
  static constexpr int kNotAFile = -1;  // a socket in the target's place

  // With syncToDisk the new bytes reach the disk before the rename, and the rename itself
  // after it, so that a save or an export that succeeded survives a power cut.  Only the
  // many small files written in a row beside an export (its pictures) skip that wait.
  explicit AtomicFileWriter(std::string targetPath, bool syncToDisk = true);
  // A file of the program's own, in a folder private to the user: readable by the user
  // alone (0600), and whatever has its name (a link too) is replaced by the file, never
  // followed or written into.
  static AtomicFileWriter PrivateFile(std::string targetPath);
  ~AtomicFileWriter() override;  // abandons an uncommitted file
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  AtomicFileWriter(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter& operator=(AtomicFileWriter&&) = delete;

  // For one of many files written into one folder in a row (the pictures of an export):
  // Open does not search the folder for what killed saves of the file left.
  void SkipLeftoverSearch() { searchLeftovers_ = false; }
  // Creates the temporary file (or opens the device or pipe); false when it cannot.
  bool Open();
  bool Write(const std::uint8_t* data, std::size_t size) override;
  bool Write(std::string_view text) {
    return Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }
  // Flushes, syncs, closes and renames over the target (syncing its folder); false (target
  // untouched) on any error, including an earlier failed Write.
  bool Commit();
  // Removes the temporary file.
  void Abandon();
  // Why the last Open, Write or Commit failed, in the system's words ("" when none did).
  std::string FailureReason() const;

  // The file a write to path replaces: the end of its chain of symbolic links, or path
  // itself.
  static std::string ReplacedFile(const std::string& path);
  // Whether a file name is one of the temporary names of this writer.
  static bool IsTemporaryName(std::string_view fileName);
  // Removes from folder every temporary file whose save was killed (its process gone, its
  // lock free), whatever file it was for.
  static void RemoveAbandonedFiles(const std::string& folder);

 private:
  static constexpr int kMaxLinkHops = 40;

  bool OpenReplacement(const struct stat* existing);  // the temporary file in the folder
  bool OpenDirect();                                  // the device or pipe itself
  // Removes from the folder of folderFd the abandoned temporary files for the target
  // tagged tag (every target when tag is empty).
  static void RemoveAbandoned(int folderFd, std::string_view tag);
  bool Flush();                // writes the buffered bytes
  bool Fail(int errorNumber);  // keeps the first reason; false
  // Writes data to the file as it is, after what the buffer held.
  bool WriteOut(const std::uint8_t* data, std::size_t size);
  void CloseFolder();

  std::string targetPath_;
  std::string replacedPath_;  // targetPath_ with its links followed
  std::string targetName_;    // the replaced file's name in its folder
  std::string tempName_;      // the temporary file's name in that folder, "" when none
  bool syncToDisk_;
  bool private_ = false;
  bool searchLeftovers_ = true;
  bool direct_ = false;      // written straight into a device or pipe
  bool syncDirect_ = false;  // a block device: synced like a file
  int fd_ = -1;
  int folderFd_ = -1;  // the folder of the replaced file
  std::vector<std::uint8_t> buffer_;
  bool failed_ = false;
  int errorNumber_ = 0;       // the first failure: errno or kNotAFile
  std::size_t fileSize_ = 0;  // bytes written so far
};

}  // namespace corvella
