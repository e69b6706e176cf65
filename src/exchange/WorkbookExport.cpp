#include "exchange/WorkbookExport.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "engine/Windows1252.h"
#include "exchange/ExportValue.h"
#include "exchange/OutputTable.h"
#include "exchange/ZipPackage.h"

namespace corvella {
namespace {

constexpr char kMainNamespace[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr char kRelationshipNamespace[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr char kWorksheetRelationship[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
constexpr char kWorksheetContentType[] =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
constexpr char kSheetDataMarker[] = "corvella-sheet-data";
constexpr char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
constexpr int kMaximumCellText = 2000;
// The largest sheet any spreadsheet program opens; references beyond it in a damaged
// sheet are ignored.
constexpr int kMaximumRows = 1048576;
constexpr int kMaximumColumns = 16384;
constexpr std::size_t kMaximumSheetName = 31;

// ---- The empty workbook a new file starts from ----------------------------------------

constexpr char kNewContentTypes[] =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "</Types>";
constexpr char kNewPackageRelationships[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
constexpr char kNewWorkbook[] =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<bookViews><workbookView/></bookViews><sheets/></workbook>";
constexpr char kNewWorkbookRelationships[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/></Relationships>";
constexpr char kNewStyles[] =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

// ---- XML helpers ----------------------------------------------------------------------

// Printable ASCII that XML text (and, without the quote, an attribute value) carries as
// it is; such bytes are copied in runs.
struct PlainXmlBytes {
  bool text[256] = {};
  bool attribute[256] = {};
  constexpr PlainXmlBytes() {
    for (int c = 0x20; c < 0x80; ++c) text[c] = attribute[c] = c != '&' && c != '<' && c != '>';
    attribute[static_cast<unsigned char>('"')] = false;
  }
};
constexpr PlainXmlBytes kPlainXml;

// Windows-1252 bytes as UTF-8 XML text.  Control characters that XML 1.0 cannot carry are
// dropped; a CR is written as a character reference so that it survives reading.
void AppendXmlText(std::string& out, std::string_view bytes, bool attribute) {
  const bool(&plain)[256] = attribute ? kPlainXml.attribute : kPlainXml.text;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = at;
    while (end < bytes.size() && plain[static_cast<unsigned char>(bytes[end])]) ++end;
    out.append(bytes.data() + at, end - at);
    if (end == bytes.size()) break;
    at = end + 1;
    const unsigned char c = static_cast<unsigned char>(bytes[end]);
    switch (c) {
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      case '"':
        out += attribute ? "&quot;" : "\"";
        continue;
      case '\r': out += "&#13;"; continue;
      case '\n':
        out += attribute ? "&#10;" : "\n";
        continue;
      case '\t':
        out += attribute ? "&#9;" : "\t";
        continue;
      default:
        break;
    }
    if (c < 0x20) continue;
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    const char32_t code = Windows1252::ToCodePoint(c);
    if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
}

// Attribute values read by the parser (plain UTF-8) written back into markup.
void AppendUtf8Attribute(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c; break;
    }
  }
}

std::string_view LocalName(const char* name) {
  std::string_view text(name);
  const std::size_t colon = text.find(':');
  return colon == std::string_view::npos ? text : text.substr(colon + 1);
}

// The "x:" of a prefixed element name, "" without a prefix.
std::string PrefixOf(const char* name) {
  std::string_view text(name);
  const std::size_t colon = text.find(':');
  return colon == std::string_view::npos ? std::string() : std::string(text.substr(0, colon + 1));
}

pugi::xml_node ChildNamed(pugi::xml_node parent, std::string_view localName) {
  for (pugi::xml_node child : parent.children()) {
    if (child.type() == pugi::node_element && LocalName(child.name()) == localName) return child;
  }
  return {};
}

pugi::xml_attribute AttributeNamed(pugi::xml_node node, std::string_view localName) {
  for (pugi::xml_attribute attribute : node.attributes()) {
    if (LocalName(attribute.name()) == localName) return attribute;
  }
  return {};
}

bool ParseXml(const std::string& bytes, pugi::xml_document& document) {
  return document.load_buffer(bytes.data(), bytes.size(),
                              pugi::parse_default | pugi::parse_declaration | pugi::parse_comments,
                              pugi::encoding_auto);
}

std::string SaveXml(const pugi::xml_document& document) {
  std::ostringstream out;
  const bool hasDeclaration = document.first_child().type() == pugi::node_declaration;
  if (!hasDeclaration) out << kXmlDeclaration;
  document.save(out, "", pugi::format_raw | (hasDeclaration ? 0 : pugi::format_no_declaration),
                pugi::encoding_utf8);
  return out.str();
}

int ParseNumber(std::string_view text, int fallback) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// The column (from 0) of a cell reference such as "AB12", -1 when it has none.
int ColumnOfReference(std::string_view reference) {
  int column = 0;
  std::size_t letters = 0;
  for (; letters < reference.size() && letters < 4; ++letters) {
    const char c = reference[letters];
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + (c - 'A' + 1);
  }
  return letters == 0 ? -1 : column - 1;
}

// ---- Package paths --------------------------------------------------------------------

std::string FolderOf(const std::string& part) {
  const std::size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

std::string RelationshipsPartOf(const std::string& part) {
  const std::size_t slash = part.rfind('/');
  const std::string name = slash == std::string::npos ? part : part.substr(slash + 1);
  return FolderOf(part) + "_rels/" + name + ".rels";
}

// A relationship target made into a part name ("xl/worksheets/sheet1.xml").
std::string ResolveTarget(const std::string& folder, std::string_view target) {
  std::string joined = !target.empty() && target[0] == '/' ? std::string(target.substr(1))
                                                           : folder + std::string(target);
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= joined.size()) {
    std::size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    const std::string segment = joined.substr(start, end - start);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string part;
  for (const std::string& segment : segments) part += (part.empty() ? "" : "/") + segment;
  return part;
}

// ---- Sheet rows -------------------------------------------------------------------------

// What a cleared sheet keeps of a row: its attributes (height, style, hidden...) and the
// style of each cell that had one.
struct KeptRow {
  std::vector<std::pair<std::string, std::string>> attributes;
  std::map<int, std::string> cellStyles;
};

struct KeptFormats {
  std::map<int, KeptRow> rows;  // by row number
  bool hadFormulas = false;
};

// Empties sheetData, remembering the formats of its rows and cells.
KeptFormats ClearSheetData(pugi::xml_node sheetData) {
  KeptFormats kept;
  int rowNumber = 0;
  for (pugi::xml_node row : sheetData.children()) {
    if (row.type() != pugi::node_element || LocalName(row.name()) != "row") continue;
    rowNumber = ParseNumber(row.attribute("r").value(), rowNumber + 1);
    if (rowNumber < 1 || rowNumber > kMaximumRows) break;
    KeptRow keptRow;
    for (pugi::xml_attribute attribute : row.attributes()) {
      const std::string_view name = attribute.name();
      if (name != "r" && name != "spans") keptRow.attributes.emplace_back(name, attribute.value());
    }
    int column = -1;
    for (pugi::xml_node cell : row.children()) {
      if (cell.type() != pugi::node_element || LocalName(cell.name()) != "c") continue;
      const int referenced = ColumnOfReference(cell.attribute("r").value());
      column = referenced >= 0 ? referenced : column + 1;
      if (column >= kMaximumColumns) break;
      if (ChildNamed(cell, "f")) kept.hadFormulas = true;
      const std::string_view style = cell.attribute("s").value();
      if (!style.empty() && style != "0") keptRow.cellStyles[column] = std::string(style);
    }
    if (!keptRow.attributes.empty() || !keptRow.cellStyles.empty()) {
      kept.rows[rowNumber] = std::move(keptRow);
    }
  }
  while (sheetData.first_child()) sheetData.remove_child(sheetData.first_child());
  return kept;
}

class SheetRowWriter {
 public:
  SheetRowWriter(std::string& out, std::string prefix) : out_(out), prefix_(std::move(prefix)) {
    textOpening_ = "\" t=\"inlineStr\"><" + prefix_ + "is><" + prefix_ + "t";
    textClosing_ = "</" + prefix_ + "t></" + prefix_ + "is></" + prefix_ + "c>";
  }

  // One row: texts[c] goes into column c; kept formats are merged in column order.
  void WriteRow(int rowNumber, const KeptRow* kept, const std::vector<std::string>& texts) {
    char number[16];
    const auto written = std::to_chars(number, number + sizeof number, rowNumber);
    const std::string_view rowText(number, static_cast<std::size_t>(written.ptr - number));
    Open("row");
    out_ += " r=\"";
    out_ += rowText;
    out_ += '"';
    if (kept) {
      for (const auto& [name, value] : kept->attributes) {
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
        AppendUtf8Attribute(out_, value);
        out_ += '"';
      }
    }
    out_ += '>';
    const int columns = static_cast<int>(texts.size());
    if (!kept || kept->cellStyles.empty()) {
      for (int column = 0; column < columns; ++column) {
        WriteCell(column, rowText, nullptr, &texts[static_cast<std::size_t>(column)]);
      }
    } else {
      const std::map<int, std::string>& styles = kept->cellStyles;
      auto style = styles.begin();
      int column = 0;
      while (column < columns || style != styles.end()) {
        const int textColumn = column < columns ? column : kMaximumColumns;
        const int styledColumn = style != styles.end() ? style->first : kMaximumColumns;
        const int next = std::min(textColumn, styledColumn);
        WriteCell(next, rowText, next == styledColumn ? &style->second : nullptr,
                  next == textColumn ? &texts[static_cast<std::size_t>(next)] : nullptr);
        if (next == textColumn) ++column;
        if (next == styledColumn) ++style;
      }
    }
    Close("row");
  }

 private:
  void Open(const char* element) {
    out_ += '<';
    out_ += prefix_;
    out_ += element;
  }
  void Close(const char* element) {
    out_ += "</";
    out_ += prefix_;
    out_ += element;
    out_ += '>';
  }

  void WriteCell(int column, std::string_view rowNumber, const std::string* style,
                 const std::string* text) {
    const bool hasText = text && !text->empty();
    if (!hasText && !style) return;
    out_ += CellOpening(column);
    out_ += rowNumber;
    if (style) {
      out_ += "\" s=\"";
      AppendUtf8Attribute(out_, *style);
    }
    if (!hasText) {
      out_ += "\"/>";
      return;
    }
    out_ += textOpening_;
    // Readers drop white space at either end of a text unless told to keep it.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    if (isSpace(text->front()) || isSpace(text->back())) {
      out_ += " xml:space=\"preserve\">";
    } else {
      out_ += '>';
    }
    AppendXmlText(out_, *text, false);
    out_ += textClosing_;
  }

  // "<c r=\"" and the column's letters, made once per column.
  const std::string& CellOpening(int column) {
    while (static_cast<int>(cellOpenings_.size()) <= column) {
      cellOpenings_.push_back("<" + prefix_ + "c r=\"" +
                              SpreadsheetColumnLetters(static_cast<int>(cellOpenings_.size())));
    }
    return cellOpenings_[static_cast<std::size_t>(column)];
  }

  std::string& out_;
  std::string prefix_;
  std::string textOpening_;  // after the reference: the type and the opening of the text
  std::string textClosing_;
  std::vector<std::string> cellOpenings_;
};

// A sheet's XML made a batch of rows at a time: the text before the rows, the row of
// names, one row per record, the rows that only kept formats, then the text after the
// rows.
class SheetProducer final : public ZipPackage::PartProducer {
 public:
  SheetProducer(const OutputTable& table, bool linkedAsShownValue, KeptFormats kept,
                std::string prefix, std::string head, std::string tail)
      : table_(table),
        linkedAsShownValue_(linkedAsShownValue),
        kept_(std::move(kept)),
        head_(std::move(head)),
        tail_(std::move(tail)),
        writer_(piece_, std::move(prefix)) {}

  void Restart() override { stage_ = Stage::Head; }

  std::string_view Next() override {
    piece_.clear();
    while (stage_ != Stage::Done && piece_.size() < kPieceSize) Advance();
    return piece_;
  }

 private:
  // Small enough to stay in the processor's cache between being written and compressed.
  static constexpr std::size_t kPieceSize = 1 << 16;
  enum class Stage { Head, Names, Records, FormatOnlyRows, Tail, Done };

  void Advance() {
    switch (stage_) {
      case Stage::Head:
        piece_ += head_;
        stage_ = Stage::Names;
        break;
      case Stage::Names:
        texts_.clear();
        for (const OutputColumn& column : table_.Columns()) texts_.push_back(column.name);
        writer_.WriteRow(1, KeptRowOf(1), texts_);
        row_ = 0;
        stage_ = Stage::Records;
        break;
      case Stage::Records:
        if (row_ < table_.RowCount()) {
          WriteRecordRow(row_++);
          break;
        }
        formatOnly_ = kept_.rows.upper_bound(table_.RowCount() + 1);
        stage_ = Stage::FormatOnlyRows;
        break;
      case Stage::FormatOnlyRows:
        if (formatOnly_ != kept_.rows.end()) {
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

  void WriteRecordRow(int row) {
    const CorvellaPDB& database = table_.Database();
    const int record = table_.RecordOfRow(row);
    for (int column = 0; column < table_.ColumnCount(); ++column) {
      // A value that cannot be obtained leaves its cell empty; the row is still written.
      GetExportValueText(database, record, table_.Columns()[static_cast<std::size_t>(column)].slot,
                         kMaximumCellText, linkedAsShownValue_,
                         texts_[static_cast<std::size_t>(column)]);
    }
    writer_.WriteRow(row + 2, KeptRowOf(row + 2), texts_);
  }

  const KeptRow* KeptRowOf(int row) const {
    if (kept_.rows.empty()) return nullptr;
    const auto found = kept_.rows.find(row);
    return found == kept_.rows.end() ? nullptr : &found->second;
  }

  const OutputTable& table_;
  const bool linkedAsShownValue_;
  const KeptFormats kept_;
  const std::string head_;
  const std::string tail_;
  std::string piece_;
  SheetRowWriter writer_;
  std::vector<std::string> texts_;
  Stage stage_ = Stage::Head;
  int row_ = 0;
  std::map<int, KeptRow>::const_iterator formatOnly_;
};

std::string DimensionOf(const OutputTable& table) {
  const int lastColumn = std::max(table.ColumnCount(), 1) - 1;
  return "A1:" + SpreadsheetColumnLetters(lastColumn) + std::to_string(table.RowCount() + 1);
}

std::unique_ptr<SheetProducer> MakeNewSheet(const OutputTable& table, bool linkedAsShownValue) {
  std::string head = kXmlDeclaration;
  head += "<worksheet xmlns=\"";
  head += kMainNamespace;
  head += "\" xmlns:r=\"";
  head += kRelationshipNamespace;
  head += "\"><dimension ref=\"" + DimensionOf(table) + "\"/><sheetData>";
  std::string tail =
      "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
      "header=\"0.3\" footer=\"0.3\"/></worksheet>";
  return std::make_unique<SheetProducer>(table, linkedAsShownValue, KeptFormats{}, "",
                                         std::move(head), std::move(tail));
}

// ---- The workbook -------------------------------------------------------------------------

class Workbook {
 public:
  explicit Workbook(ZipPackage& package) : package_(package) {}

  // Reads the parts that name the sheets; false when the package holds no workbook.
  bool Load() {
    pugi::xml_document packageRelationships;
    const auto packageRels = package_.ReadPart("_rels/.rels");
    if (!packageRels || !ParseXml(*packageRels, packageRelationships)) return false;
    for (pugi::xml_node relationship : packageRelationships.document_element().children()) {
      const std::string_view type = relationship.attribute("Type").value();
      if (type.ends_with("/officeDocument")) {
        workbookPart_ = ResolveTarget("", relationship.attribute("Target").value());
        break;
      }
    }
    if (workbookPart_.empty()) return false;
    return LoadParts();
  }

  // The parts of a new, empty workbook.  (Parts written to the package cannot be read back
  // before it is committed, so they are parsed from the text here.)
  bool Create() {
    workbookPart_ = "xl/workbook.xml";
    const std::string workbook = std::string(kXmlDeclaration) + kNewWorkbook;
    const std::string relationships = std::string(kXmlDeclaration) + kNewWorkbookRelationships;
    const std::string contentTypes = std::string(kXmlDeclaration) + kNewContentTypes;
    changed_ = true;
    return package_.WritePart("_rels/.rels", std::string(kXmlDeclaration) + kNewPackageRelationships) &&
           package_.WritePart("xl/styles.xml", std::string(kXmlDeclaration) + kNewStyles) &&
           ParseParts(workbook, relationships, contentTypes);
  }

  // The part of the sheet named name (exactly, else ignoring ASCII letter case, as
  // spreadsheet programs do not allow two names that differ only in case); "" when there
  // is none.
  std::string FindSheetPart(const std::string& utf8Name) const {
    if (utf8Name.empty()) return {};
    pugi::xml_node match;
    for (const bool exact : {true, false}) {
      for (pugi::xml_node sheet : sheets_.children()) {
        if (LocalName(sheet.name()) != "sheet") continue;
        const std::string_view name = sheet.attribute("name").value();
        if (exact ? name == utf8Name : EqualIgnoringCase(name, utf8Name)) {
          match = sheet;
          break;
        }
      }
      if (match) break;
    }
    if (!match) return {};
    const std::string_view id = AttributeNamed(match, "id").value();
    for (pugi::xml_node relationship : relationships_.document_element().children()) {
      if (id == relationship.attribute("Id").value()) {
        return ResolveTarget(FolderOf(workbookPart_), relationship.attribute("Target").value());
      }
    }
    return {};
  }

  // Adds an empty worksheet in front of the others; its part name.  An empty name becomes
  // "SheetN", the first such name not taken.
  std::string AddFirstSheet(std::string utf8Name) {
    int sheetCount = 0;
    unsigned highestId = 0;
    for (pugi::xml_node sheet : sheets_.children()) {
      if (LocalName(sheet.name()) != "sheet") continue;
      ++sheetCount;
      highestId = std::max(highestId, sheet.attribute("sheetId").as_uint());
    }
    if (utf8Name.empty()) {
      for (int n = sheetCount + 1;; ++n) {
        utf8Name = "Sheet" + std::to_string(n);
        if (FindSheetPart(utf8Name).empty() && !HasSheetNamed(utf8Name)) break;
      }
    }
    const std::string folder = FolderOf(workbookPart_);
    std::string target;
    for (int n = 1;; ++n) {
      target = "worksheets/sheet" + std::to_string(n) + ".xml";
      if (!package_.HasPart(folder + target) && !HasOverride("/" + folder + target)) break;
    }
    std::string id;
    for (int n = 1;; ++n) {
      id = "rId" + std::to_string(n);
      if (!HasRelationshipId(id)) break;
    }

    changed_ = true;
    pugi::xml_node relationship = relationships_.document_element().append_child("Relationship");
    relationship.append_attribute("Id") = id.c_str();
    relationship.append_attribute("Type") = kWorksheetRelationship;
    relationship.append_attribute("Target") = target.c_str();

    pugi::xml_node override = contentTypes_.document_element().append_child("Override");
    override.append_attribute("PartName") = ("/" + folder + target).c_str();
    override.append_attribute("ContentType") = kWorksheetContentType;

    pugi::xml_node sheet = sheets_.prepend_child((PrefixOf(sheets_.name()) + "sheet").c_str());
    sheet.append_attribute("name") = utf8Name.c_str();
    sheet.append_attribute("sheetId") = highestId + 1;
    sheet.append_attribute((RelationshipPrefix() + "id").c_str()) = id.c_str();
    ShiftSheetPositions(sheetCount);
    return folder + target;
  }

  // Removes the calculation chain: it lists formula cells by sheet, and a cleared sheet
  // has none left.  Spreadsheet programs rebuild it.
  void DropCalculationChain() {
    pugi::xml_node root = relationships_.document_element();
    for (pugi::xml_node relationship : root.children()) {
      if (!std::string_view(relationship.attribute("Type").value()).ends_with("/calcChain")) continue;
      const std::string part =
          ResolveTarget(FolderOf(workbookPart_), relationship.attribute("Target").value());
      package_.RemovePart(part);
      root.remove_child(relationship);
      changed_ = true;
      for (pugi::xml_node entry : contentTypes_.document_element().children()) {
        if (std::string_view(entry.attribute("PartName").value()) == "/" + part) {
          contentTypes_.document_element().remove_child(entry);
          break;
        }
      }
      break;
    }
  }

  // Writes the workbook's own parts when a sheet was added or a part dropped.
  bool Save() {
    if (!changed_) return true;
    return package_.WritePart(workbookPart_, SaveXml(workbook_)) &&
           package_.WritePart(RelationshipsPartOf(workbookPart_), SaveXml(relationships_)) &&
           package_.WritePart("[Content_Types].xml", SaveXml(contentTypes_));
  }

 private:
  static bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
        return false;
      }
    }
    return true;
  }

  bool LoadParts() {
    const auto workbook = package_.ReadPart(workbookPart_);
    const auto relationships = package_.ReadPart(RelationshipsPartOf(workbookPart_));
    const auto contentTypes = package_.ReadPart("[Content_Types].xml");
    return workbook && relationships && contentTypes &&
           ParseParts(*workbook, *relationships, *contentTypes);
  }

  bool ParseParts(const std::string& workbook, const std::string& relationships,
                  const std::string& contentTypes) {
    if (!ParseXml(workbook, workbook_) || !ParseXml(relationships, relationships_) ||
        !ParseXml(contentTypes, contentTypes_)) {
      return false;
    }
    if (LocalName(workbook_.document_element().name()) != "workbook") return false;
    sheets_ = ChildNamed(workbook_.document_element(), "sheets");
    return static_cast<bool>(sheets_);
  }

  bool HasSheetNamed(const std::string& utf8Name) const {
    for (pugi::xml_node sheet : sheets_.children()) {
      if (EqualIgnoringCase(sheet.attribute("name").value(), utf8Name)) return true;
    }
    return false;
  }

  bool HasOverride(const std::string& partName) const {
    for (pugi::xml_node entry : contentTypes_.document_element().children()) {
      if (EqualIgnoringCase(entry.attribute("PartName").value(), partName)) return true;
    }
    return false;
  }

  bool HasRelationshipId(const std::string& id) const {
    for (pugi::xml_node relationship : relationships_.document_element().children()) {
      if (id == relationship.attribute("Id").value()) return true;
    }
    return false;
  }

  // The prefix bound to the relationships namespace on the workbook element, declared as
  // "r" when there is none.
  std::string RelationshipPrefix() {
    pugi::xml_node root = workbook_.document_element();
    for (pugi::xml_attribute attribute : root.attributes()) {
      const std::string_view name = attribute.name();
      if (name.starts_with("xmlns:") && std::string_view(attribute.value()) == kRelationshipNamespace) {
        return std::string(name.substr(6)) + ":";
      }
    }
    root.append_attribute("xmlns:r") = kRelationshipNamespace;
    return "r:";
  }

  // Sheet positions stored in the workbook (print areas and other local names, the active
  // and first visible tab) move one place when a sheet is put in front.
  void ShiftSheetPositions(int sheetsBefore) {
    if (sheetsBefore == 0) return;
    pugi::xml_node root = workbook_.document_element();
    if (pugi::xml_node names = ChildNamed(root, "definedNames")) {
      for (pugi::xml_node name : names.children()) {
        pugi::xml_attribute local = name.attribute("localSheetId");
        if (local) local = local.as_uint() + 1;
      }
    }
    if (pugi::xml_node views = ChildNamed(root, "bookViews")) {
      for (pugi::xml_node view : views.children()) {
        pugi::xml_attribute active = view.attribute("activeTab");
        if (!active) active = view.append_attribute("activeTab");
        active = active.as_uint() + 1;
        if (pugi::xml_attribute first = view.attribute("firstSheet")) first = first.as_uint() + 1;
      }
    }
  }

  ZipPackage& package_;
  std::string workbookPart_;
  pugi::xml_document workbook_;
  pugi::xml_document relationships_;
  pugi::xml_document contentTypes_;
  pugi::xml_node sheets_;
  bool changed_ = false;
};

// The sheet part cleared and refilled, its other elements kept; nothing when the part is
// not a worksheet.
std::unique_ptr<SheetProducer> RefillSheet(const std::string& bytes, const OutputTable& table,
                                           bool linkedAsShownValue, bool& hadFormulas) {
  pugi::xml_document sheet;
  if (!ParseXml(bytes, sheet) || LocalName(sheet.document_element().name()) != "worksheet") {
    return nullptr;
  }
  pugi::xml_node root = sheet.document_element();
  pugi::xml_node sheetData = ChildNamed(root, "sheetData");
  if (!sheetData) return nullptr;
  KeptFormats kept = ClearSheetData(sheetData);
  hadFormulas = kept.hadFormulas;
  if (pugi::xml_node dimension = ChildNamed(root, "dimension")) {
    dimension.attribute("ref").set_value(DimensionOf(table).c_str());
  }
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

void ShowFailure(UserPrompts& prompts, const std::string& text) {
  prompts.ShowMessage(text, "ERROR", MessageIcon::Warning);
}

}  // namespace

std::string SpreadsheetColumnLetters(int column) {
  std::string letters;
  for (int n = column + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters;
}

std::string WorksheetNameFor(const std::string& databaseName) {
  std::string name = databaseName.substr(0, std::min(databaseName.size(), kMaximumSheetName));
  for (char& c : name) {
    if (c == ':' || c == '\\' || c == '/' || c == '?' || c == '*' || c == '[' || c == ']') c = '_';
  }
  if (!name.empty() && name.front() == '\'') name.front() = '_';
  if (!name.empty() && name.back() == '\'') name.back() = '_';
  return name;
}

int ExportToExcel(const CorvellaPDB& database, const std::string& path,
                  const WorkbookExportOptions& options) {
  UserPrompts& prompts = database.Context().Prompts();
  prompts.ProgressStart("Exporting to Microsoft Excel File...", 0, 0);
  const auto finish = [&prompts](int result) {
    prompts.ProgressEnd();
    return result;
  };

  std::error_code error;
  const bool existing = std::filesystem::exists(path, error) &&
                        !(std::filesystem::is_regular_file(path, error) &&
                          std::filesystem::file_size(path, error) == 0);
  ZipPackage package;
  const ZipPackage::OpenResult opened = package.Open(path, !existing);
  Workbook workbook(package);
  if (opened == ZipPackage::OpenResult::CannotOpen) {
    ShowFailure(prompts, "Unable to open or create the workbook " + path + ".");
    return finish(0);
  }
  const bool loaded = opened == ZipPackage::OpenResult::Opened &&
                      (existing ? workbook.Load() : workbook.Create());
  if (!loaded) {
    ShowFailure(prompts, "The file " + path +
                             " is not a workbook this program can update (an Excel 2007 or later "
                             ".xlsx file).  It was left unchanged.");
    return finish(0);
  }

  const OutputTable table =
      OutputTable::ForRecordsInView(database, OutputMode::Document, options.linkedAsShownValue);
  const std::string utf8Name = Windows1252::ToUtf8(WorksheetNameFor(database.GetDatabaseName()));

  std::string sheetPart = existing ? workbook.FindSheetPart(utf8Name) : std::string();
  std::unique_ptr<SheetProducer> sheet;
  if (!sheetPart.empty()) {
    const auto old = package.ReadPart(sheetPart);
    bool hadFormulas = false;
    sheet = old ? RefillSheet(*old, table, options.linkedAsShownValue, hadFormulas) : nullptr;
    if (!sheet) {
      ShowFailure(prompts, "The sheet " + database.GetDatabaseName() + " of the workbook " + path +
                               " cannot be replaced.  The workbook was left unchanged.");
      return finish(0);
    }
    if (hadFormulas) workbook.DropCalculationChain();
  } else {
    sheetPart = workbook.AddFirstSheet(utf8Name);
    sheet = MakeNewSheet(table, options.linkedAsShownValue);
  }

  if (!workbook.Save() || !package.WritePart(sheetPart, *sheet, true) ||
      !package.Commit()) {
    ShowFailure(prompts, "Unable to write the workbook " + path + ".");
    return finish(0);
  }
  return finish(1);
}

}  // namespace corvella
