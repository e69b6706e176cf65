#pragma once
// J-Pilot, the Linux program that synchronises Palm OS handhelds, installs at its next
// synchronisation every file named in its install list: the text file "jpilot_to_install"
// in its folder ($JPILOT_HOME/.jpilot when JPILOT_HOME is set, else ~/.jpilot), one
// absolute file path per line.  This class finds that folder and adds files to the list
// (doc/jpilot_install_queue.md).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvella {

class JPilotInstallQueue {
 public:
  static constexpr const char* kUserName = "J-Pilot";
  static constexpr const char* kQueueFileName = "jpilot_to_install";

  enum class Result {
    kQueued,         // the path was added as the list's last line
    kAlreadyQueued,  // the list already held the path; the file is unchanged
    kLineBreak,      // the path holds a line feed or carriage return: refused
    kNoFile,         // there is no such file to install
    kWriteFailed,    // the list could not be read or replaced; it is as it was
  };

  // The J-Pilot folder when it exists as a folder, else "" (J-Pilot is not set up here).
  // Reads JPILOT_HOME and HOME on every call.
  static std::string ExistingFolder();

  // A queue in folder (which must exist).
  explicit JPilotInstallQueue(std::string folder);

  std::string QueueFile() const;

  // Adds fileName's absolute path as one line, unless a line already holds exactly that
  // path.  The list is rewritten through a temporary file beside it and a rename, so a
  // failure leaves it as it was.
  Result Add(const std::string& fileName) const;

  // The paths the list holds, in order (a line's trailing carriage return dropped, empty
  // lines left out); nullopt when the list exists but cannot be read.
  std::optional<std::vector<std::string>> Entries() const;

  // False when path cannot be one line of the list.
  static bool FitsOnOneLine(std::string_view path);

 private:
  // Larger lists are not J-Pilot's; they are left alone rather than read whole.
  static constexpr std::size_t kMaxQueueBytes = 4 << 20;

  std::optional<std::string> ReadQueue() const;

  std::string folder_;
};

}  // namespace corvella
