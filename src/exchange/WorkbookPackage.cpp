/*
 * Keeps the workbook, its relationships and the package's content types as parsed XML and edits
 * them together, so that they go on agreeing about which sheets exist. Load or Create must succeed
 * before the other methods are used, because they set workbookPart_ and sheets_. A sheet is found
 * by going from its name to a relationship id and from that to a part name. Edits to the three
 * documents stay in memory and set changed_; Save writes them to the package, and committing is
 * left to the caller.
 */
#include "exchange/WorkbookPackage.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "exchange/OfficeXml.h"

namespace corvella {
namespace {

constexpr char kWorksheetRelationship[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
constexpr char kWorksheetContentType[] =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";

// ---- The empty workbook a new file starts from ----------------------------------------

constexpr char kNewContentTypes[] =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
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
// The list of sheets starts empty and a workbook needs at least one, so Create has to be followed
// by AddFirstSheet.
constexpr char kNewWorkbook[] =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<bookViews><workbookView/></bookViews><sheets/></workbook>";
// The styles take rId1, so the first sheet added to a new workbook gets rId2.
constexpr char kNewWorkbookRelationships[] =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/></Relationships>";
// New sheets write cells without a style number, so they all use the single cell format at index
// 0.
constexpr char kNewStyles[] =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
    "borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
    "xfId=\"0\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

// ---- Package paths --------------------------------------------------------------------

std::string FolderOf(const std::string& part) {
  // The slash is kept, so that a name can be appended directly: "xl/workbook.xml" gives "xl/", and
  // a part at the root gives "".
  const std::size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// For example, "xl/workbook.xml" has its relationships in "xl/_rels/workbook.xml.rels".
std::string RelationshipsPartOf(const std::string& part) {
  const std::size_t slash = part.rfind('/');
  const std::string name = slash == std::string::npos ? part : part.substr(slash + 1);
  return FolderOf(part) + "_rels/" + name + ".rels";
}

// A relationship target made into a part name ("xl/worksheets/sheet1.xml").
std::string ResolveTarget(const std::string& folder, std::string_view target) {
  // A target with a leading slash counts from the root of the package, any other from the given
  // folder.
  std::string joined = !target.empty() && target[0] == '/' ? std::string(target.substr(1))
                                                           : folder + std::string(target);
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= joined.size()) {
    std::size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    const std::string segment = joined.substr(start, end - start);
    // From the folder "xl/", the target "../custom/a.xml" becomes "custom/a.xml". A ".." at the
    // root has nothing to take away and is dropped.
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

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool WorkbookPackage::Load() {
  pugi::xml_document packageRelationships;
  const auto packageRels = package_.ReadPart("_rels/.rels");
  if (!packageRels || !ParseXml(*packageRels, packageRelationships)) return false;
  for (pugi::xml_node relationship : packageRelationships.document_element().children()) {
    const std::string_view type = relationship.attribute("Type").value();
    // The workbook part is looked up because its name is not fixed. Only the end of the type is
    // compared, as its beginning differs between the transitional and the strict form of the
    // format.
    if (type.ends_with("/officeDocument")) {
      workbookPart_ = ResolveTarget("", relationship.attribute("Target").value());
      break;
    }
  }
  if (workbookPart_.empty()) return false;
  return LoadParts();
}

// Parts written to the package cannot be read back before it is committed, so the new
// workbook's own parts are parsed from their text.
bool WorkbookPackage::Create() {
  workbookPart_ = "xl/workbook.xml";
  const std::string workbook = std::string(kPartDeclaration) + kNewWorkbook;
  const std::string relationships = std::string(kPartDeclaration) + kNewWorkbookRelationships;
  const std::string contentTypes = std::string(kPartDeclaration) + kNewContentTypes;
  // Create writes only the package relationships and the styles itself; the flag makes Save write
  // the three parsed documents.
  changed_ = true;
  return package_.WritePart("_rels/.rels",
                            std::string(kPartDeclaration) + kNewPackageRelationships) &&
         package_.WritePart("xl/styles.xml", std::string(kPartDeclaration) + kNewStyles) &&
         ParseParts(workbook, relationships, contentTypes);
}

std::string WorkbookPackage::FindSheetPart(const std::string& utf8Name) const {
  if (utf8Name.empty()) return {};
  pugi::xml_node match;
  // An exact match anywhere in the list wins over one that differs in case. The second pass is
  // needed because spreadsheet programs do not allow two sheet names that differ only in case.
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
  // An empty result can therefore also mean that the sheet is listed but its relationship is
  // missing.
  return {};
}

std::string WorkbookPackage::AddFirstSheet(std::string utf8Name) {
  int sheetCount = 0;
  unsigned highestId = 0;
  for (pugi::xml_node sheet : sheets_.children()) {
    if (LocalName(sheet.name()) != "sheet") continue;
    ++sheetCount;
    // Sheet ids must be unique but say nothing about position, so the new first sheet can take the
    // highest one plus 1.
    highestId = std::max(highestId, sheet.attribute("sheetId").as_uint());
  }
  if (utf8Name.empty()) {
    // With two sheets the first try is "Sheet3", and the number rises until no listed sheet has
    // that name.
    for (int n = sheetCount + 1;; ++n) {
      utf8Name = "Sheet" + std::to_string(n);
      if (FindSheetPart(utf8Name).empty() && !HasSheetNamed(utf8Name)) break;
    }
  }
  const std::string folder = FolderOf(workbookPart_);
  std::string target;
  for (int n = 1;; ++n) {
    target = "worksheets/sheet" + std::to_string(n) + ".xml";
    // An override may be left over for a part that is not in the package, and a second one for the
    // same name would make the content types invalid, so both places are checked.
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
  // The target is relative to the workbook's folder, while the override below names the same part
  // from the root with a leading slash.
  relationship.append_attribute("Target") = target.c_str();

  pugi::xml_node override = contentTypes_.document_element().append_child("Override");
  override.append_attribute("PartName") = ("/" + folder + target).c_str();
  override.append_attribute("ContentType") = kWorksheetContentType;

  // The element takes the prefix of its parent to share its namespace, and goes to the front to
  // become the first tab.
  pugi::xml_node sheet = sheets_.prepend_child((PrefixOf(sheets_.name()) + "sheet").c_str());
  sheet.append_attribute("name") = utf8Name.c_str();
  sheet.append_attribute("sheetId") = highestId + 1;
  sheet.append_attribute((RelationshipPrefix() + "id").c_str()) = id.c_str();
  // Uses the count taken before the insertion, since only the older sheets have moved.
  ShiftSheetPositions(sheetCount);
  // The part is only announced so far; the caller has to write it under this name before
  // committing.
  return folder + target;
}

void WorkbookPackage::DropCalculationChain() {
  pugi::xml_node root = relationships_.document_element();
  for (pugi::xml_node relationship : root.children()) {
    // A workbook without a calculation chain passes through the loop unchanged.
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
    // The node the loop stands on has been removed, so the loop must not go on from it.
    break;
  }
}

bool WorkbookPackage::Save() {
  // Replacing the rows of an existing sheet that held no formulas touches none of these documents,
  // so they are not rewritten.
  if (!changed_) return true;
  return package_.WritePart(workbookPart_, SaveXml(workbook_)) &&
         package_.WritePart(RelationshipsPartOf(workbookPart_), SaveXml(relationships_)) &&
         package_.WritePart("[Content_Types].xml", SaveXml(contentTypes_));
}

bool WorkbookPackage::LoadParts() {
  const auto workbook = package_.ReadPart(workbookPart_);
  const auto relationships = package_.ReadPart(RelationshipsPartOf(workbookPart_));
  const auto contentTypes = package_.ReadPart("[Content_Types].xml");
  return workbook && relationships && contentTypes &&
         ParseParts(*workbook, *relationships, *contentTypes);
}

bool WorkbookPackage::ParseParts(const std::string& workbook, const std::string& relationships,
                                 const std::string& contentTypes) {
  if (!ParseXml(workbook, workbook_) || !ParseXml(relationships, relationships_) ||
      !ParseXml(contentTypes, contentTypes_)) {
    return false;
  }
  if (LocalName(workbook_.document_element().name()) != "workbook") return false;
  // This is a handle into workbook_, so parsing that document again makes it invalid until it is
  // looked up anew.
  sheets_ = ChildNamed(workbook_.document_element(), "sheets");
  return static_cast<bool>(sheets_);
}

// Looks at the list alone, so it also finds a sheet whose relationship is missing, for which
// FindSheetPart returns an empty name.
bool WorkbookPackage::HasSheetNamed(const std::string& utf8Name) const {
  for (pugi::xml_node sheet : sheets_.children()) {
    if (EqualIgnoringCase(sheet.attribute("name").value(), utf8Name)) return true;
  }
  return false;
}

// Part names in a package are equivalent regardless of ASCII case, hence the loose comparison.
bool WorkbookPackage::HasOverride(const std::string& partName) const {
  for (pugi::xml_node entry : contentTypes_.document_element().children()) {
    if (EqualIgnoringCase(entry.attribute("PartName").value(), partName)) return true;
  }
  return false;
}

bool WorkbookPackage::HasRelationshipId(const std::string& id) const {
  for (pugi::xml_node relationship : relationships_.document_element().children()) {
    if (id == relationship.attribute("Id").value()) return true;
  }
  return false;
}

std::string WorkbookPackage::RelationshipPrefix() {
  pugi::xml_node root = workbook_.document_element();
  for (pugi::xml_attribute attribute : root.attributes()) {
    const std::string_view name = attribute.name();
    // Only declarations with a prefix count, because an attribute without a prefix does not take
    // the default namespace. "xmlns:r" gives "r:", the first 6 characters being "xmlns:".
    if (name.starts_with("xmlns:") &&
        std::string_view(attribute.value()) == kRelationshipNamespace) {
      return std::string(name.substr(6)) + ":";
    }
  }
  // Without a declaration the id attribute would have an undeclared prefix, so one is added to the
  // root.
  root.append_attribute("xmlns:r") = kRelationshipNamespace;
  return "r:";
}

void WorkbookPackage::ShiftSheetPositions(int sheetsBefore) {
  // In a workbook that had no sheets, no position refers to an older sheet, and the new one is the
  // active tab by default.
  if (sheetsBefore == 0) return;
  pugi::xml_node root = workbook_.document_element();
  if (pugi::xml_node names = ChildNamed(root, "definedNames")) {
    for (pugi::xml_node name : names.children()) {
      // This attribute holds a position in the list of sheets, not a sheet id, so a name local to
      // the former first sheet goes from 0 to 1.
      pugi::xml_attribute local = name.attribute("localSheetId");
      if (local) local = local.as_uint() + 1;
    }
  }
  if (pugi::xml_node views = ChildNamed(root, "bookViews")) {
    for (pugi::xml_node view : views.children()) {
      pugi::xml_attribute active = view.attribute("activeTab");
      // A missing activeTab means 0, which would now be the new sheet; it is written out as 1 so
      // that the sheet that was in front stays there.
      if (!active) active = view.append_attribute("activeTab");
      active = active.as_uint() + 1;
      if (pugi::xml_attribute first = view.attribute("firstSheet")) first = first.as_uint() + 1;
    }
  }
}

}  // namespace corvella
