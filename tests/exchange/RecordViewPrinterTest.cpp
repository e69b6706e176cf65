// The record view print layout on a canvas with fixed metrics: every character 10 pixels
// wide, lines 10 pixels high, 100 pixels to the inch (7 inches = 70 characters).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LinkFixtures.h"
#include "exchange/LinkedDatabases.h"
#include "exchange/RecordViewPrinter.h"
#include "support/ScriptedPrompts.h"

namespace corvella::test {
namespace {

// One recorded drawing call. The comparison covers page, height and text at once, so a line with
// the right text in the wrong place fails.
struct DrawnLine {
  int page;
  int y;
  std::string text;
  bool operator==(const DrawnLine&) const = default;
};

// Draws nothing but records each call with the page it fell on. The round metrics let the expected
// positions be worked out by hand: line n of a page, counted from 0, stands at 15 * n + 10.
class FixedCanvas : public PrintCanvas {
 public:
  explicit FixedCanvas(int pageHeight) : pageHeight_(pageHeight) {}
  int TextWidth(std::string_view text) override { return 10 * static_cast<int>(text.size()); }
  int TextHeight(std::string_view) override { return 10; }
  int PixelsPerInch() override { return 100; }
  int PageHeight() override { return pageHeight_; }
  void DrawText(int x, int y, std::string_view text) override {
    // The left edge is the same at every depth, so the indentation of linked records has to come
    // as blanks within the text.
    EXPECT_EQ(x, 20);
    lines.push_back({page, y, std::string(text)});
  }
  void DrawImage(int, int y, std::span<const std::uint8_t>, int scale) override {
    EXPECT_EQ(scale, 2);
    lines.push_back({page, y, "<picture>"});
  }
  void NewPage() override { ++page; }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const DrawnLine& line : lines) texts.push_back(line.text);
    return texts;
  }

  int page = 0;
  std::vector<DrawnLine> lines;

 private:
  int pageHeight_;
};

// At blanks: "Note:" and the two 30-letter words make 67 characters, and the 20 letters after them
// would pass 70, so they start a new line. Long word: 100 letters fit on no line, so "Name:"
// stands alone and the word is cut after a multiple of ten, into 60 and 40. Indented: the three
// blanks are repeated before every part.
TEST(RecordViewPrinterTest, LongLinesWrapAtBlanksAndLongWordsInTens) {
  struct Case {
    const char* name;
    std::string text;
    int depth;
    std::vector<std::string> lines;
  };
  const std::string words =
      "Note: " + std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(20, 'c');
  const std::vector<Case> cases = {
      {"fits", "Name: Robin", 0, {"Name: Robin"}},
      {"at blanks",
       words,
       0,
       {"Note: " + std::string(30, 'a') + " " + std::string(30, 'b'), std::string(20, 'c')}},
      {"long word",
       "Name: " + std::string(100, 'x'),
       0,
       {"Name:", std::string(60, 'x'), std::string(40, 'x')}},
      {"indented",
       "Name: " + std::string(100, 'x'),
       1,
       {"   Name:", "   " + std::string(60, 'x'), "   " + std::string(40, 'x')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The page is high enough that no page break comes between the lines.
    FixedCanvas canvas(10000);
    LinkedDatabases links;
    RecordViewPrinter printer(canvas, links);
    printer.PrintLine(c.text, c.depth);
    EXPECT_EQ(canvas.Texts(), c.lines);
  }
}

TEST(RecordViewPrinterTest, ANewPageStartsWhenTheNextLineWouldNotFit) {
  // 100 pixels: lines at 10, 25, 40, 55, 70, 85; after the sixth, 100 - 10 < 6 * 15 + 10.
  FixedCanvas canvas(100);
  LinkedDatabases links;
  RecordViewPrinter printer(canvas, links);
  printer.PrintHeader("Birds", "12/15/26", "09:30");
  // The header is the first line and the block adds seven, eight in all. The mixed line ends each
  // count as one break, and the one after "seven" adds no empty line.
  printer.PrintTextBlock("one\r\ntwo\nthree\nfour\nfive\nsix\nseven\n", 0);
  ASSERT_EQ(canvas.lines.size(), 8u);
  EXPECT_EQ(canvas.lines[0],
            (DrawnLine{0, 10, "Corvella Database: Birds   Printed: 12/15/26 09:30"}));
  EXPECT_EQ(canvas.lines[5], (DrawnLine{0, 85, "five"}));
  EXPECT_EQ(canvas.lines[6], (DrawnLine{1, 10, "six"}));
  EXPECT_EQ(canvas.lines[7], (DrawnLine{1, 25, "seven"}));
  // Lines stand on pages 0 and 1, yet the count is 1: it rises with each page break and doesn't
  // include the page that printing began on.
  EXPECT_EQ(printer.PageCount(), 1);
}

TEST(RecordViewPrinterTest, LinksAreFollowedWhateverTheirExportFlagAndPicturesAlwaysPrinted) {
  ScriptedPrompts prompts;
  TempFolder folder;
  const EngineContext context{.prompts = &prompts};
  CorvellaPDB orders =
      MakeDatabase("Orders", {FieldType::Text, FieldType::Text, FieldType::Image}, context);
  CorvellaPDB items = MakeDatabase("Items", {FieldType::Text}, context);
  MakeLinkField(orders, 1, "Items", 1, 0);
  MakeLinkedField(items, 1, "Orders", 1);
  orders.Field(0).SetName("Name");
  // The flags of the link and the picture are cleared here, and both must still be printed. The
  // text export leaves such fields out.
  orders.Field(1).exportFlag = 0;
  orders.Field(2).exportFlag = 0;
  items.Field(0).SetName("Item");
  items.Field(1).exportFlag = 0;
  AddTextRecord(orders, {"Smith"});
  AddChildRecord(items, "Bolt", 1, NumberIn(orders, 0, 1));
  SaveAs(items, folder.File("Items.PDB"));
  SaveAs(orders, folder.File("Orders.PDB"));

  FixedCanvas canvas(10000);
  LinkedDatabases links;
  RecordViewPrinter printer(canvas, links);
  printer.PrintRecord(orders, 0, 0);
  const std::string separator(52, '-');
  EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"Name: Smith", "   Item: Bolt",
                                                      "   " + separator, "<picture>", separator}));
  // The picture takes 170 / 10 + 1 lines.
  EXPECT_EQ(canvas.lines[4].y, (3 + 18) * 15 + 10);
}

}  // namespace
}  // namespace corvella::test
