// File names are the system's bytes from end to end: chosen in the real file dialog of a
// German desktop, given on the command line or dropped, saved, reopened and listed as
// recent, a name keeps its own bytes, whatever its characters, even when they are no UTF-8.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QKeySequence>
#include <QLocale>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <set>

#include "FrameFixture.h"
#include "app/DesktopRecentFiles.h"
#include "frame/FrameActions.h"
#include "support/TestDatabases.h"
#include "views/ProgramTranslations.h"
#include "views/QtPath.h"
#include "views/QtPrompts.h"

namespace corvella::test {
namespace {

namespace fs = std::filesystem;

// UTF-8 as a German desktop writes these names, and one that is no UTF-8 at all.
const char kBirds[] = "V\xC3\xB6gel.PDB";  // Vögel.PDB
const char kSize[] =
    "Gr\xC3\xB6\xC3\x9F"
    "e.PDB";                                       // Größe.PDB
const char kPrices[] = "Preise \xE2\x82\xAC.PDB";  // Preise €.PDB
const char kNoUtf8[] = "Alt\xFC\xE4.PDB";          // Windows-1252 bytes of "Altüä"

// The program's prompts with the real file dialog: the dialog is Qt's, a person "types" the
// name given, and the path comes back through the program's own boundary.  Everything else
// the script answers.
class RealFileDialogs final : public UserPrompts {
 public:
  explicit RealFileDialogs(ScriptedPrompts& script) : script_(script) {
    dialogs_.SetFileDialogRunner([this](QFileDialog& dialog) {
      if (typed.empty()) return static_cast<int>(QDialog::Rejected);
      dialog.selectFile(typed.front());
      typed.erase(typed.begin());
      return static_cast<int>(QDialog::Accepted);
    });
  }
  // The names typed in the dialogs, in turn.
  std::vector<QString> typed;

  void ShowMessage(const TextPattern& t, const TextPattern& title, MessageIcon i) override {
    script_.ShowMessage(t, title, i);
  }
  Answer AskQuestion(const TextPattern& t, const TextPattern& title, QuestionButtons b,
                     MessageIcon i) override {
    return script_.AskQuestion(t, title, b, i);
  }
  std::optional<std::string> AskPassword(const TextPattern& prompt) override {
    return script_.AskPassword(prompt);
  }
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override {
    return dialogs_.ChooseFile(request);
  }
  void ProgressStart(const TextPattern& t, int lo, int hi) override {
    script_.ProgressStart(t, lo, hi);
  }
  void ProgressText(const TextPattern& t) override { script_.ProgressText(t); }
  void ProgressPosition(int p) override { script_.ProgressPosition(p); }
  void ProgressEnd() override { script_.ProgressEnd(); }

 private:
  ScriptedPrompts& script_;
  QtPrompts dialogs_;
};

class FileNames : public FrameFixture {
 protected:
  FileNames() : dialogs(prompts) {
    EXPECT_EQ(ProgramTranslations::Install(QLocale("de_DE")).size(), 2);
    context.prompts = &dialogs;
    services.addRecentFile = [](const std::string& path) { DesktopRecentFiles::Add(path); };
    MakeFrame();
  }
  ~FileNames() override { ProgramTranslations::Remove(); }

  std::string Folder() const { return fs::path(files.PathOf("x")).parent_path().native(); }
  std::string PathOf(const char* name) const { return Folder() + "/" + name; }
  // The names of the files in the folder, as bytes.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder())) {
      if (entry.is_regular_file()) names.insert(entry.path().filename().native());
    }
    return names;
  }
  void AddRecord(TDBListView& view, const std::string& name) {
    EditBuffer buffer = view.Database->NewEditBuffer();
    buffer.SetText(0, name);
    view.Database->AddRecord(buffer);
  }
  std::string RecentList() const { return ReadFileBytes(DesktopRecentFiles::ListFile()); }

  RealFileDialogs dialogs;
  ScopedEnvironment dataHome{"XDG_DATA_HOME", files.PathOf("data")};
};

