// File > Print into a PDF file, read back as text with pdftotext.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "FrameFixture.h"
#include "engine/AtomicFileWriter.h"
#include "frame/FrameActions.h"
#include "support/FileSizeLimit.h"
#include "support/PdfTools.h"
#include "support/TestDatabases.h"
#include "views/TGridPrintSettings.h"
#include "views/TPrintOutputFormat.h"

namespace corvella::test {
namespace {

std::string PdfInfo(const std::string& pdf) {
  return PdfToolOutput("pdfinfo", pdf);
}
std::string PdfFonts(const std::string& pdf) {
  return PdfToolOutput("pdffonts", pdf);
}

// Whether the first page is taller than wide ("Page size: 595 x 842 pts (A4)").
bool Portrait(const std::string& pdf) {
  const std::string info = PdfInfo(pdf);
  // If the size cannot be parsed, both stay 0 and the answer is false. A landscape page of 842 x
  // 595 gives false as well.
  double width = 0, height = 0;
  const std::size_t at = info.find("Page size:");
  if (at == std::string::npos) return false;
  std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height);
  return height > width;
}

// The search resumes one character after the last match, so overlapping matches count too: "aa"
// occurs twice in "aaa". A missing part gives 0.
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Supplies the scripted answers to the dialogs of a printout. They have to be queued in the order
// in which the dialogs appear: the output format, the print dialog, and for the list view format
// the grid's print settings last.
class PrintTest : public FrameFixture {
 protected:
  // The print dialog's step: the printer writes a PDF file, copies as asked.
  DialogScript::Step PrintTo(const std::string& pdf, int copies = 1) {
    // The values are captured by copy, because the step runs when the dialog appears, after this
    // function has returned.
    return DialogScript::For<QPrintDialog>([pdf, copies](QPrintDialog& dialog) {
      // The step sets up the dialog's printer directly instead of operating its controls. The
      // printout that follows acceptance uses that printer.
      dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog.printer()->setOutputFileName(QString::fromStdString(pdf));
      dialog.printer()->setCopyCount(copies);
      return static_cast<int>(QDialog::Accepted);
    });
  }
  static DialogScript::Step Format(int choice) {
    return DialogScript::For<TPrintOutputFormat>([choice](TPrintOutputFormat& dialog) {
      EXPECT_EQ(dialog.Choice(), -1);  // nothing chosen beforehand
      // With -1 nothing is selected and the dialog is still accepted, which is the case of OK
      // without a choice.
      if (choice >= 0) dialog.SetChoice(choice);
      return static_cast<int>(QDialog::Accepted);
    });
  }
};

TEST_F(PrintTest, RecordViewFormatPrintsEachCopyWithItsHeader) {
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", {"Robin", "Wren"})), nullptr);
  const std::string pdf = files.PathOf("birds.pdf");
  // The three copies end up in one PDF, so the header and the record are each expected three times
  // in its text.
  dialogs.steps = {Format(TPrintOutputFormat::RecordView), PrintTo(pdf, 3)};
  frame->Actions().FilePrint->trigger();

  const std::string text = PdfText(pdf);
  EXPECT_EQ(Count(text, "Corvella Database: Birds"), 3) << text;
  EXPECT_EQ(Count(text, "Name: Robin"), 3);
  const std::size_t robin = text.find("Name: Robin");
  const std::size_t wren = text.find("Name: Wren");
  ASSERT_NE(wren, std::string::npos) << text;
  // find returns the first match, so this compares the two records within the first copy.
  EXPECT_LT(robin, wren);
  // A line of dashes separates the records.
  EXPECT_NE(text.find(std::string(52, '-')), std::string::npos);
}

// Printing into a file suggests one beside the database, named after it without a colon.
// The disk fills up while the pages are written into a PDF file that exists: the old file
// stays as it was, nothing half-written is left beside it, and the message says why.
TEST_F(PrintTest, APdfFileThatCannotBeWrittenWholeLeavesTheOldOne) {
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) names.push_back("Bird number " + std::to_string(i));
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", names)), nullptr);
  const std::string pdf = files.PathOf("birds.pdf");
  std::ofstream(pdf) << "the old printout";
  const auto entries = [&] {
    return std::distance(std::filesystem::directory_iterator(files.PathOf("")),
                         std::filesystem::directory_iterator());
  };
  const auto before = entries();
  dialogs.steps = {Format(TPrintOutputFormat::RecordView), PrintTo(pdf)};
  {
    FileSizeLimit full(4096);
    frame->Actions().FilePrint->trigger();
  }
  EXPECT_EQ(ReadFileBytes(pdf), "the old printout");
  EXPECT_EQ(entries(), before);
  EXPECT_EQ(prompts.Messages(),
            std::vector<std::string>{"Unable to print into the file " + pdf + ".\nFile too large"});
}

