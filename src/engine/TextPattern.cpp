/*
 * Builds messages as trees of typed parts and turns them into UTF-8 on request. The factories only
 * store bytes and parts; nothing is converted until ToUtf8 walks the tree, treats each node by its
 * kind and hands the finished children of a pattern to Substitute. SetNumber rewrites digits in
 * place between two such walks.
 */
#include "engine/TextPattern.h"

#include <charconv>

#include "engine/Windows1252.h"

namespace corvella {

TextPattern::TextPattern(const char* english) : text_(english ? english : "") {}

TextPattern TextPattern::Fill(const char* pattern, std::initializer_list<TextPattern> parts) {
  TextPattern filled(pattern);
  filled.parts_.assign(parts.begin(), parts.end());
  return filled;
}

TextPattern TextPattern::Stored(std::string_view bytes) {
  return TextPattern(Kind::Stored, std::string(bytes));
}

TextPattern TextPattern::Path(std::string_view bytes) {
  return TextPattern(Kind::System, std::string(bytes));
}

TextPattern TextPattern::Number(long long number) {
  TextPattern part(Kind::Stored, std::string());
  part.SetNumber(0, number);
  return part;
}

TextPattern TextPattern::Paragraphs(std::initializer_list<TextPattern> paragraphs) {
  return Paragraphs(std::vector<TextPattern>(paragraphs));
}

TextPattern TextPattern::Paragraphs(std::vector<TextPattern> paragraphs) {
  TextPattern joined(Kind::Paragraphs, std::string());
  joined.parts_ = std::move(paragraphs);
  return joined;
}

// For a number alone the index is ignored; otherwise at() throws when there is no part of that
// index.
void TextPattern::SetNumber(std::size_t index, long long number) {
  // A number alone is its own text; in a pattern it is the part of that index.
  std::string& digits = kind_ == Kind::Stored && parts_.empty() ? text_ : parts_.at(index).text_;
  // The longest long long takes 20 characters with its sign, so to_chars cannot run out of room
  // and its error code is not needed.
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
  digits.assign(buffer, end);
}

std::string TextPattern::ToUtf8() const {
  switch (kind_) {
    case Kind::Stored:
      return Windows1252::ToUtf8(text_);
    case Kind::System:
      return text_;
    case Kind::Paragraphs: {
      std::string joined;
      for (const TextPattern& paragraph : parts_) {
        // Empty paragraphs at the front leave joined empty, so the text does not open with blank
        // lines.
        if (!joined.empty()) joined += "\n\n";
        joined += paragraph.ToUtf8();
      }
      return joined;
    }
    case Kind::English:
      break;
  }
  if (parts_.empty()) return text_;
  std::vector<std::string> shown;
  shown.reserve(parts_.size());
  for (const TextPattern& part : parts_) shown.push_back(part.ToUtf8());
  return Substitute(text_, shown);
}

std::string TextPattern::Substitute(std::string_view pattern,
                                    const std::vector<std::string>& parts) {
  std::string filled;
  filled.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
      // With two parts, "%2" gives index 1 and is replaced, while "%3" gives index 2 and is copied
      // as written.
      if (index < parts.size()) {
        filled += parts[index];
        ++i;
        continue;
      }
    }
    filled += pattern[i];
  }
  return filled;
}

}  // namespace corvella
