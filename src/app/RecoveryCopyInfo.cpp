/*
 * Turns the state of a working copy into lines of text and back. Each line begins with a keyword,
 * which Parse uses to choose the member to fill. Text leaves out values that are not known, and
 * Parse starts from the struct's defaults, so a missing line reads back as not known.
 * RecoveryStore writes this text beside a copy and parses it when it takes over orphans.
 */
#include "app/RecoveryCopyInfo.h"

#include <charconv>
#include <string_view>

#include "engine/FieldType.h"

namespace corvella {

namespace {

// A field's text may hold any byte, line ends included: it is written as hex digits.
std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  // The bytes must be unsigned: a negative char would give a negative index into kDigits.
  for (const unsigned char byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

std::optional<std::string> FromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t at = 0; at < text.size(); at += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
    // The end is checked too, because "4g" parses as 4 and stops early without an error.
    if (error != std::errc() || end != text.data() + at + 2) return std::nullopt;
    bytes += static_cast<char>(value);
  }
  return bytes;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Overflow, an empty text and trailing characters all give no value, so "12x" is refused rather
  // than read as 12.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The first word of a line and the rest after one space.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view line) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return {line, {}};
  return {line.substr(0, space), line.substr(space + 1)};
}

}  // namespace

std::string RecoveryCopyInfo::Text() const {
  std::string text;
  if (original) text += "original " + original->Text() + "\n";
  if (copy) {
    // The middle value is only a filler 0; Parse takes just the size and hash from this line.
    text += "copy " + FileFingerprint{copy->first, 0, copy->second}.Text() + "\n";
  }
  if (records >= 0) text += "records " + std::to_string(records) + "\n";
  text += "changes " + std::to_string(changes) + "\n";
  // Field lines must follow their editor line. A stored record 4 with "Hi" typed in slot 2 gives
  // "editor 4 stored", then "field 2 4869".
  for (const EditorTyping& editor : editors) {
    text +=
        "editor " + std::to_string(editor.recordIndex) + (editor.isNew ? " new\n" : " stored\n");
    for (const auto& [slot, value] : editor.fields) {
      text += "field " + std::to_string(slot) + " " + Hex(value) + "\n";
    }
  }
  return text;
}

RecoveryCopyInfo RecoveryCopyInfo::Parse(const std::string& text) {
  RecoveryCopyInfo info;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    // A last line without a line end needs its own case: npos + 1 wraps to 0, so the same text
    // would be parsed for ever.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const auto [word, value] = SplitWord(line);
    if (word == "original") {
      info.original = FileFingerprint::Parse(std::string(value));
    } else if (word == "copy") {
      if (auto print = FileFingerprint::Parse(std::string(value))) {
        info.copy.emplace(print->size, print->hash);
      }
    } else if (word == "records") {
      if (auto number = ParseNumber<int>(value); number && *number >= 0) info.records = *number;
    } else if (word == "changes") {
      if (auto number = ParseNumber<int>(value); number && *number >= 0) info.changes = *number;
    } else if (word == "editor") {
      const auto [key, kind] = SplitWord(value);
      const auto number = ParseNumber<std::uint32_t>(key);
      if (!number || (kind != "new" && kind != "stored")) continue;
      info.editors.push_back({*number, kind == "new", {}});
    } else if (word == "field" && !info.editors.empty()) {
      const auto [slotText, hex] = SplitWord(value);
      const auto slot = ParseNumber<int>(slotText);
      // Empty hex is valid and gives an empty value, so a field the user cleared is kept as a
      // change.
      auto bytes = FromHex(hex);
      if (!slot || *slot < 0 || *slot >= kFieldSlots || !bytes) continue;
      info.editors.back().fields.emplace_back(*slot, std::move(*bytes));
    }
  }
  return info;
}

}  // namespace corvella
