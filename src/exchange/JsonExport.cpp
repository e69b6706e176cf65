/*
 * Writes the records as a JSON array with one object to a line. The columns and their quoted keys
 * are fixed before the loop, in two vectors that run in step. Each stored value is turned into an
 * SqlValue and written by AppendValue, except a Linked value that is wanted as its shown text. The
 * file is committed only after the closing bracket, and each failure returns through `fail`, which
 * passes on the reason.
 */
#include "exchange/JsonExport.h"

#include "engine/TranslatableText.h"
#include "engine/ValueBytes.h"
#include "engine/Windows1252.h"
#include "exchange/ExportFileWriter.h"
#include "exchange/ExportValue.h"
#include "exchange/JsonText.h"
#include "exchange/PictureEncoding.h"
#include "exchange/SqlNames.h"
#include "exchange/TypedFieldValue.h"

namespace corvella {
namespace {

void AppendValue(std::string& out, const SqlValue& value, FieldType type) {
  switch (value.kind) {
    case SqlValue::Kind::Null:
      out += "null";
      break;
    case SqlValue::Kind::Integer:
      // An SqlValue has no kind for true and false: a check box arrives as an Integer, and only
      // the field type tells it from a number.
      if (type == FieldType::CheckBox) {
        out += value.integer != 0 ? "true" : "false";
      } else {
        JsonText::AppendNumber(out, value.integer);
      }
      break;
    case SqlValue::Kind::Real:
      JsonText::AppendNumber(out, value.real);
      break;
    case SqlValue::Kind::Text:
      JsonText::AppendString(out, value.bytes);
      break;
    case SqlValue::Kind::Blob:
      // JSON has no binary values, so the bytes travel as a Base64 string.
      JsonText::AppendString(out, PictureEncoding::ToBase64(value.bytes));
      break;
  }
}

}  // namespace

bool ExportToJSON(const CorvellaPDB& database, const std::string& path,
                  const JsonExportOptions& options, ConversionProgress& progress,
                  TextPattern* failure) {
  auto fail = [failure](TextPattern reason) {
    // The caller may pass null when it does not want the reason.
    if (failure) *failure = std::move(reason);
    return false;
  };
  // Each key once, quoted, with what stands between it and its value.
  std::vector<int> slots;
  std::vector<std::string> keys;
  const std::array<std::string, kFieldSlots> names = SqlNames::ColumnNames(database);
  for (int slot : SqlNames::ColumnSlots(database)) {
    // A picture column left out loses its key as well, rather than showing null in each object.
    if (database.Field(slot).type == FieldType::Image && !options.withPictures) continue;
    slots.push_back(slot);
    std::string key;
    JsonText::AppendString(key, names[static_cast<std::size_t>(slot)]);
    keys.push_back(key + ": ");
  }

  ExportFileWriter file(path);
  if (!file.Open()) return fail(TextPattern::Path(file.FailureReason()));
  const int count = database.GetRecordCount();
  progress.Start(CORVELLA_TEXT("Core", "Exporting to JSON File..."), count);
  std::string& out = file.Buffer();
  out += '[';
  SqlValue value;
  std::string scratch;
  // Tells whether an object has been written yet. The index cannot: if filters hide records 0 and
  // 1, record 2 must still start without a comma.
  bool first = true;
  for (int index = 0; index < count; ++index) {
    if (!progress.Step(index)) {
      progress.End();
      return fail(CORVELLA_TEXT("Core", "Cancelled"));
    }
    if (options.withinFilters && !database.IsRecordVisible(index)) continue;
    // Each object on a line of its own, a comma after all but the last.
    out += first ? "\n" : ",\n";
    first = false;
    const auto record = database.GetRecordData(index);
    const RecordValues values(record);
    out += "  {";
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const int slot = slots[i];
      const auto at = static_cast<std::size_t>(slot);
      if (i > 0) out += ", ";
      out += keys[i];
      const FieldType type = database.Field(slot).type;
      // A Linked slot without a value takes the general path below.
      if (type == FieldType::Linked && options.linkedAsShownValue && values.present[at]) {
        std::string_view text;
        GetExportValueText(database, record, values, slot, true, scratch, text);
        JsonText::AppendString(out, Windows1252::ToUtf8(text));
        continue;
      }
      TypedFieldValue::FromStored(database, slot, values.present[at], values.values[at], value,
                                  options.withPictures);
      AppendValue(out, value, type);
    }
    out += '}';
    file.FlushIfFull();
  }
  progress.End();
  // Without any object the file holds just "[]"; otherwise the bracket closes on its own line.
  out += first ? "]\n" : "\n]\n";
  if (!file.Commit()) {
    return fail(TextPattern::Path(file.FailureReason()));
  }
  return true;
}

}  // namespace corvella
