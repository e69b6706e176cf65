#pragma once
// The comma separated dialect that export writes and import reads back: one separator
// character (a comma unless the preferences say otherwise), CR LF line ends, and values
// quoted when they must be or when the caller forces it.

#include <array>
#include <string>
#include <string_view>

namespace corvella {

inline constexpr char kDefaultCsvSeparator = ',';

// The separator for a stored preference text: its first character, a comma when empty.
char CsvSeparatorFrom(std::string_view storedSetting);

// Writes values in the dialect of one separator.  Made once per export: it keeps a table
// of the bytes that make a value need quotes, so that a value is looked at once.
class CsvValueWriter {
 public:
  explicit CsvValueWriter(char separator);

  char Separator() const { return separator_; }
  // True when the value holds a double quote, the separator, a CR or an LF.
  bool NeedsQuotes(std::string_view value) const;
  // Appends the text written for one value: quoted when forced or needed, every double
  // quote inside quotes doubled, each LF as CR LF (a CR already present is kept).  An
  // empty forced value becomes two double quotes.
  void Append(std::string& out, std::string_view value, bool forceQuotes) const;
  // The same for a value whose need of quotes is already known.
  void AppendKnown(std::string& out, std::string_view value, bool quoted) const;
  // Writes that text at w, which has room for 2 * value.size() + 2 bytes; returns the end.
  static char* Put(char* w, std::string_view value, bool quoted);
  // The same where w has kSlack bytes of room more and readable bytes from value.data() on
  // may be read: a short bare value is copied sixteen bytes at once.
  static constexpr std::size_t kSlack = 16;
  static char* PutFast(char* w, std::string_view value, bool quoted, std::size_t readable);
  // The text of a stored value up to its first zero byte, and whether it needs quotes, in
  // one look at its bytes.  readable (at least bytes.size()) is how many bytes from
  // bytes.data() on may be read: the rest of the record, so that the bytes are looked at
  // sixteen at a time.
  std::string_view StoredText(std::string_view bytes, std::size_t readable,
                              bool& needsQuotes) const;

 private:
  char separator_;
  // 1: the byte makes a value need quotes; 2: a zero byte, which ends a stored text.
  std::array<unsigned char, 256> kind_{};
};

// True when the value holds a double quote, the separator, a CR or an LF.
bool CsvValueNeedsQuotes(std::string_view value, char separator);

// The text written to the file for one value (CsvValueWriter::Append).
std::string QuoteCSVValue(std::string_view value, bool forceQuotes, char separator);

// QuoteCSVValue appended to out, without a temporary string.
void AppendCSVValue(std::string& out, std::string_view value, bool forceQuotes, char separator);

}  // namespace corvella
