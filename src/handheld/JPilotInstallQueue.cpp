/*
 * Finds the J-Pilot folder and keeps its install list by reading the whole text, changing it in
 * memory and writing it back whole. Add and Entries share ReadQueue and SplitLines, so both see
 * the same lines. Nothing is cached between calls: each one reads the list again, and the object
 * holds just the folder.
 */
#include "handheld/JPilotInstallQueue.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/AtomicFileWriter.h"
#include "handheld/HandheldPaths.h"
#include "handheld/ReadSmallFile.h"

namespace corvella {

namespace {

// An unset variable and one set to nothing both give "", which lets ExistingFolder fall back with
// a single test.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "a\r\n\nb" gives "a" and "b": the carriage return is dropped first, so a line holding nothing
  // else counts as empty too.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string JPilotInstallQueue::ExistingFolder() {
  std::string home = Environment("JPILOT_HOME");
  if (home.empty()) home = Environment("HOME");
  // Without a home there is no J-Pilot folder (never one relative to the working folder).
  if (home.empty()) return std::string();
  std::string folder =
      HandheldPaths::Join(HandheldPaths::WithoutTrailingSeparators(home), ".jpilot");
  std::error_code error;
  return std::filesystem::is_directory(folder, error) ? folder : std::string();
}

JPilotInstallQueue::JPilotInstallQueue(std::string folder) : folder_(std::move(folder)) {}

std::string JPilotInstallQueue::QueueFile() const {
  return HandheldPaths::Join(folder_, kQueueFileName);
}

bool JPilotInstallQueue::FitsOnOneLine(std::string_view path) {
  return path.find_first_of("\r\n") == std::string_view::npos;
}

std::optional<std::string> JPilotInstallQueue::ReadQueue() const {
  return ReadSmallFile(QueueFile(), kMaxQueueBytes);
}

std::optional<std::vector<std::string>> JPilotInstallQueue::Entries() const {
  auto text = ReadQueue();
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

JPilotInstallQueue::Result JPilotInstallQueue::Add(const std::string& fileName) const {
  // One path per line: a name holding a line break would become two entries.
  if (!FitsOnOneLine(fileName)) return Result::kLineBreak;
  if (!HandheldPaths::FileExists(fileName)) return Result::kNoFile;
  std::error_code error;
  // The list is read by another program with its own working folder, so a relative name would not
  // lead it to the file.
  const std::string path = std::filesystem::absolute(fileName, error).string();
  if (error) return Result::kNoFile;

  auto text = ReadQueue();
  // Going on after a failed read would replace the list with this one entry. A missing list reads
  // as empty text instead, so the first Add creates it.
  if (!text) return Result::kWriteFailed;
  // Exact text: J-Pilot runs where names differing only in letter case are other files.
  for (const auto& line : SplitLines(*text))
    if (line == path) return Result::kAlreadyQueued;

  // Without this a list ending in "/a.pdb" with no line feed would run on into the new path and
  // spoil both entries.
  if (!text->empty() && text->back() != '\n') *text += '\n';
  *text += path;
  *text += '\n';
  AtomicFileWriter writer(QueueFile());
  bool written = writer.Open() &&
                 writer.Write(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()) &&
                 writer.Commit();
  return written ? Result::kQueued : Result::kWriteFailed;
}

}  // namespace corvella
