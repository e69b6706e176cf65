/*
 * Lays out a database as columns and rows for printing and for the HTML and document exports. The
 * columns are chosen once, at construction, in the database's field order, while GetCell fetches a
 * value each time it is asked. The table keeps only a pointer to the database, which must
 * therefore outlive it. Html cells go through the markup rules, those of the other modes only
 * through AppendWithCrLf.
 */
#include "exchange/OutputTable.h"

#include "exchange/ExportValue.h"
#include "exchange/MarkupText.h"

namespace corvella {
namespace {

constexpr int kPictureColumnWidth = 161;
constexpr int kWidthWithoutPixels = 150;

std::vector<OutputColumn> OutputColumns(const CorvellaPDB& database, OutputMode mode) {
  std::vector<OutputColumn> columns;
  for (int position = 0; position < kFieldSlots; ++position) {
    const int slot = database.Master().fieldOrder[static_cast<std::size_t>(position)];
    if (slot >= kFieldSlots) continue;
    const FieldDefinition& field = database.Field(slot);
    const bool exported = database.IsExported(slot);
    const bool printedPicture = mode == OutputMode::Print && field.type == FieldType::Image;
    if (!exported && !printedPicture) continue;
    OutputColumn column;
    column.slot = slot;
    column.name = field.Name();
    column.type = field.type;
    // Export decides the width, even for an Image field: 80 pixels shown give 160, none give 150.
    // The picture width is left for Image fields that only print mode adds.
    if (exported) {
      column.width = field.pixelsShown == 0 ? kWidthWithoutPixels : 2 * field.pixelsShown;
    } else {
      column.width = kPictureColumnWidth;
    }
    columns.push_back(std::move(column));
  }
  return columns;
}

}  // namespace

void AppendWithCrLf(std::string& out, std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t lineFeed = text.find('\n', at);
    if (lineFeed == std::string_view::npos) {
      out.append(text.data() + at, text.size() - at);
      break;
    }
    out.append(text.data() + at, lineFeed - at);
    // Looks back in text, not in out, so a CR that ended an earlier call's text is not seen.
    // "a\nb\r\n" gains one CR, before the first LF.
    if (lineFeed == 0 || text[lineFeed - 1] != '\r') out += '\r';
    out += '\n';
    at = lineFeed + 1;
  }
}

OutputTable::OutputTable(const CorvellaPDB& database, OutputMode mode, bool linkedAsShownValue,
                         std::vector<int> rows)
    : database_(&database),
      mode_(mode),
      linkedAsShownValue_(linkedAsShownValue),
      rows_(std::move(rows)),
      columns_(OutputColumns(database, mode)) {}

OutputTable OutputTable::ForRecordsInView(const CorvellaPDB& database, OutputMode mode,
                                          bool linkedAsShownValue) {
  return OutputTable(database, mode, linkedAsShownValue, database.RecordsInView());
}

bool OutputTable::GetCell(int row, int column, OutputCell& cell) const {
  cell.text.clear();
  cell.checked = false;
  cell.picture = {};
  cell.obtained = true;
  const int record = RecordOfRow(row);
  const OutputColumn& output = columns_[static_cast<std::size_t>(column)];
  if (output.IsPicture()) {
    // An empty picture still counts as obtained, so callers must test the span itself.
    cell.picture = GetExportPicture(*database_, record, output.slot);
    return true;
  }
  thread_local std::string value;
  cell.obtained = GetExportValueText(*database_, record, output.slot, kMaximumCellText,
                                     linkedAsShownValue_, value);
  if (output.IsCheckBox()) cell.checked = !value.empty() && value[0] == '1';
  if (mode_ == OutputMode::Html) {
    kHtmlLinesMarkup.Append(cell.text, value);
  } else {
    AppendWithCrLf(cell.text, value);
  }
  return cell.obtained;
}

}  // namespace corvella
