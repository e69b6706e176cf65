#pragma once
// The rows of a worksheet's sheetData written as text: every cell an inline text cell,
// merged in column order with the formats a cleared sheet kept of that row.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvella {

// The largest sheet any spreadsheet program opens; references beyond it in a damaged
// sheet are ignored.
inline constexpr int kMaximumSheetRows = 1048576;
inline constexpr int kMaximumSheetColumns = 16384;

// The letters of a column counted from 0: A..Z, then AA, AB and so on.
std::string SpreadsheetColumnLetters(int column);

// What a cleared sheet keeps of a row: its attributes (height, style, hidden...) and the
// style of each cell that had one.  Values are UTF-8, as read from the part.
struct KeptRow {
  std::vector<std::pair<std::string, std::string>> attributes;
  std::map<int, std::string> cellStyles;  // by column, from 0
};

class SheetRowWriter {
 public:
  // Appends to out; prefix is the namespace prefix of the sheet's elements ("x:" or "").
  SheetRowWriter(std::string& out, std::string prefix);

  // One row: texts[c] (Windows-1252) goes into column c; kept formats are merged in
  // column order.  A cell with neither text nor kept style is left out.
  void WriteRow(int rowNumber, const KeptRow* kept, const std::vector<std::string>& texts);

 private:
  void Open(const char* element);
  void Close(const char* element);
  void WriteCell(int column, std::string_view rowNumber, const std::string* style,
                 const std::string* text);
  // "<c r=\"" and the column's letters, made once per column.
  const std::string& CellOpening(int column);

  std::string& out_;
  std::string prefix_;
  std::string textOpening_;  // after the reference: the type and the opening of the text
  std::string textClosing_;
  std::vector<std::string> cellOpenings_;
};

}  // namespace corvella
