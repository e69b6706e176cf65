#pragma once
// One registry export text in the "Windows Registry Editor Version 5.00" form, held as its
// lines so that setting a value rewrites that one line and keeps every other key, value,
// comment and blank line as it was.  Only sections of HKEY_CURRENT_USER count as keys;
// the layout is described in doc/registry_file_format.md.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corvella {

struct RegistryValue {
  enum class Kind { String, Dword, Other };
  Kind kind = Kind::Other;
  std::string text;          // Kind::String
  std::uint32_t number = 0;  // Kind::Dword
};

class RegistryDocument {
 public:
  static constexpr std::string_view kHeaderLine = "Windows Registry Editor Version 5.00";

  // Reads any bytes; lines that are not understood are kept and otherwise ignored.
  static RegistryDocument Parse(std::string_view text);

  // The whole text, every line ended with the line end the parsed text used (LF when new).
  std::string Render() const;

  // Key paths are relative to HKEY_CURRENT_USER, parts joined by "\", a leading "\" allowed.
  bool HasKey(std::string_view key) const;
  // The value as the last line naming it says; nothing when absent or deleted ("name"=-).
  std::optional<RegistryValue> FindValue(std::string_view key, std::string_view name) const;
  // Names of the keys directly below key, in the order they first appear.
  std::vector<std::string> Subkeys(std::string_view key) const;

  // Set a value, adding the key's section at the end when missing.  False, with nothing
  // changed, when the key, name or text holds a line break or NUL (it would split the line).
  bool SetString(std::string_view key, std::string_view name, std::string_view value);
  bool SetDword(std::string_view key, std::string_view name, std::uint32_t value);

 private:
  struct ValueLines {
    std::string foldedName;
    std::size_t first = 0;  // first and last line of the value (hex data may continue)
    std::size_t last = 0;
    std::optional<RegistryValue> value;  // nothing for a deletion
  };
  struct Section {
    std::string key;        // as written, without the hive and outer backslashes
    std::string foldedKey;  // lower case, for matching
    std::size_t headerLine = 0;
    std::vector<ValueLines> values;
  };

  void Index();
  bool SetData(std::string_view key, std::string_view name, const std::string& data);

  std::vector<std::string> lines_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::vector<std::size_t>> sectionsByKey_;  // folded key
  std::unordered_set<std::string> existingKeys_;  // folded keys and all their parents
  std::string lineEnd_ = "\n";
  bool byteOrderMark_ = false;
};

}  // namespace corvella
