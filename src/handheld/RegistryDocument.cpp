/*
 * Keeps a registry text as its list of lines and edits those lines in place, so comments, foreign
 * keys and data it cannot read survive a round trip. Parse splits the text and Index derives the
 * sections, their values and the set of existing keys from the lines; the lookups use only that
 * index. SetString and SetDword prepare the data text for SetData, which changes the lines and
 * runs Index again, since line positions may have moved. Render joins the lines with one line
 * ending throughout.
 */
#include "handheld/RegistryDocument.h"

#include <cstdio>
#include <utility>

#include "engine/CaseInsensitive.h"

namespace corvella {

namespace {

constexpr std::string_view kHive = "HKEY_CURRENT_USER";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool StartsWithFolded(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         CaseInsensitive::Equal(text.substr(0, prefix.size()), prefix);
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string_view StripBackslashes(std::string_view key) {
  while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
  while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
  return key;
}

// Blanks after the backslash are ignored, so they do not break a continuation.
bool EndsWithBackslash(std::string_view line) {
  line = TrimRight(line);
  return !line.empty() && line.back() == '\\';
}

// A line starting with a bracket, a quote or "@" fails here, as does a blank one, so hex data ends
// before the next key or value.
bool IsHexContinuation(std::string_view line) {
  line = TrimLeft(TrimRight(line));
  if (line.empty()) return false;
  for (char c : line) {
    bool allowed = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ||
                   c == ',' || c == ' ' || c == '\t' || c == '\\';
    if (!allowed) return false;
  }
  return true;
}

// Gives the form used for lookups: "\Software\Palm\" and "software\palm" both become
// "software\palm".
std::string FoldKey(std::string_view key) {
  return CaseInsensitive::Lower(StripBackslashes(key));
}

// Reads a quoted text starting at text[pos] == '"'; a backslash takes the next byte as it
// is.  Leaves pos after the closing quote; false when there is none.
bool ReadQuoted(std::string_view text, std::size_t& pos, std::string& out) {
  // On failure out may already hold part of the text, so the caller has to discard it.
  if (pos >= text.size() || text[pos] != '"') return false;
  ++pos;
  while (pos < text.size()) {
    char c = text[pos++];
    if (c == '"') return true;
    if (c == '\\') {
      if (pos >= text.size()) return false;
      c = text[pos++];
    }
    out.push_back(c);
  }
  return false;
}

// The reverse of ReadQuoted: C:\Palm is written as "C:\\Palm" and reads back as C:\Palm. Line
// breaks are not escaped, so texts must pass FitsOnOneLine first.
std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') quoted.push_back('\\');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

bool FitsOnOneLine(std::string_view text) {
  // The explicit length 3 is needed to include the zero byte, where a plain literal would end.
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// "dword:" followed by one to eight hexadecimal digits.
std::optional<std::uint32_t> ParseDword(std::string_view data) {
  // The caller has matched the six characters of "dword:", so substr cannot go past the end. Eight
  // digits at most keep the number within 32 bits.
  data = TrimRight(data.substr(6));
  if (data.empty() || data.size() > 8) return std::nullopt;
  std::uint32_t number = 0;
  for (char c : data) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return std::nullopt;
    // "1f" gives 1 and then 1 * 16 + 15 = 31.
    number = number * 16 + static_cast<std::uint32_t>(digit);
  }
  return number;
}

// The data after "=": a quoted string, a DWORD, "-" for a deleted value, or anything else
// (hex forms), kept but not read.
std::optional<RegistryValue> ParseData(std::string_view data) {
  RegistryValue value;
  data = TrimLeft(data);
  // A deleted value gives nothing, yet Index still records its line, so a later "-" hides an
  // earlier value of that name.
  if (TrimRight(data) == "-") return std::nullopt;
  if (!data.empty() && data.front() == '"') {
    std::size_t pos = 0;
    if (ReadQuoted(data, pos, value.text))
      value.kind = RegistryValue::Kind::String;
    else
      value.text.clear();
  } else if (StartsWithFolded(data, "dword:")) {
    // A malformed number leaves the kind at its default, as with other unread data; the line
    // itself stays in the document.
    if (auto number = ParseDword(data)) {
      value.kind = RegistryValue::Kind::Dword;
      value.number = *number;
    }
  }
  return value;
}

}  // namespace

RegistryDocument RegistryDocument::Parse(std::string_view text) {
  RegistryDocument document;
  // The mark is taken off so that the first line parses normally, and remembered so that Render
  // can put it back.
  if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
    document.byteOrderMark_ = true;
    text.remove_prefix(kUtf8Mark.size());
  }
  // The first line break decides the ending for the whole document; mixed endings come out
  // uniform.
  std::size_t firstBreak = text.find('\n');
  if (firstBreak != std::string_view::npos && firstBreak > 0 && text[firstBreak - 1] == '\r')
    document.lineEnd_ = "\r\n";
  std::size_t start = 0;
  // A final line without a line feed is kept, and a text ending in one gets no extra empty line.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    document.lines_.emplace_back(line);
    start = end + 1;
  }
  document.Index();
  return document;
}

