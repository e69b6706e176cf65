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

// The same values as views, for reading without a copy: a value that is one run of the
// file's bytes points into the file, any other (doubled quotes, line ends in quotes) into
// scratch.  Valid until the next line is read into it or the reader goes away.
struct CsvLineView {
  std::array<std::string_view, CsvLine::kMinimumValues> values{};
  int count = 0;
  std::string scratch;

  std::string_view Value(std::size_t column) const;
  // Whether a value of this line lies in scratch.  Only those can hold CR or LF: a value
  // read where it lies in the file is a run of bytes that stops at every line end.
  bool InScratch(std::string_view value) const {
    return value.data() >= scratch.data() && value.data() < scratch.data() + scratch.size();
  }
};

// Where a value lies: in the file, or (stored) in the reader's store of values that are
// no single run of the file's bytes.
struct CsvValueSpan {
  static constexpr std::size_t kLargest = 0x7FFFFFFF;
  static constexpr std::uint32_t kStored = 0x80000000u;  // in start
  std::uint32_t start = 0;
  std::uint32_t length = 0;

  bool Stored() const { return (start & kStored) != 0; }
  std::size_t Offset() const { return start & ~kStored; }
};

class CsvReader {
 public:
  explicit CsvReader(std::string bytes, char separator = kDefaultCsvSeparator);
  explicit CsvReader(std::unique_ptr<MappedFile> file, char separator = kDefaultCsvSeparator);

  // The whole file; nothing when it is no regular file, cannot be read or is too large
  // (MappedFile::OpenRegular).
  static std::optional<CsvReader> Open(const std::filesystem::path& path,
                                       char separator = kDefaultCsvSeparator);

  // The number of bytes of the line at the current position, its line end included; 0 at
  // the end of the file.  Does not move the position.
  std::size_t MeasureCSVLine() const;

  // Parses the line at the current position into line and moves to the start of the next
  // line.  False at the end of the file (line is then left as it was).
  bool ReadCSVLine(CsvLine& line);
  bool ReadCSVLine(CsvLineView& line);

  std::size_t Position() const { return position_; }
  void Seek(std::size_t position);
  void Rewind() { Seek(0); }

  // One pass over the file: remembers where each line starts and where its values lie
  // (reading a line into a CsvLineView then needs no walk), and the lengths the values
  // would have (LongestValues, WidestLine).  Returns the line count and leaves the reader
  // at the start.
  int IndexLines();
  bool IsIndexed() const { return !lineStarts_.empty(); }
  // After IndexLines: the longest value of each of the first 30 columns over every line
  // but the first (0 when there is none), and the most values on one line.
  const std::array<std::size_t, CsvLine::kMinimumValues>& LongestValues() const { return longest_; }
  int WidestLine() const { return widestLine_; }
  std::size_t Size() const { return bytes_.size(); }
  std::string_view Bytes() const { return bytes_; }
  char Separator() const { return separator_; }

 private:
  // Whether the line at the current position is in the index (nextIndexedLine_ is then
  // its entry).
  bool AtIndexedLine();
  // The length of the line at the current position, from the index when there is one.
  std::size_t CurrentLineLength();

  // The values of an indexed line: count of them, the first kept ones at spans_[firstSpan]
  // on.
  struct LineValues {
    std::uint32_t firstSpan = 0;
    int count = 0;
  };

  std::unique_ptr<MappedFile> file_;
  std::string_view bytes_;
  std::size_t position_ = 0;
  std::vector<std::size_t> lineStarts_;  // from IndexLines, with the end of the file last
  std::size_t nextIndexedLine_ = 0;      // index into lineStarts_ at or after position_
  std::vector<LineValues> lineValues_;   // from IndexLines, one per line
  std::vector<CsvValueSpan> spans_;
  std::string stored_;  // the values no single run of the file's bytes, as they read
  std::array<std::size_t, CsvLine::kMinimumValues> longest_{};
  int widestLine_ = 0;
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
