/*
 * Produces the text of a worksheet part in pieces, from a fixed head and tail with the rows
 * generated between them. The two factory methods prepare head, tail and kept formats, either from
 * a template or by clearing a parsed sheet. Next then drives Advance through the stages in order,
 * and everything a stage writes, directly or through writer_, lands in piece_. The table is read
 * while the pieces are made, not when the producer is created.
 */
#include "exchange/SheetProducer.h"

#include <algorithm>
#include <charconv>

#include "exchange/ExportValue.h"
#include "exchange/OfficeXml.h"

namespace corvella {
namespace {

constexpr char kSheetDataMarker[] = "corvella-sheet-data";
constexpr int kMaximumCellText = 2000;

// The whole text has to be a number: an empty text, "12a" or a value too large for int gives the
// fallback.
int ParseNumber(std::string_view text, int fallback) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// The column (from 0) of a cell reference such as "AB12", -1 when it has none.
int ColumnOfReference(std::string_view reference) {
  // Letters count as digits from 1 to 26: in "AB12", A gives 1, B gives 1 * 26 + 2 = 28, and less
  // one that is column 27. Stopping after four letters keeps the value well within int.
  int column = 0;
  std::size_t letters = 0;
  for (; letters < reference.size() && letters < 4; ++letters) {
    const char c = reference[letters];
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + (c - 'A' + 1);
  }
  return letters == 0 ? -1 : column - 1;
}

// Empties sheetData, remembering the formats of its rows and cells.
KeptFormats ClearSheetData(pugi::xml_node sheetData) {
  KeptFormats kept;
  int rowNumber = 0;
  for (pugi::xml_node row : sheetData.children()) {
    if (row.type() != pugi::node_element || LocalName(row.name()) != "row") continue;
    // A row without a readable number follows the one before it: after row 3 it counts as row 4.
    // Cells without a reference are placed the same way below.
    rowNumber = ParseNumber(row.attribute("r").value(), rowNumber + 1);
    if (rowNumber < 1 || rowNumber > kMaximumSheetRows) break;
    KeptRow keptRow;
    for (pugi::xml_attribute attribute : row.attributes()) {
      const std::string_view name = attribute.name();
      // The number is kept as the map key instead, and spans would describe the old cells, not the
      // new ones.
      if (name != "r" && name != "spans") keptRow.attributes.emplace_back(name, attribute.value());
    }
    int column = -1;
    for (pugi::xml_node cell : row.children()) {
      if (cell.type() != pugi::node_element || LocalName(cell.name()) != "c") continue;
      const int referenced = ColumnOfReference(cell.attribute("r").value());
      column = referenced >= 0 ? referenced : column + 1;
      if (column >= kMaximumSheetColumns) break;
      if (ChildNamed(cell, "f")) kept.hadFormulas = true;
      const std::string_view style = cell.attribute("s").value();
      // Style 0 is the default cell format, so leaving it out loses nothing.
      if (!style.empty() && style != "0") keptRow.cellStyles[column] = std::string(style);
    }
    if (!keptRow.attributes.empty() || !keptRow.cellStyles.empty()) {
      kept.rows[rowNumber] = std::move(keptRow);
    }
  }
  while (sheetData.first_child()) sheetData.remove_child(sheetData.first_child());
  return kept;
}

std::string DimensionOf(const OutputTable& table) {
  // The extra row is that of the field names: 3 columns and 10 records give "A1:C11". A table
  // without columns still gives a valid range in column A.
  const int lastColumn = std::max(table.ColumnCount(), 1) - 1;
  return "A1:" + SpreadsheetColumnLetters(lastColumn) + std::to_string(table.RowCount() + 1);
}

}  // namespace

std::unique_ptr<SheetProducer> SheetProducer::ForNewSheet(const OutputTable& table,
                                                          bool linkedAsShownValue) {
  std::string head = kPartDeclaration;
  head += "<worksheet xmlns=\"";
  head += kSpreadsheetNamespace;
  head += "\" xmlns:r=\"";
  head += kRelationshipNamespace;
  head += "\"><dimension ref=\"" + DimensionOf(table) + "\"/><sheetData>";
  std::string tail =
      "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
      "header=\"0.3\" footer=\"0.3\"/></worksheet>";
  return std::make_unique<SheetProducer>(table, linkedAsShownValue, KeptFormats{}, "",
                                         std::move(head), std::move(tail));
}

std::unique_ptr<SheetProducer> SheetProducer::ForExistingSheet(const std::string& bytes,
                                                               const OutputTable& table,
                                                               bool linkedAsShownValue,
                                                               bool& hadFormulas) {
  pugi::xml_document sheet;
  if (!ParseXml(bytes, sheet) || LocalName(sheet.document_element().name()) != "worksheet") {
    return nullptr;
  }
  pugi::xml_node root = sheet.document_element();
  pugi::xml_node sheetData = ChildNamed(root, "sheetData");
  if (!sheetData) return nullptr;
  // Has to come before the marker is added, since clearing removes every child of sheetData.
  KeptFormats kept = ClearSheetData(sheetData);
  hadFormulas = kept.hadFormulas;
  if (pugi::xml_node dimension = ChildNamed(root, "dimension")) {
    dimension.attribute("ref").set_value(DimensionOf(table).c_str());
  }
  // The comment stands where the rows belong, so the saved text can be split there into head and
  // tail. It also makes sheetData come out with separate opening and closing tags rather than as
  // one empty element.
  sheetData.append_child(pugi::node_comment).set_value(kSheetDataMarker);
  std::string text = SaveXml(sheet);
  const std::string marker = std::string("<!--") + kSheetDataMarker + "-->";
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return nullptr;
  std::string tail = text.substr(at + marker.size());
  text.resize(at);
  return std::make_unique<SheetProducer>(table, linkedAsShownValue, std::move(kept),
                                         PrefixOf(sheetData.name()), std::move(text),
                                         std::move(tail));
}

SheetProducer::SheetProducer(const OutputTable& table, bool linkedAsShownValue, KeptFormats kept,
                             std::string prefix, std::string head, std::string tail)
    : table_(table),
      linkedAsShownValue_(linkedAsShownValue),
      kept_(std::move(kept)),
      head_(std::move(head)),
      tail_(std::move(tail)),
      writer_(piece_, std::move(prefix)) {}

// Resetting the stage is enough: the Names stage sets row_ back to 0, and the end of Records sets
// formatOnly_ anew.
void SheetProducer::Restart() {
  stage_ = Stage::Head;
}

// The view points into piece_ and is valid until the next call. A piece may exceed kPieceSize by
// what the last step added; an empty one means that the part is complete.
std::string_view SheetProducer::Next() {
  piece_.clear();
  while (stage_ != Stage::Done && piece_.size() < kPieceSize) Advance();
  return piece_;
}

void SheetProducer::Advance() {
  switch (stage_) {
    case Stage::Head:
      piece_ += head_;
      stage_ = Stage::Names;
      break;
    case Stage::Names:
      // Gives texts_ one entry per column; WriteRecordRow overwrites these by index, so this stage
      // has to run first.
      texts_.clear();
      for (const OutputColumn& column : table_.Columns()) texts_.push_back(column.name);
      writer_.WriteRow(1, KeptRowOf(1), texts_);
      row_ = 0;
      stage_ = Stage::Records;
      break;
    case Stage::Records:
      if (row_ < table_.RowCount()) {
        WriteRecordRow(row_++);
        // Relaxed order is enough, as the count is only shown as progress and no other data is
        // read on the strength of it.
        rowsMade_.store(row_, std::memory_order_relaxed);
        break;
      }
      // Records end at sheet row RowCount() + 1, so with 10 records the kept rows from 12 on are
      // left to write.
      formatOnly_ = kept_.rows.upper_bound(table_.RowCount() + 1);
      stage_ = Stage::FormatOnlyRows;
      break;
    case Stage::FormatOnlyRows:
      if (formatOnly_ != kept_.rows.end()) {
        // Without texts, only the row's attributes and cell styles are written.
        writer_.WriteRow(formatOnly_->first, &formatOnly_->second, {});
        ++formatOnly_;
        break;
      }
      stage_ = Stage::Tail;
      break;
    case Stage::Tail:
      piece_ += tail_;
      stage_ = Stage::Done;
      break;
    case Stage::Done:
      break;
  }
}

void SheetProducer::WriteRecordRow(int row) {
  const CorvellaPDB& database = table_.Database();
  const int record = table_.RecordOfRow(row);
  for (int column = 0; column < table_.ColumnCount(); ++column) {
    // A value that cannot be obtained leaves its cell empty; the row is still written.
    GetExportValueText(database, record, table_.Columns()[static_cast<std::size_t>(column)].slot,
                       kMaximumCellText, linkedAsShownValue_,
                       texts_[static_cast<std::size_t>(column)]);
  }
  // Row 1 holds the field names, so record row 0 goes to sheet row 2.
  writer_.WriteRow(row + 2, KeptRowOf(row + 2), texts_);
}

const KeptRow* SheetProducer::KeptRowOf(int row) const {
  if (kept_.rows.empty()) return nullptr;
  const auto found = kept_.rows.find(row);
  return found == kept_.rows.end() ? nullptr : &found->second;
}

}  // namespace corvella