// As a new German user would: File > Open of Vögel.PDB opens it, an edit and Ctrl+S write
// it under that name, Save As Größe.PDB creates exactly that name; both are recent files.
TEST_F(FileNames, AGermanNameIsOpenedSavedAndSavedAsUnderItsOwnBytes) {
  files.Write(kBirds, "V\xF6gel", {"Amsel"});
  FrameActions& a = frame->Actions();
  dialogs.typed = {QString::fromStdString(Folder()) + QString::fromUtf8("/Vögel.PDB")};
  a.FileOpen->trigger();
  ASSERT_TRUE(prompts.Messages().empty()) << prompts.Messages().front();
  TDBListView* view = frame->SlotView(0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->FileName, PathOf(kBirds));
  EXPECT_EQ(view->StatusText(4), QString::fromStdString(PathOf(kBirds)));
  EXPECT_EQ(view->windowTitle(), QString::fromUtf8("Vögel"));

  AddRecord(*view, "Meise");
  EXPECT_EQ(a.FileSave->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  a.FileSave->trigger();
  EXPECT_EQ(view->StatusText(0), "Gespeichert");
  EXPECT_EQ(NamesIn(PathOf(kBirds)), (std::vector<std::string>{"Amsel", "Meise"}));

  dialogs.typed = {QString::fromStdString(Folder()) + QString::fromUtf8("/Größe.PDB")};
  a.FileSaveAs->trigger();
  EXPECT_TRUE(prompts.Messages().empty());
  EXPECT_EQ(Names(), (std::set<std::string>{kBirds, kSize}));
  EXPECT_EQ(NamesIn(PathOf(kSize)), (std::vector<std::string>{"Amsel", "Meise"}));
  EXPECT_EQ(view->FileName, PathOf(kSize));
  EXPECT_EQ(settings.history[0], PathOf(kSize));
  EXPECT_EQ(settings.history[1], PathOf(kBirds));
  EXPECT_EQ(a.ReopenFile[0]->text(), QString::fromStdString(PathOf(kSize)));
  // The desktop's list holds the names as percent-encoded UTF-8 file URIs.
  const std::string recent = RecentList();
  EXPECT_NE(recent.find("/Gr%C3%B6%C3%9Fe.PDB\""), std::string::npos) << recent;
  EXPECT_NE(recent.find("/V%C3%B6gel.PDB\""), std::string::npos) << recent;
  EXPECT_EQ(recent.find("%F6"), std::string::npos) << recent;
}

// A name with the euro sign, and one whose bytes are no UTF-8 (a file from an old system):
// opened from the command line, a drop, the dialog or File > Reopen, saved back under the
// same bytes.
TEST_F(FileNames, NamesWithAnyBytesComeBackAsTheSameFile) {
  files.Write(kPrices, "Preise", {"Brot"});
  files.Write(kNoUtf8, "Alt", {"Kiste"});
  FrameActions& a = frame->Actions();

  // The command line's bytes.
  TDBListView* view = Open(PathOf(kNoUtf8));
  ASSERT_NE(view, nullptr);
  AddRecord(*view, "Deckel");
  a.FileSave->trigger();
  EXPECT_EQ(NamesIn(PathOf(kNoUtf8)), (std::vector<std::string>{"Kiste", "Deckel"}));
  frame->Files().FileCloseExecute();

  // The dialog, which shows the name with U+FFFD: the file chosen is the one there.
  dialogs.typed = {QtPath::ToQt(PathOf(kNoUtf8))};
  EXPECT_TRUE(dialogs.typed.front().contains(QChar(0xFFFD)));
  a.FileOpen->trigger();
  ASSERT_NE(frame->SlotView(0), nullptr);
  EXPECT_EQ(frame->SlotView(0)->FileName, PathOf(kNoUtf8));
  frame->Files().FileCloseExecute();

  // A drop, whose URL carries the bytes percent-encoded.
  QMimeData dropped;
  dropped.setUrls({QtPath::ToUrl(PathOf(kPrices))});
  EXPECT_EQ(QtPath::FromUrl(dropped.urls().front()), PathOf(kPrices));
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  // Straight to the window's handler: without a drag in progress no drop is delivered.
  static_cast<QObject*>(frame.get())->event(&drop);
  ASSERT_NE(frame->SlotView(0), nullptr);
  EXPECT_EQ(frame->SlotView(0)->FileName, PathOf(kPrices));
  frame->Files().FileCloseExecute();

  // File > Reopen of the name that is no UTF-8.
  settings.history[0] = PathOf(kNoUtf8);
  frame->RefreshReopenMenu();
  a.ReopenFile[0]->trigger();
  ASSERT_NE(frame->SlotView(0), nullptr);
  EXPECT_EQ(frame->SlotView(0)->FileName, PathOf(kNoUtf8));
  EXPECT_TRUE(prompts.Messages().empty()) << prompts.Messages().front();
  EXPECT_EQ(Names(), (std::set<std::string>{kPrices, kNoUtf8}));
}

// A new database's first file name is its name as the system writes it.
TEST_F(FileNames, ANewDatabaseIsOfferedItsNameAsAFileName) {
  CorvellaPDB database;
  database.SetDatabaseName("V\xF6gel \x80");
  EXPECT_EQ(database.SuggestedFileName(), "V\xC3\xB6gel \xE2\x82\xAC.PDB");
}

}  // namespace
}  // namespace corvella::test
