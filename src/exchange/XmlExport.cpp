/*
 * Writes the visible records as XML text through the buffer of an ExportFileWriter, whose Commit
 * at the end puts the file in place. The tags of the exported fields are made first, in the
 * database's field order, and then reused for each record around its values. Names become tags by
 * passing through a table of replacements, one entry after the other, each working on what the
 * earlier ones left.
 */
#include "exchange/XmlExport.h"

#include <array>
#include <cctype>

#include "engine/TranslatableText.h"
#include "engine/Windows1252.h"
#include "exchange/ExportFileWriter.h"
#include "exchange/ExportValue.h"
#include "exchange/MarkupText.h"

namespace corvella {
namespace {

constexpr std::size_t kMaximumTagName = 49;
constexpr int kMaximumValue = 2000;

struct TagReplacement {
  std::string_view text;
  std::string_view replacement;
};

// Applied in this order; some entries repeat on purpose (the second "<" and ">" catch
// nothing new but keep the sequence as it has always been).
constexpr std::array<TagReplacement, 28> kTagReplacements{{
    {" ", "_"},  {"/", ""},     {"(", ""}, {")", ""}, {"#", ""},   {"<", ""},  {">", ""},
    {"::=", ""}, {"!", ""},     {"-", ""}, {"^", ""}, {"&#x", ""}, {"&#", ""}, {"%", ""},
    {";", ""},   {"+", "PLUS"}, {"*", ""}, {"|", ""}, {"'", ""},   {"/*", ""}, {"*/", ""},
    {"<?", ""},  {"?>", ""},    {"[", ""}, {"]", ""}, {"<", ""},   {">", ""},  {"?", ""},
}};

bool MatchesAt(std::string_view text, std::size_t at, std::string_view pattern) {
  // Needs at to be no larger than the text's size, as the unsigned subtraction would wrap round
  // otherwise; the loop in ReplaceAll keeps to that.
  if (text.size() - at < pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // The casts are needed because tolower is undefined for negative values other than EOF, and
    // accented letters are negative where char is signed.
    if (std::tolower(static_cast<unsigned char>(text[at + i])) !=
        std::tolower(static_cast<unsigned char>(pattern[i]))) {
      return false;
    }
  }
  return true;
}

// Every non-overlapping occurrence, left to right; replaced text is not searched again.
std::string ReplaceAll(std::string_view text, const TagReplacement& step) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    if (MatchesAt(text, at, step.text)) {
      out += step.replacement;
      // Moves on only because no pattern in the table is empty; an empty one would match here
      // forever.
      at += step.text.size();
    } else {
      out += text[at++];
    }
  }
  return out;
}

// A tag name keeps its accented letters, written as UTF-8 like the texts; nothing else of
// it changes.
void AppendTag(std::string& out, std::string_view opening, std::string_view name) {
  out += opening;
  Windows1252::AppendUtf8(out, name);
  out += ">";
}

}  // namespace

// For example, "A/B + C" becomes "A/B_+_C", then "AB_+_C" and at last "AB_PLUS_C".
std::string CleanTagName(std::string_view name) {
  std::string tag(name);
  for (const TagReplacement& step : kTagReplacements) {
    std::string next = ReplaceAll(tag, step);
    // The length of the whole result decides, not its growth: a 48-character name with one "+"
    // would reach 51 and keeps the plus, and a 60-character name with one "/" would still have 59
    // and keeps the slash.
    if (next.size() <= kMaximumTagName) tag = std::move(next);
  }
  // Only a name that was too long from the start and had no step accepted is still too long here.
  // The limit counts stored characters; accented letters take more bytes once AppendTag writes
  // them as UTF-8.
  if (tag.size() > kMaximumTagName) tag.resize(kMaximumTagName);
  return tag;
}

int ExportToXML(const CorvellaPDB& database, const std::string& path,
                const XmlExportOptions& options) {
  UserPrompts& prompts = database.Context().Prompts();
  prompts.ProgressStart(CORVELLA_TEXT("Core", "Exporting to XML File..."), 0,
                        database.GetRecordCount());
  ExportFileWriter file(path);
  if (!file.Open()) {
    prompts.ProgressEnd();
    return 0;
  }

  // Each field's opening and closing tags, made once for all records.
  struct ExportedField {
    int slot;
    std::string opening;  // <tag>
    std::string closing;  // </tag> CR LF
  };
  std::vector<ExportedField> fields;
  for (int position = 0; position < kFieldSlots; ++position) {
    const int slot = database.Master().fieldOrder[static_cast<std::size_t>(position)];
    // An entry of the field order at or above kFieldSlots names no slot, so it is dropped before
    // it is used to look up a field.
    if (slot < kFieldSlots && database.IsExported(slot)) {
      const std::string tag = CleanTagName(database.Field(slot).Name());
      ExportedField field{slot, {}, {}};
      AppendTag(field.opening, "<", tag);
      AppendTag(field.closing, "</", tag);
      field.closing += "\r\n";
      fields.push_back(std::move(field));
    }
  }

  std::string& out = file.Buffer();
  const std::string root = CleanTagName(database.GetDatabaseName());
  out += "<?xml version=\"1.0\"?>\r\n";
  AppendTag(out, "<", root);
  out += "\r\n";

  bool allObtained = true;
  std::string value;
  bool cancelled = false;
  for (int record = 0; record < database.GetRecordCount(); ++record) {
    // Reported before the visibility check, so that the position runs against the total of all
    // records given to ProgressStart, hidden ones included.
    prompts.ProgressPosition(record);
    if (prompts.ProgressCancelled()) {
      cancelled = true;
      break;
    }
    if (!database.IsRecordVisible(record)) continue;
    out += "<Record>\r\n";
    for (const ExportedField& field : fields) {
      // A value that cannot be obtained does not stop the export: its element is still written,
      // and the failure is remembered for the result.
      if (!GetExportValueText(database, record, field.slot, kMaximumValue,
                              options.linkedAsShownValue, value)) {
        allObtained = false;
      }
      out += field.opening;
      kXmlLinesMarkup.Append(out, value);
      out += field.closing;
    }
    out += "</Record>\r\n";
    // Called between records, once the closing tag is in the buffer.
    file.FlushIfFull();
  }
  AppendTag(out, "</", root);
  out += "\r\n";

  // A cancelled export leaves no file (nor an old one replaced).
  const bool written = !cancelled && file.Commit();
  prompts.ProgressEnd();
  // A result of 0 does not always mean that there is no file: when only a value was missed, the
  // document has already been committed.
  return written && allObtained ? 1 : 0;
}

}  // namespace corvella