// A long printout shows its progress and stops at Cancel: no part of the file is left, an
// old file of the name stays as it was, and nothing is said but "Cancelled".
TEST_F(PrintTest, ACancelledPrintoutLeavesNoFileInEitherFormat) {
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) names.push_back("Bird number " + std::to_string(i));
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", names)), nullptr);
  const std::string pdf = files.PathOf("birds.pdf");
  for (const int format : {TPrintOutputFormat::RecordView, TPrintOutputFormat::ListView}) {
    std::ofstream(pdf) << "the old printout";
    prompts.cancelAtPosition = 150;
    dialogs.steps = {Format(format), PrintTo(pdf)};
    if (format == TPrintOutputFormat::ListView) {
      dialogs.steps.push_back(DialogScript::For<TGridPrintSettings>(
          [](TGridPrintSettings&) { return static_cast<int>(QDialog::Accepted); }));
    }
    frame->Actions().FilePrint->trigger();
    EXPECT_EQ(ReadFileBytes(pdf), "the old printout") << format;
    EXPECT_TRUE(prompts.Messages().empty()) << format;
    ASSERT_FALSE(prompts.Of(PromptRecord::Kind::ProgressStart).empty());
    EXPECT_EQ(prompts.Of(PromptRecord::Kind::ProgressStart).back().text, "Printing...");
    for (const auto& entry : std::filesystem::directory_iterator(files.PathOf(""))) {
      EXPECT_FALSE(AtomicFileWriter::IsTemporaryName(entry.path().filename().string()))
          << entry.path();
    }
  }
  // The next printout is whole.
  prompts.cancelAtPosition.reset();
  dialogs.steps = {Format(TPrintOutputFormat::RecordView), PrintTo(pdf)};
  frame->Actions().FilePrint->trigger();
  EXPECT_NE(PdfText(pdf).find("Name: Bird number 299"), std::string::npos);
}

// Printing into a file suggests one beside the database, named after it without a colon.
TEST_F(PrintTest, ThePrintDialogSuggestsAFileBesideTheDatabase) {
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", {"Robin"})), nullptr);
  QString suggested;
  dialogs.steps = {Format(TPrintOutputFormat::RecordView),
                   DialogScript::For<QPrintDialog>([&](QPrintDialog& dialog) {
                     // Read before anything is changed in the dialog, so this is the printer's
                     // suggestion. Rejecting afterwards keeps the test from printing.
                     suggested = dialog.printer()->outputFileName();
                     return static_cast<int>(QDialog::Rejected);
                   })};
  frame->Actions().FilePrint->trigger();
  EXPECT_EQ(suggested.toStdString(), files.PathOf("Birds.pdf"));
}

TEST_F(PrintTest, ManyRecordsRunOntoFurtherPagesAndTheHeaderOnlyOnTheFirst) {
  std::vector<std::string> names;
  // Makes "Bird 0" to "Bird 79", enough to need more than one page.
  for (int i = 0; i < 80; ++i) names.push_back("Bird " + std::to_string(i));
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", names)), nullptr);
  const std::string pdf = files.PathOf("many.pdf");
  dialogs.steps = {Format(TPrintOutputFormat::RecordView), PrintTo(pdf)};
  frame->Actions().FilePrint->trigger();

  const std::string text = PdfText(pdf);
  // pdftotext ends a page with a form feed, so two of them mean two pages.
  EXPECT_GE(Count(text, "\f"), 2) << "more than one page";
  EXPECT_EQ(Count(text, "Corvella Database: Birds"), 1);
  // The last record must be there too, so the page breaks have not cut off the end.
  EXPECT_NE(text.find("Name: Bird 79"), std::string::npos);
}

// Printed text is searchable as typed: no ligature stands for "fi", "fl" or "ff".
TEST_F(PrintTest, PrintedTextHasNoLigatures) {
  // The words hold the pairs and triples that fonts like to join: "fi" in first, "fl" in flat,
  // "ffi" in office and "ffl" in waffle.
  const std::string words = "first flat office waffle";
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", {words})), nullptr);
  auto settings = DialogScript::For<TGridPrintSettings>([](TGridPrintSettings& dialog) {
    dialog.OK->click();
    return dialog.result();
  });
  struct Case {
    int format;
    const char* pdf;
  };
  for (const Case c : {Case{TPrintOutputFormat::RecordView, "record.pdf"},
                       Case{TPrintOutputFormat::ListView, "grid.pdf"}}) {
    SCOPED_TRACE(c.pdf);
    const std::string pdf = files.PathOf(c.pdf);
    dialogs.steps = {Format(c.format), PrintTo(pdf)};
    // The grid's settings dialog belongs to the list view format, so the record view must not have
    // a step queued for it.
    if (c.format == TPrintOutputFormat::ListView) dialogs.steps.push_back(settings);
    frame->Actions().FilePrint->trigger();
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find(words), std::string::npos) << text;
    // U+FB00 to U+FB04 in UTF-8: EF AC 80 to EF AC 84.
    EXPECT_EQ(text.find("\xEF\xAC"), std::string::npos) << text;
  }
}

