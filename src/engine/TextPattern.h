#pragma once
// A text a person sees, kept as its parts until the moment it is shown.  An English pattern
// marked with CORVELLA_TEXT has its variable parts written %1 .. %9, as in
//   TextPattern::Fill(CORVELLA_TEXT("Core", "File %1 already exists."), {TextPattern::Path(p)})
// and travels with its parts through UserPrompts and the status panels: the window looks the
// pattern up in its translations and puts the same parts into the translated pattern, the
// command line shows the English.  Nothing parses a finished text back into its parts.
//
// Every part says what its bytes are, so that each is shown by its own rule: a stored text
// (Windows-1252, as the databases hold it), a file path or a text from the operating system
// (the system's bytes, never taken for stored text), a number, or an English text of its own
// that is translated by itself.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace corvella {

class TextPattern {
 public:
  enum class Kind {
    English,     // a marked English text or pattern, translated where it is shown
    Stored,      // Windows-1252 bytes, shown as they are
    System,      // a path or system text: the operating system's bytes
    Paragraphs,  // the parts, each a paragraph of its own
  };

  // A fixed English text, translated as a whole; "" shows nothing.  Implicit, so that a
  // marked literal is a message as it stands.
  TextPattern(const char* english = "");  // NOLINT(google-explicit-constructor)

  // pattern with %N standing for parts[N-1]; a %N without a part stays as it is written.
  static TextPattern Fill(const char* pattern, std::initializer_list<TextPattern> parts);
  static TextPattern Stored(std::string_view bytes);
  // A file path or another text of the system (an error description): its bytes.
  static TextPattern Path(std::string_view bytes);
  static TextPattern Number(long long number);
  // The texts one after the other, an empty line between two.
  static TextPattern Paragraphs(std::initializer_list<TextPattern> paragraphs);
  static TextPattern Paragraphs(std::vector<TextPattern> paragraphs);

  Kind GetKind() const { return kind_; }
  // The English pattern, or the bytes of a stored or system text.
  const std::string& Text() const { return text_; }
  const std::vector<TextPattern>& Parts() const { return parts_; }
  bool IsEmpty() const { return text_.empty() && parts_.empty(); }

  // For a text rebuilt once per record, reusing the room it had: part index becomes number;
  // a stored or system text's bytes become bytes; Part gives a part to change in place.
  void SetNumber(std::size_t index, long long number);
  void SetBytes(std::string_view bytes) { text_.assign(bytes); }
  TextPattern& Part(std::size_t index) { return parts_.at(index); }

  // The English text as UTF-8: stored texts converted from Windows-1252, the system's bytes
  // as they are.  What the command line shows.
  std::string ToUtf8() const;

  // pattern (UTF-8) with each %N replaced by parts[N-1], in one pass: a part that itself
  // holds "%2" stays as it is.
  static std::string Substitute(std::string_view pattern, const std::vector<std::string>& parts);

  friend bool operator==(const TextPattern&, const TextPattern&) = default;

 private:
  TextPattern(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

  Kind kind_ = Kind::English;
  std::string text_;
  std::vector<TextPattern> parts_;
};

}  // namespace corvella
