/*
 * Serves registry queries and writes from one text file. Queries go through Current(), which
 * compares a fresh stat stamp with the cached one and parses again only when the text itself
 * differs. Writes pass the cache by: they read the file anew, change one value in their own parsed
 * document and give it to Store(), which replaces the file and then refreshes the cache.
 */
#include "handheld/RegistryFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <system_error>

#include "engine/AtomicFileWriter.h"
#include "handheld/ReadSmallFile.h"
#include "handheld/SettingsFolder.h"

namespace corvella {

RegistryFile::RegistryFile() : RegistryFile(SettingsFolder::File("registry.reg")) {}

// cachedText_ starts empty and cached_ is the parse of empty text, so the pair agrees before the
// first read.
RegistryFile::RegistryFile(std::filesystem::path file)
    : file_(std::move(file)), cached_(RegistryDocument::Parse("")) {}

std::optional<std::string> RegistryFile::ReadText() const {
  return ReadSmallFile(file_, kMaxFileSize);
}

RegistryFile::FileStamp RegistryFile::Stamp() const {
  FileStamp stamp;
  struct stat info {};
  // A failed stat leaves the default stamp, so two looks at a missing file compare equal.
  if (::stat(file_.c_str(), &info) != 0) return stamp;
  stamp.exists = true;
  stamp.device = static_cast<std::uint64_t>(info.st_dev);
  stamp.inode = static_cast<std::uint64_t>(info.st_ino);
  stamp.size = static_cast<std::uint64_t>(info.st_size);
  stamp.modifiedNs = std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
  stamp.changedNs = std::int64_t{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec;
  return stamp;
}

const RegistryDocument& RegistryFile::Current() const {
  // Taken before the read: if the file changes in between, the older stamp is kept and the next
  // call sees a difference.
  FileStamp stamp = Stamp();
  if (cacheSettled_ && stamp == cachedStamp_) return cached_;
  auto readAt = std::chrono::system_clock::now();
  // For queries an unreadable file counts as empty, while the write methods refuse it.
  std::string text = ReadText().value_or(std::string());
  if (text != cachedText_) {
    cached_ = RegistryDocument::Parse(text);
    cachedText_ = std::move(text);
  }
  // A change within the file system's time resolution of the read could leave the stamp
  // as it was, so the stamp is trusted only for a file last changed well before the read.
  std::int64_t readNs =
      std::chrono::duration_cast<std::chrono::nanoseconds>(readAt.time_since_epoch()).count();
  // Two seconds. A file changed at 10.0 s and read at 11.5 s stays unsettled and is read again by
  // the next query; read at 12.5 s it is settled. A missing file has zero times and so settles at
  // once.
  constexpr std::int64_t kSettledNs = 2'000'000'000;
  cachedStamp_ = stamp;
  // The later of the two times counts, because a program can set the modification time back but
  // the change time still moves.
  cacheSettled_ = readNs - std::max(stamp.modifiedNs, stamp.changedNs) > kSettledNs;
  return cached_;
}

bool RegistryFile::KeyExists(const std::string& key) const {
  return Current().HasKey(key);
}

std::optional<std::string> RegistryFile::ReadString(const std::string& key,
                                                    const std::string& name) const {
  auto value = Current().FindValue(key, name);
  if (!value || value->kind != RegistryValue::Kind::String) return std::nullopt;
  return value->text;
}

std::optional<std::uint32_t> RegistryFile::ReadDword(const std::string& key,
                                                     const std::string& name) const {
  auto value = Current().FindValue(key, name);
  if (!value || value->kind != RegistryValue::Kind::Dword) return std::nullopt;
  return value->number;
}

std::vector<std::string> RegistryFile::ListSubkeys(const std::string& key) const {
  return Current().Subkeys(key);
}

bool RegistryFile::WriteString(const std::string& key, const std::string& name,
                               const std::string& value) {
  auto text = ReadText();
  // A missing file gives empty text and goes on, so the first write creates it.
  if (!text) return false;
  auto document = RegistryDocument::Parse(*text);
  return document.SetString(key, name, value) && Store(document);
}

bool RegistryFile::WriteDword(const std::string& key, const std::string& name,
                              std::uint32_t value) {
  auto text = ReadText();
  if (!text) return false;
  auto document = RegistryDocument::Parse(*text);
  return document.SetDword(key, name, value) && Store(document);
}

bool RegistryFile::Store(const RegistryDocument& document) {
  std::error_code error;
  auto folder = file_.parent_path();
  // A bare file name has no parent path, and creating an empty path would report an error.
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) return false;
  std::string text = document.Render();
  AtomicFileWriter writer(file_.string());
  if (!writer.Open() ||
      !writer.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()) ||
      !writer.Commit())
    return false;
  // Reached only after the commit, so a failed write leaves the cache as it was.
  cachedText_ = std::move(text);
  cached_ = document;
  // cachedStamp_ still describes the replaced file, so the next query must read again; it finds
  // equal text and skips the parse.
  cacheSettled_ = false;
  return true;
}

}  // namespace corvella