void RegistryDocument::Index() {
  // Index runs again after each change, so what the last run found has to go first.
  sections_.clear();
  sectionsByKey_.clear();
  existingKeys_.clear();
  Section* current = nullptr;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string_view line = TrimLeft(lines_[i]);
    if (!line.empty() && line.front() == '[') {
      // Cleared before the header is checked, so values under a header that is not accepted are
      // not credited to the section above.
      current = nullptr;
      // The last bracket closes the header, so a key name may itself contain "]".
      std::size_t close = line.rfind(']');
      if (close == std::string_view::npos) continue;
      std::string_view path = line.substr(1, close - 1);
      // "[-...]" deletes a key; other hives are not ours.
      if (!StartsWithFolded(path, kHive)) continue;
      std::string_view rest = path.substr(kHive.size());
      // Only the hive alone or the hive and a backslash will do; a longer name that merely begins
      // with the hive's is passed over.
      if (!rest.empty() && rest.front() != '\\') continue;
      Section section;
      section.key = std::string(StripBackslashes(rest));
      section.foldedKey = CaseInsensitive::Lower(section.key);
      section.headerLine = i;
      sections_.push_back(std::move(section));
      // Taken afresh after each push_back, which can move the sections and leave an older pointer
      // dangling.
      current = &sections_.back();
      continue;
    }
    if (current == nullptr || line.empty() || (line.front() != '"' && line.front() != '@'))
      continue;
    ValueLines entry;
    std::string name;
    std::size_t pos = 0;
    if (line.front() == '@') {
      // "@" names the key's default value, held under the empty name; SetData writes an empty name
      // back as "@".
      pos = 1;
    } else if (!ReadQuoted(line, pos, name)) {
      continue;
    }
    std::string_view afterName = TrimLeft(line.substr(pos));
    if (afterName.empty() || afterName.front() != '=') continue;
    std::string_view data = TrimLeft(afterName.substr(1));
    entry.foldedName = CaseInsensitive::Lower(name);
    // The range from first to last covers every line the value takes up, which SetData needs to
    // replace it whole.
    entry.first = entry.last = i;
    // Hex data goes on over the following lines while a line ends with a backslash and
    // the next line holds only hex digits, so that no key or value line is swallowed.
    if (StartsWithFolded(data, "hex")) {
      while (entry.last + 1 < lines_.size() && EndsWithBackslash(lines_[entry.last]) &&
             IsHexContinuation(lines_[entry.last + 1]))
        ++entry.last;
      i = entry.last;
    }
    entry.value = ParseData(data);
    current->values.push_back(std::move(entry));
  }
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const std::string& key = sections_[s].foldedKey;
    // One key may have several sections; their indexes are kept in document order, so that later
    // ones can override earlier ones.
    sectionsByKey_[key].push_back(s);
    // A key exists as soon as any key below it does.
    for (std::size_t end = key.size(); end != std::string::npos && end > 0;
         end = key.rfind('\\', end - 1)) {
      // "software\palm\core" adds itself, then "software\palm", then "software". If a key is
      // already present its parents are too, so the walk can stop.
      if (!existingKeys_.insert(key.substr(0, end)).second) break;
    }
  }
}

std::string RegistryDocument::Render() const {
  std::string text;
  if (byteOrderMark_) text.append(kUtf8Mark);
  for (const auto& line : lines_) {
    text += line;
    text += lineEnd_;
  }
  return text;
}

bool RegistryDocument::HasKey(std::string_view key) const {
  std::string folded = FoldKey(key);
  return folded.empty() || existingKeys_.count(folded) > 0;  // "" is the hive itself
}

