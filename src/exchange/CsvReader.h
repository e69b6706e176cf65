#pragma once
// An open CSV file read line by line in the program's dialect.  The whole file is held in
// memory and read from a current position, so measuring a line and parsing it again costs
// no file access.  Line boundaries and values follow two small state machines (between
// values, in a bare value, in a quoted value) that agree on where every line ends.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exchange/CsvDialect.h"

namespace corvella {

// The values of one line.  values holds exactly kMinimumValues entries; those past count are
// empty.  count counts every value of the line, but values past the 30th are parsed and
// dropped (nothing uses them, and a line of a million separators must not cost a million
// strings).
struct CsvLine {
  static constexpr std::size_t kMinimumValues = 30;
  std::vector<std::string> values;
  int count = 0;

  const std::string& Value(std::size_t column) const;
};

class CsvReader {
 public:
  // Files larger than this are refused rather than read into memory.
  static constexpr std::uintmax_t kMaximumFileSize = std::uintmax_t{1} << 30;

  explicit CsvReader(std::string bytes, char separator = kDefaultCsvSeparator);

  // Reads the whole file; nothing when it cannot be opened or is too large.
  static std::optional<CsvReader> Open(const std::filesystem::path& path,
                                       char separator = kDefaultCsvSeparator);

  // The number of bytes of the line at the current position, its line end included; 0 at
  // the end of the file.  Does not move the position.
  std::size_t MeasureCSVLine() const;

  // Parses the line at the current position into line and moves to the start of the next
  // line.  False at the end of the file (line is then left as it was).
  bool ReadCSVLine(CsvLine& line);

  std::size_t Position() const { return position_; }
  void Seek(std::size_t position) { position_ = position < bytes_.size() ? position : bytes_.size(); }
  void Rewind() { position_ = 0; }
  std::size_t Size() const { return bytes_.size(); }
  char Separator() const { return separator_; }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
  char separator_;
};

// The number of lines in the file, less one when the first holds field names (never below
// 0).  Leaves the reader at the start of the file.
int GetNumberOfRecords(CsvReader& reader, bool hasFieldNames);

}  // namespace corvella