TEST_F(PrintTest, ListViewFormatPrintsTheGridWithTitleAndPageNumber) {
  // The database's name differs from the file's, so the title expected below can be told apart
  // from one made from "Birds".
  ASSERT_NE(Open(files.Write("Birds.PDB", "Garden Birds", {"Robin", "Wren"})), nullptr);
  const std::string pdf = files.PathOf("grid.pdf");
  // The grid's print settings come after the print dialog, with their defaults.
  auto defaults = DialogScript::For<TGridPrintSettings>([](TGridPrintSettings& dialog) {
    EXPECT_EQ(dialog.Title->text(), "Garden Birds");
    EXPECT_TRUE(dialog.Portrait->isChecked());
    EXPECT_TRUE(dialog.PrintDate->isChecked());
    EXPECT_TRUE(dialog.PrintTime->isChecked());
    EXPECT_TRUE(dialog.PrintPageNumbers->isChecked());
    dialog.OK->click();
    return dialog.result();
  });
  dialogs.steps = {Format(TPrintOutputFormat::ListView), PrintTo(pdf), defaults};
  frame->Actions().FilePrint->trigger();

  const std::string text = PdfText(pdf);
  // "Name" is the heading of the field's column, and "1/1" is the page number with the page count.
  for (const char* part : {"Garden Birds", "Name", "Robin", "Wren", "1/1"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
  }
  EXPECT_TRUE(Portrait(pdf)) << PdfInfo(pdf);
}

// A title, orientation, page numbers and title font chosen in the print settings reach the
// paper, and the list view keeps them for its next printout; Cancel prints nothing.
TEST_F(PrintTest, GridPrintSettingsReachThePaperAndAreKept) {
  TDBListView* view = Open(files.Write("Birds.PDB", "Garden Birds", {"Robin", "Wren"}));
  ASSERT_NE(view, nullptr);
  const std::string pdf = files.PathOf("spring.pdf");
  auto change = DialogScript::For<TGridPrintSettings>([](TGridPrintSettings& dialog) {
    // Stands in for the font dialog, so the title font button gets its font at once. It must be
    // set before that button is clicked.
    dialog.chooseFont = [](const QFont&, const QString&) {
      return std::optional<QFont>(QFont("DejaVu Sans", 20));
    };
    dialog.Title->setText("Spring Count");
    dialog.Landscape->click();
    // Page numbers are on by default, so one click turns them off.
    dialog.PrintPageNumbers->click();
    dialog.TitleFontButton->click();
    dialog.OK->click();
    return dialog.result();
  });
  dialogs.steps = {Format(TPrintOutputFormat::ListView), PrintTo(pdf), change};
  frame->Actions().FilePrint->trigger();

  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Spring Count"), std::string::npos) << text;
  EXPECT_EQ(text.find("Garden Birds"), std::string::npos) << text;
  EXPECT_EQ(text.find("1/1"), std::string::npos) << text;
  EXPECT_NE(text.find("Robin"), std::string::npos) << text;
  EXPECT_FALSE(Portrait(pdf)) << PdfInfo(pdf);
  // pdffonts lists the font under its PostScript name, which has no space. It is searched for as a
  // part because an embedded subset carries a prefix.
  EXPECT_NE(PdfFonts(pdf).find("DejaVuSans"), std::string::npos) << PdfFonts(pdf);

  // The next printout starts from what was confirmed; cancelling it writes nothing.
  const std::string again = files.PathOf("again.pdf");
  auto kept = DialogScript::For<TGridPrintSettings>([](TGridPrintSettings& dialog) {
    EXPECT_EQ(dialog.Title->text(), "Spring Count");
    EXPECT_TRUE(dialog.Landscape->isChecked());
    EXPECT_FALSE(dialog.PrintPageNumbers->isChecked());
    dialog.Cancel->click();
    return dialog.result();
  });
  dialogs.steps = {Format(TPrintOutputFormat::ListView), PrintTo(again), kept};
  frame->Actions().FilePrint->trigger();
  // An empty queue shows that the settings dialog was reached and cancelled, so the missing file
  // is not due to an earlier stop.
  EXPECT_TRUE(dialogs.steps.empty());
  EXPECT_FALSE(std::filesystem::exists(again));
  EXPECT_EQ(view->PrintSettings.title, QString("Spring Count"));
}

// The orientation chosen in the print dialog reaches the grid's print settings, which start
// from it; whichever dialog chose last decides the paper, and the next print dialog starts
// from what was printed.
TEST_F(PrintTest, TheOrientationChosenLastIsPrintedInTheListViewFormat) {
  TDBListView* view = Open(files.Write("Birds.PDB", "Garden Birds", {"Robin", "Wren"}));
  ASSERT_NE(view, nullptr);
  auto printIn = [this](const std::string& pdf, QPageLayout::Orientation orientation,
                        QPageLayout::Orientation expectedAtStart) {
    return DialogScript::For<QPrintDialog>([=](QPrintDialog& dialog) {
      EXPECT_EQ(dialog.printer()->pageLayout().orientation(), expectedAtStart);
      dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog.printer()->setOutputFileName(QString::fromStdString(pdf));
      dialog.printer()->setPageOrientation(orientation);
      return static_cast<int>(QDialog::Accepted);
    });
  };
  auto settings = [](bool startsLandscape, bool chooseLandscape) {
    return DialogScript::For<TGridPrintSettings>([=](TGridPrintSettings& dialog) {
      EXPECT_EQ(dialog.Landscape->isChecked(), startsLandscape);
      EXPECT_EQ(dialog.Portrait->isChecked(), !startsLandscape);
      (chooseLandscape ? dialog.Landscape : dialog.Portrait)->click();
      dialog.OK->click();
      return dialog.result();
    });
  };

  // Landscape in the print dialog, kept in the grid's settings.
  const std::string first = files.PathOf("first.pdf");
  dialogs.steps = {Format(TPrintOutputFormat::ListView),
                   printIn(first, QPageLayout::Landscape, QPageLayout::Portrait),
                   settings(true, true)};
  frame->Actions().FilePrint->trigger();
  EXPECT_TRUE(dialogs.steps.empty());
  EXPECT_FALSE(Portrait(first)) << PdfInfo(first);

  // The next print dialog starts landscape; portrait chosen in the grid's settings wins.
  const std::string second = files.PathOf("second.pdf");
  dialogs.steps = {Format(TPrintOutputFormat::ListView),
                   printIn(second, QPageLayout::Landscape, QPageLayout::Landscape),
                   settings(true, false)};
  frame->Actions().FilePrint->trigger();
  EXPECT_TRUE(Portrait(second)) << PdfInfo(second);
  EXPECT_EQ(view->PrintSettings.orientation, QPageLayout::Portrait);
}

TEST_F(PrintTest, PreviewShowsThePagesOfEitherFormat) {
  std::vector<std::string> names;
  for (int i = 0; i < 80; ++i) names.push_back("Bird " + std::to_string(i));
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", names)), nullptr);
  std::vector<int> pages;
  auto countPages = DialogScript::For<QPrintPreviewDialog>([&](QPrintPreviewDialog& dialog) {
    auto* widget = dialog.findChild<QPrintPreviewWidget*>();
    EXPECT_NE(widget, nullptr);
    // The expectation above does not end the step, so the pointer is tested again before use.
    if (widget) {
      // The preview lays out its pages when it is painted or updated. Updating it here makes the
      // page count valid although the dialog is not run for a user.
      widget->updatePreview();
      pages.push_back(widget->pageCount());
    }
    return static_cast<int>(QDialog::Rejected);
  });
  // A preview asks for the format and then shows the pages, with no print dialog or grid settings
  // in between. Each trigger uses up two steps.
  dialogs.steps = {Format(TPrintOutputFormat::RecordView), countPages,
                   Format(TPrintOutputFormat::ListView), countPages};
  frame->Actions().FilePrintPreview->trigger();
  frame->Actions().FilePrintPreview->trigger();
  // Stops here if a preview did not appear, since the next lines index both entries.
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_GE(pages[0], 2);  // 80 records with separators run over pages
  EXPECT_GE(pages[1], 2);
}

TEST_F(PrintTest, OkWithoutAChoiceOrCancelPrintsNothing) {
  ASSERT_NE(Open(files.Write("Birds.PDB", "Birds", {"Robin"})), nullptr);
  dialogs.steps = {Format(-1)};
  frame->Actions().FilePrint->trigger();
  frame->Actions().FilePrint->trigger();  // cancelled: no step left
  // The format dialog came up twice and the print dialog did not follow either time.
  EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"TPrintOutputFormat", "TPrintOutputFormat"}));
}

}  // namespace
}  // namespace corvella::test
