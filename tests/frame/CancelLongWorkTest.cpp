// Long work in the window stopped as a person stops it: Escape in the real progress window
// half-way through.  An import of 65,000 lines into an open database leaves it exactly as it
// was (the grid, the file it would save, nothing to undo); an import into a new database
// leaves no window; an export leaves no file and no error message.
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "FrameEnvironment.h"
#include "RealisticTable.h"
#include "engine/AtomicFileWriter.h"
#include "engine/PdbWriter.h"
#include "frame/ExchangeCommands.h"
#include "views/ChoiceDialog.h"
#include "views/QtPrompts.h"
#include "views/RecordTableModel.h"
#include "views/TDBListView.h"
#include "views/TExportDatabase.h"
#include "views/TImportSelectFile.h"
#include "views/TProgressForm.h"

namespace corvella::test {
namespace {

constexpr int kLines = 65000;

std::vector<std::uint8_t> Saved(const CorvellaPDB& database) {
  VectorSink sink;
  database.TakeSnapshot().Write(sink);
  return sink.bytes;
}

DialogScript::Step Choose(int choice) {
  return DialogScript::For<ChoiceDialog>([choice](ChoiceDialog& dialog) {
    dialog.SetChoice(choice);
    return static_cast<int>(QDialog::Accepted);
  });
}

DialogScript::Step ImportFile(const std::string& csv) {
  return DialogScript::For<TImportSelectFile>([csv](TImportSelectFile& dialog) {
    dialog.CSVFileName->setText(QString::fromStdString(csv));
    dialog.DatabaseName->setText("Imported");
    dialog.ToPDBButtonClick();
    return dialog.result();
  });
}

class CancelLongWorkTest : public ::testing::Test, protected FrameEnvironment {
 protected:
  CancelLongWorkTest() {
    context.prompts = &windowPrompts;
    MakeFrame();
    windowPrompts.SetParent(frame.get());
    frame->resize(1000, 700);
    frame->show();
    // Painted often enough that the bar passes half-way while the work runs.
    TProgressForm::repaintMilliseconds = 1;
    TProgressForm& progress = windowPrompts.ProgressForm();
    QObject::connect(
        progress.ProgressBar1(), &QProgressBar::valueChanged, &progress,
        [this, &progress](int value) {
          QProgressBar* bar = progress.ProgressBar1();
          if (escapeAtHalf && !pressed && bar->maximum() > 1 && value >= bar->maximum() / 2) {
            pressed = true;
            QTest::keyClick(&progress, Qt::Key_Escape);
          }
        });
    bench::RealisticTable table;
    table.lines = kLines;
    csv = files.PathOf("table.csv");
    std::ofstream(csv, std::ios::binary) << bench::RealisticCsv(table);
  }
  ~CancelLongWorkTest() override { TProgressForm::repaintMilliseconds = 40; }

  QtPrompts windowPrompts;
  std::string csv;
  bool escapeAtHalf = true;
  bool pressed = false;
};

TEST_F(CancelLongWorkTest, AnImportOf65000LinesCancelledHalfwayLeavesTheDatabaseAsItWas) {
  const int slot = frame->FindFreeSlot();
  ASSERT_EQ(frame->OpenDatabaseFile(files.Write("Birds.PDB", "Birds", {"Robin", "Wren"}), slot), 1);
  TDBListView* view = frame->SlotView(slot);
  ASSERT_NE(view, nullptr);
  const std::vector<std::uint8_t> before = Saved(*view->Database);
  for (const int mode : {1, 2}) {  // replacing, then appending to the records
    pressed = false;
    dialogs.steps = {Choose(mode), ImportFile(csv)};
    frame->Exchange().FileImportExecute();
    EXPECT_TRUE(pressed) << "the progress never passed half-way";
    EXPECT_TRUE(windowPrompts.ProgressCancelled());
    EXPECT_FALSE(windowPrompts.ProgressForm().isVisible());
    EXPECT_EQ(Saved(*view->Database), before) << mode;
    EXPECT_FALSE(view->Database->IsModified());
    EXPECT_FALSE(view->Database->CanUndo()) << "nothing of the import is left to undo";
    EXPECT_EQ(view->Model()->rowCount(), 2);
  }
  // The next import is not cancelled by the last one.
  escapeAtHalf = false;
  dialogs.steps = {Choose(1), ImportFile(csv)};
  frame->Exchange().FileImportExecute();
  EXPECT_EQ(view->Database->GetRecordCount(), kLines);
  EXPECT_EQ(view->Model()->rowCount(), kLines);
  EXPECT_TRUE(view->Database->CanUndo());
}

TEST_F(CancelLongWorkTest, ACancelledImportIntoANewDatabaseLeavesNoWindowAndAnExportNoFile) {
  dialogs.steps = {ImportFile(csv)};  // no database open: the new one is the only choice
  frame->Exchange().FileImportExecute();
  EXPECT_TRUE(pressed);
  for (int slot = 0; slot < TDatabaseListView::kSlotCount; ++slot) {
    EXPECT_EQ(frame->SlotView(slot), nullptr) << slot;
  }

  escapeAtHalf = false;
  dialogs.steps = {ImportFile(csv)};
  frame->Exchange().FileImportExecute();
  TDBListView* view = frame->SlotView(0);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->Database->GetRecordCount(), kLines);

  escapeAtHalf = true;
  pressed = false;
  const std::string output = files.PathOf("Exported.csv");
  dialogs.steps = {Choose(0), DialogScript::For<TExportDatabase>([&](TExportDatabase& dialog) {
                     dialog.CSVFileName->setText(QString::fromStdString(output));
                     dialog.ToCSVButton->click();
                     return dialog.result();
                   })};
  frame->Exchange().FileExportExecute();
  EXPECT_TRUE(pressed);
  EXPECT_FALSE(std::filesystem::exists(output)) << "no part of a cancelled export is left";
  for (const auto& entry : std::filesystem::directory_iterator(files.PathOf(""))) {
    EXPECT_FALSE(AtomicFileWriter::IsTemporaryName(entry.path().filename().string()))
        << entry.path();
  }
}

}  // namespace
}  // namespace corvella::test
