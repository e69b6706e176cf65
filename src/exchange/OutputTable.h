#pragma once
// The records of one database laid out for printing and for the HTML and document
// exports: one column per field marked for export (in print mode also every Image field),
// a header row of field names and one row per record in view.  Cells are made on demand
// from the database, so a table of 65000 records costs no more than its row list; the
// database must stay unchanged while the table is used.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/CorvellaPDB.h"

namespace corvella {

enum class OutputMode {
  Print = 0,     // exported fields plus every Image field
  Html = 4,      // exported fields; &, < and > of every cell text escaped
  Document = 5,  // exported fields, texts as they are
};

struct OutputColumn {
  int slot = 0;
  std::string name;  // the field name, as stored
  int width = 0;     // in pixels: twice the pixels shown (150 when none), 161 for pictures
  FieldType type = FieldType::NotUsed;
  bool IsCheckBox() const { return type == FieldType::CheckBox; }
  bool IsPicture() const { return type == FieldType::Image; }
};

struct OutputCell {
  // Text cells: the value with its line ends as CR LF (escaped in Html mode).  Check-box
  // cells keep their text too ("1", "0" or empty).
  std::string text;
  bool checked = false;                   // check-box cells: the text begins with "1"
  std::span<const std::uint8_t> picture;  // picture cells: the 2001-byte value, or empty
  bool obtained = true;                   // false: the record holds no value here
};

class OutputTable {
 public:
  static constexpr int kMaximumCellText = 2000;

  // rows: the record indexes shown, row by row.
  OutputTable(const CorvellaPDB& database, OutputMode mode, bool linkedAsShownValue,
              std::vector<int> rows);
  // The records within the database's current filter range, in record order.
  static OutputTable ForRecordsInView(const CorvellaPDB& database, OutputMode mode,
                                      bool linkedAsShownValue);

  const CorvellaPDB& Database() const { return *database_; }
  OutputMode Mode() const { return mode_; }
  const std::vector<OutputColumn>& Columns() const { return columns_; }
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  int RecordOfRow(int row) const { return rows_[static_cast<std::size_t>(row)]; }

  // Fills cell for data row (counted from 0) and column; returns cell.obtained.
  bool GetCell(int row, int column, OutputCell& cell) const;

 private:
  const CorvellaPDB* database_;
  OutputMode mode_;
  bool linkedAsShownValue_;
  std::vector<int> rows_;
  std::vector<OutputColumn> columns_;
};

// Each LF not already preceded by CR becomes CR LF.
void AppendWithCrLf(std::string& out, std::string_view text);

}  // namespace corvella
