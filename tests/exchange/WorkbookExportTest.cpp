/*
 * Exports small databases to xlsx files and reads the files back as zip packages and XML, so that
 * what is checked is the workbook as stored. Most tests either start without a file or write a
 * hand-made foreign workbook first, then export and follow the workbook's relationships from sheet
 * name to sheet part to cell texts. Replacing a sheet, adding one and refusing a file are tested
 * apart, because each must leave different things alone. An export returns 1 when it succeeded and
 * 0 when it refused the file.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <cstdlib>
#include <map>
#include <pugixml.hpp>

#include "OfficeTestDatabase.h"
#include "exchange/SheetRowWriter.h"
#include "exchange/WorkbookExport.h"
#include "exchange/ZipPackage.h"
#include "support/ScriptedPrompts.h"

namespace corvella::test {
namespace {

struct LetterCase {
  int column;
  const char* letters;
};

class ColumnLettersTest : public ::testing::TestWithParam<LetterCase> {};

TEST_P(ColumnLettersTest, CountsLikeASpreadsheet) {
  EXPECT_EQ(SpreadsheetColumnLetters(GetParam().column), GetParam().letters);
}

// The letters count without a zero: 26 single letters (0 to 25) and 26 * 26 = 676 pairs (26 to
// 701), so 702 is the first column with three letters. The cases lie on both sides of each step.
INSTANTIATE_TEST_SUITE_P(Columns, ColumnLettersTest,
                         ::testing::Values(LetterCase{0, "A"}, LetterCase{25, "Z"},
                                           LetterCase{26, "AA"}, LetterCase{27, "AB"},
                                           LetterCase{29, "AD"}, LetterCase{51, "AZ"},
                                           LetterCase{52, "BA"}, LetterCase{701, "ZZ"},
                                           LetterCase{702, "AAA"}));

// Each forbidden character becomes one underscore, so the length stays the same, and so do the
// apostrophes at both ends. Names are cut at 31 characters, the longest sheet name Excel takes.
TEST(WorksheetName, ReplacesWhatASheetNameCannotHold) {
  EXPECT_EQ(WorksheetNameFor("Stock"), "Stock");
  EXPECT_EQ(WorksheetNameFor("a:b\\c/d?e*f[g]"), "a_b_c_d_e_f_g_");
  EXPECT_EQ(WorksheetNameFor("'quoted'"), "_quoted_");
  EXPECT_EQ(WorksheetNameFor(std::string(40, 'x')), std::string(31, 'x'));
}

// The parts of a workbook that another program wrote: a sheet "Prices" with a formula,
// a sheet "Stock" with formats and old contents, a named range and an unrelated part.
const std::map<std::string, std::string>& ForeignParts() {
  // Several details here are what the tests lean on. Stock has sheetId 4 although it is the second
  // sheet, its relationship target starts at the package root while that of Prices is relative,
  // and its row 3 lists E3 before C3. The calculation chain names a cell of each sheet. The map is
  // built once, so its strings live until the program ends.
  static const std::map<std::string, std::string> parts = {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
       "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
       "<Override PartName=\"/xl/worksheets/sheet2.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
       "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/>"
       "</Types>"},
      {"_rels/.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
       "</Relationships>"},
      {"xl/workbook.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
       "<bookViews><workbookView activeTab=\"1\"/></bookViews>"
       "<sheets><sheet name=\"Prices\" sheetId=\"1\" r:id=\"rId1\"/>"
       "<sheet name=\"Stock\" sheetId=\"4\" r:id=\"rId2\"/></sheets>"
       "<definedNames><definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">Prices!$A$1:$B$2</definedName></definedNames>"
       "</workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
       "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/>"
       "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain\" Target=\"calcChain.xml\"/>"
       "</Relationships>"},
      {"xl/worksheets/sheet1.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
       "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
       "<row r=\"1\"><c r=\"A1\"><v>2</v></c><c r=\"B1\"><f>A1*2</f><v>4</v></c></row>"
       "</sheetData></worksheet>"},
      {"xl/worksheets/sheet2.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
       "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
       "<dimension ref=\"A1:C9\"/><cols><col min=\"1\" max=\"1\" width=\"30\" customWidth=\"1\"/></cols>"
       "<sheetData>"
       "<row r=\"1\" spans=\"1:3\"><c r=\"A1\" s=\"1\" t=\"inlineStr\"><is><t>old name</t></is></c></row>"
       "<row r=\"3\" ht=\"30\" customHeight=\"1\"><c r=\"E3\" t=\"inlineStr\"><is><t>old</t></is></c>"
       "<c r=\"C3\" s=\"2\"><f>1+1</f><v>2</v></c></row>"
       "<row r=\"9\"><c r=\"D9\" s=\"3\"><v>5</v></c></row>"
       "</sheetData><pageMargins left=\"1\" right=\"1\" top=\"1\" bottom=\"1\" header=\"0.5\" footer=\"0.5\"/>"
       "</worksheet>"},
      {"xl/calcChain.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
       "<calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
       "<c r=\"B1\" i=\"1\"/><c r=\"C3\" i=\"4\"/></calcChain>"},
      {"docProps/custom.xml", "<?xml version=\"1.0\"?><Properties>kept as it is</Properties>"},
  };
  return parts;
}

// Returns void because the fatal ASSERT macros return from the function without a value. Such a
// failure ends only this helper, and the calling test goes on.
void WriteForeignWorkbook(const std::string& path) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, bytes] : ForeignParts()) {
    // The last argument 0 means that libzip neither copies nor frees the bytes. It reads them in
    // zip_close, so they have to live until then, as the static map ensures.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

// A part that isn't there reads as "<missing/>". That is well-formed XML, so ParsePart loads it
// and the lookups that follow find nothing, and a test can also compare with it to show that a
// part is gone.
std::string ReadPart(const std::string& path, const std::string& part) {
  ZipPackage package;
  EXPECT_EQ(package.Open(path, false), ZipPackage::OpenResult::Opened);
  return package.ReadPart(part).value_or("<missing/>");
}

// Returns the document itself, because pugixml nodes only point into it. Callers keep it in a
// variable for as long as they use its nodes.
pugi::xml_document ParsePart(const std::string& path, const std::string& part) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(ReadPart(path, part).c_str()));
  return document;
}

// Sheet name -> part, in workbook order.
std::vector<std::pair<std::string, std::string>> Sheets(const std::string& path) {
  // The workbook gives the order and the names of the sheets, but only a relationship id for the
  // part. The id is looked up in the relationships of the workbook to find the target.
  const pugi::xml_document workbook = ParsePart(path, "xl/workbook.xml");
  const pugi::xml_document rels = ParsePart(path, "xl/_rels/workbook.xml.rels");
  std::vector<std::pair<std::string, std::string>> sheets;
  for (pugi::xml_node sheet : workbook.child("workbook").child("sheets").children("sheet")) {
    const std::string id = sheet.attribute("r:id").value();
    std::string target = rels.child("Relationships")
                             .find_child_by_attribute("Relationship", "Id", id.c_str())
                             .attribute("Target")
                             .value();
    // "/xl/worksheets/sheet2.xml" counts from the package root and only loses its slash, while
    // "worksheets/sheet1.xml" counts from the folder of the workbook part and gets "xl/" in front.
    // Both end up as names that ReadPart takes.
    if (target[0] == '/') target = target.substr(1);
    else target = "xl/" + target;
    sheets.emplace_back(sheet.attribute("name").value(), target);
  }
  return sheets;
}

// Cell reference -> text of the inline-string cells.
std::map<std::string, std::string> CellTexts(const std::string& path, const std::string& part) {
  const pugi::xml_document sheet = ParsePart(path, part);
  std::map<std::string, std::string> cells;
  for (pugi::xml_node row : sheet.child("worksheet").child("sheetData").children("row")) {
    for (pugi::xml_node cell : row.children("c")) {
      // Cells of another type, and cells that hold only a format, are left out. A reference
      // missing from the map therefore means no inline text there, not that the cell is absent.
      if (std::string_view(cell.attribute("t").value()) == "inlineStr") {
        // Parsing with the default options keeps blanks at the ends of a text, which the " padded
        // " cells depend on.
        cells[cell.attribute("r").value()] = cell.child("is").child("t").text().get();
      }
    }
  }
  return cells;
}

class WorkbookExportTest : public ::testing::Test {
 protected:
  WorkbookExportTest() {
    // Set before the database is made, as the context is handed over there.
    context_.prompts = &prompts_;
    // Private is made with false, which keeps it out of the export. Its neighbours close up, so
    // Notes lands in column D and not in E.
    database_ = MakeExportDatabase("Stock", {{FieldType::Text, "Name"},
                                             {FieldType::Integer, "Count"},
                                             {FieldType::CheckBox, "Paid"},
                                             {FieldType::Text, "Private", false},
                                             {FieldType::Note, "Notes"}},
                                   context_);
    AddExportRecord(*database_, [](EditBuffer& b) {
      // The byte E9 is é in Windows-1252 and has to come out as the UTF-8 bytes C3 A9; the
      // ampersand and the angle brackets need escaping in XML.
      b.SetText(0, "caf\xe9 & <tea>");
      b.SetText(1, "12");
      b.SetByte(2, 1);
      b.SetText(3, "secret");
      b.SetText(4, "one\ntwo");
    });
    // Only the name is set. The unset number and check box are still exported as "0", while the
    // empty note gives no text.
    AddExportRecord(*database_, [](EditBuffer& b) { b.SetText(0, " padded "); });
  }

  // The context points to prompts_ and the database is made with that context, so both are
  // declared before the database and destroyed after it.
  ScriptedPrompts prompts_;
  EngineContext context_;
  std::unique_ptr<CorvellaPDB> database_;
  TemporaryFolder folder_;
};

TEST_F(WorkbookExportTest, ANewFileGetsOneSheetNamedAfterTheDatabase) {
  const std::string path = folder_ / "new.xlsx";
  ASSERT_EQ(ExportToExcel(*database_, path, {}), 1);
  const auto sheets = Sheets(path);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].first, "Stock");
  // The maps are compared whole, so a cell too many fails as well: the text "secret", a fifth
  // column or a D3 would each show up here.
  const std::map<std::string, std::string> expected = {
      {"A1", "Name"}, {"B1", "Count"}, {"C1", "Paid"}, {"D1", "Notes"},
      {"A2", "caf\xc3\xa9 & <tea>"}, {"B2", "12"}, {"C2", "1"}, {"D2", "one\ntwo"},
      {"A3", " padded "}, {"B3", "0"}, {"C3", "0"}};
  EXPECT_EQ(CellTexts(path, sheets[0].second), expected);
  // The content types name a part with a leading slash, which the names from Sheets don't have.
  EXPECT_NE(ReadPart(path, "[Content_Types].xml").find("/" + sheets[0].second), std::string::npos);
  ASSERT_EQ(prompts_.Of(PromptRecord::Kind::ProgressStart).size(), 1u);
  EXPECT_EQ(prompts_.Of(PromptRecord::Kind::ProgressStart)[0].text,
            "Exporting to Microsoft Excel File...");
  EXPECT_TRUE(prompts_.Messages().empty());
}

TEST_F(WorkbookExportTest, ExportingTwiceReplacesTheSheet) {
  const std::string path = folder_ / "twice.xlsx";
  ASSERT_EQ(ExportToExcel(*database_, path, {}), 1);
  // The padded record moves up from row 3 to row 2. The second export has one row less than the
  // first, so a row left over from the first would be found at A3.
  database_->DeleteRecord(0);
  ASSERT_EQ(ExportToExcel(*database_, path, {}), 1);
  const auto sheets = Sheets(path);
  ASSERT_EQ(sheets.size(), 1u);
  const auto cells = CellTexts(path, sheets[0].second);
  EXPECT_EQ(cells.at("A2"), " padded ");
  EXPECT_EQ(cells.count("A3"), 0u);
}

TEST_F(WorkbookExportTest, TwoDatabasesGiveTwoSheetsTheNewerFirst) {
  const std::string path = folder_ / "two.xlsx";
  ASSERT_EQ(ExportToExcel(*database_, path, {}), 1);
  // Another database name means another sheet, so nothing is replaced. The new sheet goes in front
  // and gets a part of its own, and the Stock sheet keeps its cells.
  auto other = MakeExportDatabase("Orders", {{FieldType::Text, "Order"}});
  AddExportRecord(*other, [](EditBuffer& b) { b.SetText(0, "A-1"); });
  ASSERT_EQ(ExportToExcel(*other, path, {}), 1);
  const auto sheets = Sheets(path);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].first, "Orders");
  EXPECT_EQ(sheets[1].first, "Stock");
  EXPECT_NE(sheets[0].second, sheets[1].second);
  EXPECT_EQ(CellTexts(path, sheets[0].second).at("A2"), "A-1");
  EXPECT_EQ(CellTexts(path, sheets[1].second).at("A3"), " padded ");
}

TEST_F(WorkbookExportTest, ReplacingASheetKeepsItsFormatsAndEveryOtherPart) {
  const std::string path = folder_ / "foreign.xlsx";
  WriteForeignWorkbook(path);
  ASSERT_EQ(ExportToExcel(*database_, path, {}), 1);

  // Compared byte for byte: parts that the export has no need to change must not even be written
  // out anew by an XML library.
  EXPECT_EQ(ReadPart(path, "xl/worksheets/sheet1.xml"), ForeignParts().at("xl/worksheets/sheet1.xml"));
  EXPECT_EQ(ReadPart(path, "docProps/custom.xml"), ForeignParts().at("docProps/custom.xml"));
  const auto sheets = Sheets(path);
  ASSERT_EQ(sheets.size(), 2u);
  // The sheet is found by its name and keeps its position and its part, although its target is
  // written from the package root.
  EXPECT_EQ(sheets[1], (std::pair<std::string, std::string>{"Stock", "xl/worksheets/sheet2.xml"}));

  const auto cells = CellTexts(path, "xl/worksheets/sheet2.xml");
  EXPECT_EQ(cells.at("A1"), "Name");
  EXPECT_EQ(cells.count("E3"), 0u);  // the old contents are gone
  const pugi::xml_document sheet = ParsePart(path, "xl/worksheets/sheet2.xml");
  const pugi::xml_node data = sheet.child("worksheet").child("sheetData");
  // Formats are the s attributes of the cells. The new text goes into the old cell, so A1 has a
  // new value and its old style 1.
  EXPECT_STREQ(data.find_child_by_attribute("row", "r", "1")
                   .find_child_by_attribute("c", "r", "A1").attribute("s").value(), "1");
  const pugi::xml_node row3 = data.find_child_by_attribute("row", "r", "3");
  EXPECT_STREQ(row3.attribute("ht").value(), "30");
  // C3 now holds the check box of the second record. Its style stays, but the formula 1+1 has to
  // go, or a spreadsheet would calculate 2 over the exported value.
  const pugi::xml_node c3 = row3.find_child_by_attribute("c", "r", "C3");
  EXPECT_STREQ(c3.attribute("s").value(), "2");
  EXPECT_FALSE(c3.child("f"));
  // Row 9 lies below the exported rows 1 to 3. Its contents go like the others, yet the cell stays
  // for the sake of its style.
  EXPECT_STREQ(data.find_child_by_attribute("row", "r", "9")
                   .find_child_by_attribute("c", "r", "D9").attribute("s").value(), "3");
  EXPECT_STREQ(sheet.child("worksheet").child("cols").child("col").attribute("width").value(), "30");
  // The old range was A1:C9. The new one covers what was exported, four columns by the names and
  // two records, and doesn't count the cell D9 that holds only a format.
  EXPECT_STREQ(sheet.child("worksheet").child("dimension").attribute("ref").value(), "A1:D3");
  // Its formulas went, so the calculation chain that listed them went too.
  EXPECT_EQ(ReadPart(path, "xl/calcChain.xml"), "<missing/>");
  // The entry in the content types has to go along with the part. The chain goes as a whole, with
  // its entry for B1 of Prices too, although that formula itself stays in its sheet.
  EXPECT_EQ(ReadPart(path, "[Content_Types].xml").find("calcChain"), std::string::npos);
}

TEST_F(WorkbookExportTest, ANewSheetGoesFirstAndSheetPositionsMove) {
  const std::string path = folder_ / "foreign-add.xlsx";
  WriteForeignWorkbook(path);
  auto other = MakeExportDatabase("Orders", {{FieldType::Text, "Order"}});
  ASSERT_EQ(ExportToExcel(*other, path, {}), 1);

  // Adding a sheet removes no formula, so here the calculation chain stays as well, and both old
  // sheets keep every byte.
  for (const char* part : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/calcChain.xml",
                           "docProps/custom.xml"}) {
    EXPECT_EQ(ReadPart(path, part), ForeignParts().at(part)) << part;
  }
  const auto sheets = Sheets(path);
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(sheets[0].first, "Orders");
  // sheet1.xml and sheet2.xml are taken, so the new part gets the next free number.
  EXPECT_EQ(sheets[0].second, "xl/worksheets/sheet3.xml");
  const pugi::xml_document workbook = ParsePart(path, "xl/workbook.xml");
  const pugi::xml_node root = workbook.child("workbook");
  // The ids in use are 1 and 4. The new one is 5, above the highest; counting the sheets would
  // give 3.
  EXPECT_STREQ(root.child("sheets").child("sheet").attribute("sheetId").value(), "5");
  // The print area and the active tab refer to sheets by position, counted from 0. With a new
  // sheet in front each has to grow by one, from 0 to 1 and from 1 to 2, to mean the same sheet as
  // before.
  EXPECT_STREQ(root.child("definedNames").child("definedName").attribute("localSheetId").value(), "1");
  EXPECT_STREQ(root.child("bookViews").child("workbookView").attribute("activeTab").value(), "2");
  EXPECT_EQ(CellTexts(path, sheets[0].second).at("A1"), "Order");
}

TEST_F(WorkbookExportTest, TwentyEightColumnsReachAB) {
  std::vector<FieldSpec> fields;
  // Field i is named F(i + 1), so the name in a cell tells its field: Z is index 25 and holds F26,
  // and AB is index 27 and holds F28.
  for (int i = 0; i < 28; ++i) fields.push_back({FieldType::Text, "F" + std::to_string(i + 1)});
  auto wide = MakeExportDatabase("Wide", fields);
  // Only the last field has a text, so it has to reach column AB of its row with nothing but empty
  // fields before it.
  AddExportRecord(*wide, [](EditBuffer& b) { b.SetText(27, "last"); });
  const std::string path = folder_ / "wide.xlsx";
  ASSERT_EQ(ExportToExcel(*wide, path, {}), 1);
  const auto cells = CellTexts(path, Sheets(path)[0].second);
  EXPECT_EQ(cells.at("Z1"), "F26");
  EXPECT_EQ(cells.at("AA1"), "F27");
  EXPECT_EQ(cells.at("AB1"), "F28");
  EXPECT_EQ(cells.at("AB2"), "last");
  EXPECT_EQ(cells.count("AC1"), 0u);
}

TEST_F(WorkbookExportTest, AnEmptyDatabaseNameAddsANumberedSheet) {
  const std::string path = folder_ / "unnamed.xlsx";
  // Without a name there is no sheet to recognise as the old one. Each export adds a sheet under
  // the next number, and the second goes in front of the first.
  database_->SetDatabaseName("");
  ASSERT_EQ(ExportToExcel(*database_, path, {}), 1);
  ASSERT_EQ(ExportToExcel(*database_, path, {}), 1);
  const auto sheets = Sheets(path);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].first, "Sheet2");
  EXPECT_EQ(sheets[1].first, "Sheet1");
}

TEST_F(WorkbookExportTest, AFileThatIsNoWorkbookIsLeftUntouched) {
  const std::string path = folder_ / "old.xls";
  const std::string oldBytes = std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + std::string(600, '\0');
  // The stream is a temporary that closes at the end of this statement, so the whole file is on
  // disk before the export opens it.
  std::ofstream(path, std::ios::binary) << oldBytes;
  EXPECT_EQ(ExportToExcel(*database_, path, {}), 0);
  EXPECT_EQ(ReadWholeFile(path), oldBytes);
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  EXPECT_NE(prompts_.Messages()[0].find("is not a workbook"), std::string::npos);
  // The progress display is closed exactly once on the failing path too.
  EXPECT_EQ(prompts_.Of(PromptRecord::Kind::ProgressEnd).size(), 1u);
}

// This file does open as a zip archive, so it gets past the point where the previous one fails and
// has to be refused for its missing workbook.
TEST_F(WorkbookExportTest, AZipWithoutWorkbookIsLeftUntouched) {
  const std::string path = folder_ / "other.zip";
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  // libzip reads the text only in zip_close, so it is kept in a variable that outlives that call.
  const std::string text = "hello";
  zip_file_add(archive, "readme.txt", zip_source_buffer(archive, text.data(), text.size(), 0), 0);
  ASSERT_EQ(zip_close(archive), 0);
  const std::string before = ReadWholeFile(path);
  EXPECT_EQ(ExportToExcel(*database_, path, {}), 0);
  EXPECT_EQ(ReadWholeFile(path), before);
}

// Opens the workbook in LibreOffice when it is installed (it is not needed otherwise).
TEST_F(WorkbookExportTest, ALargeSheetKeepsEveryRowInOrder) {
  // Enough rows for the sheet to be made and compressed in many pieces, each row of its
  // own length so that pieces end at different places within rows.
  constexpr int kAdded = 4000;
  for (int r = 0; r < kAdded; ++r) {
    AddExportRecord(*database_, [r](EditBuffer& b) {
      // The tail has 0 to 36 ampersands. Each is escaped to five characters in the XML, so the
      // lengths differ widely and a piece may also end inside an escape.
      b.SetText(0, "row " + std::to_string(r) + std::string(static_cast<std::size_t>(r % 37), '&'));
      b.SetText(1, std::to_string(r));
    });
  }
  const std::string path = folder_ / "large.xlsx";
  ASSERT_EQ(ExportToExcel(*database_, path, {}), 1);
  const auto sheets = Sheets(path);
  ASSERT_EQ(sheets.size(), 1u);
  const auto cells = CellTexts(path, sheets[0].second);
  for (const int r : {0, 1, 1234, kAdded - 1}) {
    // Row 1 holds the names and rows 2 and 3 the two records of the fixture, so record r stands in
    // row r + 4: record 0 in A4 and record 3999 in A4003.
    const std::string row = std::to_string(r + 4);  // after the names and two records
    EXPECT_EQ(cells.at("A" + row), "row " + std::to_string(r) + std::string(static_cast<std::size_t>(r % 37), '&'));
    EXPECT_EQ(cells.at("B" + row), std::to_string(r));
  }
  // A4004 would be one row too many, such as a piece written twice.
  EXPECT_EQ(cells.count("A" + std::to_string(kAdded + 4)), 0u);
}

TEST_F(WorkbookExportTest, LibreOfficeReadsTheWorkbook) {
  // The shell lookup fails when soffice isn't on the path; the test then counts as skipped, not as
  // failed.
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "soffice not installed";
  const std::string path = folder_ / "check.xlsx";
  WriteForeignWorkbook(path);
  ASSERT_EQ(ExportToExcel(*database_, path, {}), 1);
  // HOME points to the temporary folder so that LibreOffice keeps its profile there and leaves the
  // user's own alone. The cd makes check.csv land beside the workbook.
  const std::string command = "cd '" + folder_.Path().string() +
                              "' && HOME='" + folder_.Path().string() +
                              "' soffice --headless --convert-to csv check.xlsx >/dev/null 2>&1";
  // Row 1 of Prices holds 2 and A1*2, which gives "2,4". This shows that the changed package opens
  // and that its untouched sheet still reads correctly; the exported sheet isn't part of the CSV
  // file.
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The first sheet (Prices) is what a CSV conversion writes.
  EXPECT_EQ(ReadWholeFile(folder_.Path() / "check.csv").substr(0, 3), "2,4");
}

}  // namespace
}  // namespace corvella::test
