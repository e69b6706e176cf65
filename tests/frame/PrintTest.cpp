// File > Print into a PDF file, read back as text with pdftotext.
#include <QAction>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <cstdio>
#include <cstdlib>

#include "FrameFixture.h"
#include "frame/FrameActions.h"
#include "support/TestDatabases.h"
#include "views/TPrintOutputFormat.h"

namespace corvella::test {
namespace {

// The text of a PDF file, pages separated by form feeds.
std::string PdfText(const std::string& pdf) {
  const std::string text = pdf + ".txt";
  const std::string command = "pdftotext -layout '" + pdf + "' '" + text + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return ReadFileBytes(text);
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

class PrintTest : public FrameFixture {
 protected:
  // The print dialog's step: the printer writes a PDF file, copies as asked.
  DialogScript::Step PrintTo(const std::string& pdf, int copies = 1) {
    return DialogScript::For<QPrintDialog>([pdf, copies](QPrintDialog& dialog) {
      dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog.printer()->setOutputFileName(QString::fromStdString(pdf));
      dialog.printer()->setCopyCount(copies);
      return static_cast<int>(QDialog::Accepted);
    });
  }
  static DialogScript::Step Format(int choice) {
    return DialogScript::For<TPrintOutputFormat>([choice](TPrintOutputFormat& dialog) {
      EXPECT_EQ(dialog.Choice(), -1);  // nothing chosen beforehand
      if (choice >= 0) dialog.SetChoice(choice);
      return static_cast<int>(QDialog::Accepted);
    });
  }
};

TEST_F(PrintTest, RecordViewFormatPrintsEachCopyWithItsHeader) {
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", {"Robin", "Wren"})), nullptr);
  const std::string pdf = files.PathOf("birds.pdf");
  dialogs.steps = {Format(TPrintOutputFormat::RecordView), PrintTo(pdf, 3)};
  frame->Actions().FilePrint->trigger();

  const std::string text = PdfText(pdf);
  EXPECT_EQ(Count(text, "Corvella Database: Birds"), 3) << text;
  EXPECT_EQ(Count(text, "Name: Robin"), 3);
  const std::size_t robin = text.find("Name: Robin");
  const std::size_t wren = text.find("Name: Wren");
  ASSERT_NE(wren, std::string::npos) << text;
  EXPECT_LT(robin, wren);
  EXPECT_NE(text.find(std::string(52, '-')), std::string::npos);
}

TEST_F(PrintTest, ManyRecordsRunOntoFurtherPagesAndTheHeaderOnlyOnTheFirst) {
  std::vector<std::string> names;
  for (int i = 0; i < 80; ++i) names.push_back("Bird " + std::to_string(i));
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", names)), nullptr);
  const std::string pdf = files.PathOf("many.pdf");
  dialogs.steps = {Format(TPrintOutputFormat::RecordView), PrintTo(pdf)};
  frame->Actions().FilePrint->trigger();

  const std::string text = PdfText(pdf);
  EXPECT_GE(Count(text, "\f"), 2) << "more than one page";
  EXPECT_EQ(Count(text, "Corvella Database: Birds"), 1);
  EXPECT_NE(text.find("Name: Bird 79"), std::string::npos);
}

TEST_F(PrintTest, ListViewFormatPrintsTheGridWithTitleAndPageNumber) {
  ASSERT_NE(Open(files.Write("Birds.PDB", "Garden Birds", {"Robin", "Wren"})), nullptr);
  const std::string pdf = files.PathOf("grid.pdf");
  dialogs.steps = {Format(TPrintOutputFormat::ListView), PrintTo(pdf)};
  frame->Actions().FilePrint->trigger();

  const std::string text = PdfText(pdf);
  for (const char* part : {"Garden Birds", "Name", "Robin", "Wren", "1/1"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
  }
}

TEST_F(PrintTest, PreviewShowsThePagesOfEitherFormat) {
  std::vector<std::string> names;
  for (int i = 0; i < 80; ++i) names.push_back("Bird " + std::to_string(i));
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", names)), nullptr);
  std::vector<int> pages;
  auto countPages = DialogScript::For<QPrintPreviewDialog>([&](QPrintPreviewDialog& dialog) {
    auto* widget = dialog.findChild<QPrintPreviewWidget*>();
    EXPECT_NE(widget, nullptr);
    if (widget) {
      widget->updatePreview();
      pages.push_back(widget->pageCount());
    }
    return static_cast<int>(QDialog::Rejected);
  });
  dialogs.steps = {Format(TPrintOutputFormat::RecordView), countPages,
                   Format(TPrintOutputFormat::ListView), countPages};
  frame->Actions().FilePrintPreview->trigger();
  frame->Actions().FilePrintPreview->trigger();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_GE(pages[0], 2);  // 80 records with separators run over pages
  EXPECT_GE(pages[1], 2);
}

TEST_F(PrintTest, OkWithoutAChoiceOrCancelPrintsNothing) {
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", {"Robin"})), nullptr);
  dialogs.steps = {Format(-1)};
  frame->Actions().FilePrint->trigger();
  frame->Actions().FilePrint->trigger();  // cancelled: no step left
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"TPrintOutputFormat", "TPrintOutputFormat"}));
}

}  // namespace
}  // namespace corvella::test
