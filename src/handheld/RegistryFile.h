#pragma once
// The registry kept as a text file, for systems without a registry: "registry.reg" in the
// settings folder, in the registry export form (see RegistryDocument).  A missing file is
// an empty registry.  Every read looks at the file as it is now, so that changes made by
// other programs are seen; every write rewrites the whole file through a temporary file
// in the same folder and a rename, keeping all other lines.  The parsed file is kept while
// the file's identity, size and times stay the same and it was last changed well before it
// was read, so that queries in a row do not read it again.

#include <filesystem>
#include <optional>
#include <string>

#include "handheld/Registry.h"
#include "handheld/RegistryDocument.h"

namespace corvella {

class RegistryFile final : public Registry {
 public:
  // Larger files are not read (and never overwritten).
  static constexpr std::uintmax_t kMaxFileSize = 16u * 1024u * 1024u;

  // "registry.reg" in the settings folder as it is named at construction.
  RegistryFile();
  explicit RegistryFile(std::filesystem::path file);

  const std::filesystem::path& FilePath() const { return file_; }

  bool KeyExists(const std::string& key) const override;
  std::optional<std::string> ReadString(const std::string& key,
                                        const std::string& name) const override;
  std::optional<std::uint32_t> ReadDword(const std::string& key,
                                         const std::string& name) const override;
  std::vector<std::string> ListSubkeys(const std::string& key) const override;
  bool WriteString(const std::string& key, const std::string& name,
                   const std::string& value) override;
  bool WriteDword(const std::string& key, const std::string& name, std::uint32_t value) override;

 private:
  // The file's text: empty when the file is missing, nothing when it exists but cannot be
  // read whole (then writing must not replace it).
  std::optional<std::string> ReadText() const;
  // The parsed file, reparsed only when its text changed since the last call.
  const RegistryDocument& Current() const;
  bool Store(const RegistryDocument& document);

  // What stat tells of the file; equal stamps of a settled file mean unchanged contents.
  struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp&) const = default;
  };
  FileStamp Stamp() const;

  std::filesystem::path file_;
  mutable std::string cachedText_;
  mutable RegistryDocument cached_;
  mutable FileStamp cachedStamp_;
  mutable bool cacheSettled_ = false;
};

}  // namespace corvella
