#pragma once
// An open CSV file read line by line in the program's dialect.  The whole file is held in
// memory and read from a current position, so measuring a line and parsing it again costs
// no file access.  Line boundaries and values follow two small state machines (between
// values, in a bare value, in a quoted value) that agree on where every line ends.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/CsvDialect.h"
#include "exchange/MappedFile.h"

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
  explicit CsvReader(std::string bytes, char separator = kDefaultCsvSeparator);
  explicit CsvReader(std::unique_ptr<MappedFile> file, char separator = kDefaultCsvSeparator);

  // The whole file; nothing when it cannot be opened or is too large (MappedFile).
  static std::optional<CsvReader> Open(const std::filesystem::path& path,
                                       char separator = kDefaultCsvSeparator);

  // The number of bytes of the line at the current position, its line end included; 0 at
  // the end of the file.  Does not move the position.
  std::size_t MeasureCSVLine() const;

  // Parses the line at the current position into line and moves to the start of the next
  // line.  False at the end of the file (line is then left as it was).
  bool ReadCSVLine(CsvLine& line);

  // ReadCSVLine that only measures the values: lengths[i] is the length value i would
  // have (for the first 30), count their number.  No value is copied.
  bool ReadCSVLineLengths(std::array<std::size_t, CsvLine::kMinimumValues>& lengths, int& count);

  std::size_t Position() const { return position_; }
  void Seek(std::size_t position);
  void Rewind() { Seek(0); }

  // Measures every line once and remembers where each starts, so that later passes over
  // the file (reading it line by line) need not measure again.  Returns the line count
  // and leaves the reader at the start.
  int IndexLines();
  std::size_t Size() const { return bytes_.size(); }
  std::string_view Bytes() const { return bytes_; }
  char Separator() const { return separator_; }

 private:
  // The length of the line at the current position, from the index when there is one.
  std::size_t CurrentLineLength();

  std::unique_ptr<MappedFile> file_;
  std::string_view bytes_;
  std::size_t position_ = 0;
  std::vector<std::size_t> lineStarts_;  // from IndexLines, with the end of the file last
  std::size_t nextIndexedLine_ = 0;       // index into lineStarts_ at or after position_
  char separator_;
  // Bytes that end a run of plain value bytes: outside quotes the separator, the double
  // quote, CR, LF and NUL; inside quotes the double quote, CR, LF and NUL.
  std::array<bool, 256> endsBareRun_{};
  std::array<bool, 256> endsQuotedRun_{};
};

// The number of lines in the file, less one when the first holds field names (never below
// 0).  Leaves the reader at the start of the file.
int GetNumberOfRecords(CsvReader& reader, bool hasFieldNames);

}  // namespace corvella