std::optional<RegistryValue> RegistryDocument::FindValue(std::string_view key,
                                                         std::string_view name) const {
  std::string foldedKey = FoldKey(key);
  std::string foldedName = CaseInsensitive::Lower(name);
  const ValueLines* found = nullptr;
  auto sections = sectionsByKey_.find(foldedKey);
  if (sections == sectionsByKey_.end()) return std::nullopt;
  // There is no early exit: the last matching line wins, even across repeated sections of the key.
  for (std::size_t index : sections->second) {
    for (const auto& entry : sections_[index].values)
      if (entry.foldedName == foldedName) found = &entry;
  }
  if (found == nullptr) return std::nullopt;
  return found->value;
}

std::vector<std::string> RegistryDocument::Subkeys(std::string_view key) const {
  std::string folded = FoldKey(key);
  // Where the child's name starts: for "software" it is 9, so "software\palm\core" yields the four
  // characters "palm".
  std::size_t skip = folded.empty() ? 0 : folded.size() + 1;
  std::vector<std::string> names;
  std::vector<std::string> foldedNames;
  for (const auto& section : sections_) {
    const std::string& k = section.foldedKey;
    // Drops the key itself and shorter ones, and makes the index k[folded.size()] below valid. The
    // backslash test there keeps "software2\x" out of the children of "software".
    if (k.size() <= skip) continue;
    if (!folded.empty() && (k.compare(0, folded.size(), folded) != 0 || k[folded.size()] != '\\'))
      continue;
    std::size_t end = k.find('\\', skip);
    if (end == std::string::npos) end = k.size();
    std::string child = k.substr(skip, end - skip);
    if (child.empty()) continue;
    bool known = false;
    // Several sections can lie below one child, which is listed once, in the spelling and place of
    // its first appearance.
    for (const auto& seen : foldedNames) known = known || seen == child;
    if (known) continue;
    foldedNames.push_back(child);
    // Positions found in the folded key are applied to the original spelling, which relies on
    // Lower keeping the length.
    names.push_back(section.key.substr(skip, end - skip));
  }
  return names;
}

bool RegistryDocument::SetString(std::string_view key, std::string_view name,
                                 std::string_view value) {
  // SetData checks the key and name but not the data, so the value has to be checked here.
  if (!FitsOnOneLine(value)) return false;
  return SetData(key, name, Quote(value));
}

bool RegistryDocument::SetDword(std::string_view key, std::string_view name, std::uint32_t value) {
  char data[16];
  // 31 becomes "dword:0000001f"; the 14 characters and the closing zero fit the 16 bytes.
  std::snprintf(data, sizeof data, "dword:%08x", static_cast<unsigned>(value));
  return SetData(key, name, data);
}

bool RegistryDocument::SetData(std::string_view key, std::string_view name,
                               const std::string& data) {
  // Checked before any line is changed, so a refusal leaves the document as it was.
  if (!FitsOnOneLine(key) || !FitsOnOneLine(name)) return false;
  std::string valueLine = (name.empty() ? std::string("@") : Quote(name)) + "=" + data;
  std::string foldedKey = FoldKey(key);
  std::string foldedName = CaseInsensitive::Lower(name);

  // Both pointers lead into the index and stay valid only until Index runs at the end.
  const ValueLines* existing = nullptr;
  const Section* lastSection = nullptr;
  if (auto sections = sectionsByKey_.find(foldedKey); sections != sectionsByKey_.end()) {
    for (std::size_t index : sections->second) {
      lastSection = &sections_[index];
      for (const auto& entry : lastSection->values)
        if (entry.foldedName == foldedName) existing = &entry;
    }
  }

  if (existing != nullptr) {
    // The last line naming the value is the one that counts; replace it in place.
    auto first = lines_.begin() + static_cast<std::ptrdiff_t>(existing->first);
    lines_.erase(first + 1,
                 first + static_cast<std::ptrdiff_t>(existing->last - existing->first) + 1);
    lines_[existing->first] = valueLine;
  } else if (lastSection != nullptr) {
    // The new line follows the last value's final line, or the header if there is none, so blank
    // lines before the next section stay where they are.
    std::size_t after =
        lastSection->values.empty() ? lastSection->headerLine : lastSection->values.back().last;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after) + 1, valueLine);
  } else {
    if (lines_.empty()) lines_.emplace_back(kHeaderLine);
    // Puts an empty line before the new section unless the document already ends with a blank one.
    if (!TrimRight(lines_.back()).empty()) lines_.emplace_back();
    // Uses the caller's spelling rather than the folded key, so the file keeps its letter case.
    std::string_view bare = StripBackslashes(key);
    lines_.push_back("[" + std::string(kHive) + (bare.empty() ? "" : "\\") + std::string(bare) +
                     "]");
    lines_.push_back(valueLine);
  }
  Index();
  return true;
}

}  // namespace corvella
