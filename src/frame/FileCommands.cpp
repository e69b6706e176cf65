/*
 * Carries out the File menu's commands on the database windows of one frame: new, open, reopen,
 * save, save under another name, reload, close and exit. Opening needs a free window slot first,
 * then a path, and hands both to the frame's OpenDatabaseFile. Saving runs through WriteDatabase,
 * which gives the window a new file name only once the file is written; its callers differ in the
 * questions they ask first and in how they treat the modified flag. Several windows can show one
 * database object, so taking a new name and closing everything look at the other slots too.
 */
#include "frame/FileCommands.h"

#include <QAction>
#include <filesystem>
#include <set>
#include <vector>

#include "app/ReopenHistory.h"
#include "engine/CorvellaPDB.h"
#include "engine/SameFile.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "frame/FrameActions.h"
#include "frame/PropertiesCommands.h"
#include "frame/TDatabaseListView.h"
#include "handheld/AllUserData.h"
#include "views/QtText.h"
#include "views/TDBListView.h"
#include "views/TEditRecord.h"
#include "views/TPDBSelectForm.h"

namespace corvella {

namespace {

const char kDatabaseFilter[] = CORVELLA_TEXT("Core", "PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*");

}  // namespace

// The frame is both the QObject parent and the reference used by the commands. Its actions must
// exist before this object is constructed, since they are connected here.
FileCommands::FileCommands(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
  FrameActions& a = frame.Actions();
  connect(a.FileNew, &QAction::triggered, this, &FileCommands::FileNewExecute);
  connect(a.FileOpen, &QAction::triggered, this, &FileCommands::FileOpenExecute);
  // The lambda captures the menu position, so that entry i opens history[i] of the settings.
  for (int i = 0; i < 5; ++i) {
    connect(a.ReopenFile[i], &QAction::triggered, this, [this, i] { ReopenFileClick(i); });
  }
  connect(a.FileSave, &QAction::triggered, this, &FileCommands::FileSaveExecute);
  connect(a.FileSaveAs, &QAction::triggered, this, &FileCommands::FileSaveAsExecute);
  connect(a.FileReload, &QAction::triggered, this, &FileCommands::FileReloadExecute);
  connect(a.FileClose, &QAction::triggered, this, &FileCommands::FileCloseExecute);
  connect(a.FileExit, &QAction::triggered, this, &FileCommands::FileExitExecute);
}

void FileCommands::ShowTooManyOpen() {
  frame_.Prompts().ShowMessage(CORVELLA_TEXT("Core", "There are too many databases already open."),
                               CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
}

void FileCommands::FileNewExecute() {
  int slot = frame_.FindFreeSlot();
  if (slot < 0) return;
  // An untitled database is no file to offer the open dialog next time.
  lastChosenFile_.clear();

  // The window is filled and titled before ShowListView shows it, so it never appears empty or
  // unnamed.
  TDBListView* view = frame_.CreateUntitledView(slot);
  view->RebuildVisibleList();
  view->FillGrid();
  view->SetStatusText(CORVELLA_TEXT("Core", "OK"), 0);
  // Panel 4 holds the file name and panel 0 the outcome of the last command; UseFileName rewrites
  // panel 4 when a save changes the name.
  view->SetStatusText(TextPattern::Path(view->Database->GetFileName()), 4);
  view->EnableButtons();
  view->setWindowTitle(QtText::ToQt(view->Database->GetDatabaseName()));
  frame_.SetDatabaseActions(true);
  frame_.ShowListView(*view);
  // After showing: activating the window set Save by the (clear) modified flag, but a new
  // database is always worth saving.
  frame_.EnableSave(true);
  // The user names the new database and defines its fields right away.
  frame_.Properties().FileDBPropertiesExecute();
}

void FileCommands::FileOpenExecute() {
  // The slot is looked for before the dialog, so nobody picks a file that then has no window to go
  // to.
  int slot = frame_.FindFreeSlot();
  if (slot < 0) {
    ShowTooManyOpen();
    return;
  }
  std::optional<std::string> chosen = ChooseDatabaseFile();
  if (!chosen) return;
  std::string path = *chosen;
  if (frame_.CheckPocketPCPath(path) != -1) frame_.OpenDatabaseFile(path, slot);
}

// Offers the browser of handheld users when there are any, otherwise the ordinary file dialog;
// both start from lastChosenFile_. Cancelling and confirming without a name both return nothing,
// each with its own status text, and leave lastChosenFile_ as it was for the next dialog.
std::optional<std::string> FileCommands::ChooseDatabaseFile() {
  // "Untitled*" and other patterns are no file to start from.
  if (lastChosenFile_.find('*') != std::string::npos) lastChosenFile_.clear();
  // Emptied first, because only the user browser sets it: after the ordinary dialog no user text
  // from an earlier choice may remain.
  chosenUserText_.clear();
  std::optional<std::string> chosen;
  std::unique_ptr<AllUserData> users = frame_.ReadHandheldUsers();
  if (users && users->GetNumUsers() > 0) {
    TPDBSelectForm browser(*users, frame_.Prompts(), frame_.Context().Formats(), lastChosenFile_,
                           &frame_);
    browser.FormActivate();
    if (frame_.RunDialog(browser) == QDialog::Accepted) {
      chosen = browser.ChosenFile();
      chosenUserText_ = browser.ChosenUserText();
    }
  } else {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = CORVELLA_TEXT("Core", "Open Database");
    request.filter = kDatabaseFilter;
    request.defaultExtension = "PDB";
    request.presetName = lastChosenFile_;
    chosen = frame_.Prompts().ChooseFile(request);
  }
  if (!chosen) {
    frame_.SetFrameStatus(CORVELLA_TEXT("Core", "Cancelled"));
    return std::nullopt;
  }
  if (chosen->empty()) {
    frame_.SetFrameStatus(CORVELLA_TEXT("Core", "File Not Selected"));
    return std::nullopt;
  }
  lastChosenFile_ = *chosen;
  return chosen;
}

void FileCommands::ReopenFileClick(int entry) {
  // Must come before history is indexed below.
  if (entry < 0 || entry >= ReopenHistory::kSize) return;
  int slot = frame_.FindFreeSlot();
  if (slot < 0) {
    ShowTooManyOpen();
    return;
  }
  std::string path = frame_.Settings().history[entry];
  // Only whether it is there: the open itself refuses what is no database file, and
  // opening a pipe to see would wait for its writer.
  std::error_code missing;
  // With an error_code, exists reports false instead of throwing, so a path that cannot be
  // examined gets the same message as a missing file. An empty history entry ends here too.
  if (path.empty() || !std::filesystem::exists(path, missing)) {
    frame_.Prompts().ShowMessage(TextPattern::Fill(CORVELLA_TEXT("Core", "Cannot locate file: %1"),
                                                   {TextPattern::Path(path)}),
                                 CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
    return;
  }
  if (frame_.CheckPocketPCPath(path) != -1) frame_.OpenDatabaseFile(path, slot);
}

void FileCommands::OpenDroppedFile(const std::string& path) {
  int slot = frame_.FindFreeSlot();
  if (slot < 0) {
    ShowTooManyOpen();
    return;
  }
  // The file dropped is the one opened: no synchronised twin is offered for it.
  frame_.OpenDatabaseFile(path, slot);
}

// Tells whether view's database may be saved as path, and shows the reason when it may not.
// Keeping its own file name is allowed at once; for another name, each other window is checked for
// the same database object and for a different database on that path.
bool FileCommands::MayTakeFileName(const TDBListView& view, const std::string& path) {
  const CorvellaPDB* database = view.Database.get();
  if (!database || SameFile::Equal(database->GetFileName(), path)) return true;
  // Names a window by its title and file, since titles alone may be equal.
  auto windowName = [](const TDBListView& other) {
    return TextPattern::Fill(CORVELLA_TEXT("Core", "\"%1\" (%2)"),
                             {TextPattern::Stored(QtText::FromQt(other.windowTitle())),
                              TextPattern::Path(other.FileName)});
  };
  for (int slot = 0; slot < TDatabaseListView::kSlotCount; ++slot) {
    const TDBListView* other = frame_.SlotView(slot);
    if (!other || other == &view || !other->Database) continue;
    // The same object in a second window: UseFileName updates only the window being saved, so the
    // other would go on carrying the old name.
    if (other->Database.get() == database) {
      frame_.Prompts().ShowMessage(
          TextPattern::Fill(CORVELLA_TEXT("Core",
                                          "This database is also shown in the window %1.  "
                                          "Close that window before saving the database "
                                          "under another name."),
                            {windowName(*other)}),
          CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
      return false;
    }
    // A separate object on the target file: both windows would then stand for one file with
    // different contents, and the later save would replace the earlier one.
    if (SameFile::Equal(other->Database->GetFileName(), path)) {
      frame_.Prompts().ShowMessage(
          TextPattern::Fill(CORVELLA_TEXT("Core",
                                          "Cannot save as %1: the window %2 shows that "
                                          "file.  Close that window first, or choose "
                                          "another name."),
                            {TextPattern::Path(path), windowName(*other)}),
          CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
      return false;
    }
  }
  return true;
}

// Keeps the name in the database, the name in the window, the handheld user and the status panel
// in step; a new name should go through here rather than be set in one of them.
void FileCommands::UseFileName(TDBListView& view, const std::string& path) {
  view.Database->SetFileName(path);
  view.FileName = path;
  view.HandheldUserName = frame_.FindUserNameForPath(path);
  view.SetStatusText(TextPattern::Path(path), 4);
}

// Writes the database to target and returns true only when the file was written. The modified flag
// is left to the callers. On failure the old file name is put back and the window's own FileName
// has not been touched.
bool FileCommands::WriteDatabase(TDBListView& view, std::string target) {
  CorvellaPDB& database = *view.Database;
  if (frame_.CheckPocketPCPath(target) == -1) return false;
  const bool synced = frame_.IsInSyncedFolder(target);
  const std::string ownFile = database.GetFileName();
  // SaveToFile takes no path and writes under the name the database holds, so the new name has to
  // be set before the call.
  database.SetFileName(target);
  if (!database.SaveToFile()) {
    // Nothing was written: the window keeps its own file, and says why.
    database.SetFileName(ownFile);
    view.SetStatusText(CORVELLA_TEXT("Core", "Error"), 0);
    frame_.Prompts().ShowMessage(
        TextPattern::Fill(CORVELLA_TEXT("Core", "ERROR: Saving Database!\n%1: %2"),
                          {TextPattern::Path(target), database.SaveFailure()}),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
    return false;
  }
  UseFileName(view, target);
  view.SetStatusText(CORVELLA_TEXT("Core", "Saved"), 0);
  frame_.Outputs().Remember(target);
  frame_.InstallAfterSave(view, synced);
  return true;
}

// Saves under the present name, asking for one only when the database is untitled. False covers a
// cancelled dialog and a refused name as well as a failed write, so callers must not treat the
// data as stored then.
bool FileCommands::SaveDatabase(TDBListView& view, ListViewHost::SavePurpose) {
  if (!view.Database || !view.Database->IsLoaded()) return false;
  CorvellaPDB& database = *view.Database;
  std::string target = database.GetFileName();
  if (database.IsUntitled()) {
    auto chosen = frame_.ChooseSaveFile(database.SuggestedFileName());
    if (!chosen || !MayTakeFileName(view, *chosen)) return false;
    target = *chosen;
  }
  if (!WriteDatabase(view, target)) return false;
  // The name is read back from the database, because an untitled one received it only during the
  // write.
  frame_.AddToReopenList(database.GetFileName());
  return true;
}

void FileCommands::FileSaveExecute() {
  TDBListView* view = frame_.ActiveListView();
  if (!view || !SaveDatabase(*view, ListViewHost::SavePurpose::Command)) return;
  // Reached only after a successful save; a failed or cancelled one leaves the flag set.
  view->Database->SetModified(false);
  view->RefreshView();
  // The refill reported "OK"; the command's outcome is what stays.
  view->SetStatusText(CORVELLA_TEXT("Core", "Saved"), 0);
}

void FileCommands::FileSaveAsExecute() {
  TDBListView* view = frame_.ActiveListView();
  if (!view || !view->Database || !view->Database->IsLoaded()) return;
  CorvellaPDB& database = *view->Database;
  auto chosen =
      frame_.ChooseSaveFile(database.IsUntitled() ? database.SuggestedFileName() : view->FileName);
  if (!chosen) return;
  SaveViewAs(*view, *chosen);
}

bool FileCommands::SaveViewAs(TDBListView& view, const std::string& path) {
  if (!view.Database || !MayTakeFileName(view, path)) return false;
  CorvellaPDB& database = *view.Database;
  if (const int leftOut = database.LeftOutRecords(); leftOut > 0) {
    // The new file gets only what the program kept: said, and asked, first.
    const Answer answer = frame_.Prompts().AskQuestion(
        TextPattern::Fill(CORVELLA_TEXT("Core",
                                        "Only the first 65,000 of the %1 records of %2 "
                                        "can be saved.  Save them as %3?"),
                          {TextPattern::Number(database.GetRecordCount() + leftOut),
                           TextPattern::Path(database.GetFileName()), TextPattern::Path(path)}),
        CORVELLA_TEXT("Core", "QUESTION"), QuestionButtons::YesNo, MessageIcon::Question);
    if (answer != Answer::Yes) {
      view.SetStatusText(CORVELLA_TEXT("Core", "Cancelled"), 0);
      return false;
    }
  }
  // Save As leaves the modified flag as it was.
  bool wasModified = database.IsModified();
  const bool written = WriteDatabase(view, path);
  // Put back after a failed write as well, so changes still unsaved before the command keep their
  // warning on closing.
  database.SetModified(wasModified);
  // Only a file written is one to reopen.
  if (written) frame_.AddToReopenList(database.GetFileName());
  return written;
}

// Closes the window and opens its file again in the same slot, then returns to the record that was
// current. Untitled databases are refused, as they have no file to read.
void FileCommands::FileReloadExecute() {
  TDBListView* view = frame_.ActiveListView();
  if (!view || !view->Database || !view->Database->IsLoaded()) return;
  if (view->Database->IsUntitled() ||
      frame_.IsOnlyUserOfDatabase(view->Database.get(), view->Slot) == 0) {
    frame_.SetFrameStatus(CORVELLA_TEXT("Core", "Action Not Allowed"));
    return;
  }
  const std::string path = view->FileName;
  // The window stays when its file is gone: closing it would lose what it shows.  Only
  // whether it is there, as Reopen asks; the open itself refuses what is no database.
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) {
    frame_.Prompts().ShowMessage(TextPattern::Fill(CORVELLA_TEXT("Core", "Cannot locate file: %1"),
                                                   {TextPattern::Path(path)}),
                                 CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
    return;
  }
  // Path, slot and record are copied out first, because view must not be used once CloseListView
  // has run.
  const int slot = view->Slot;
  const int record = view->CurrentRecord;
  frame_.CloseListView(*view);
  if (frame_.SlotView(slot)) return;  // the person kept it open
  if (frame_.OpenDatabaseFile(path, slot) != 1) return;
  TDBListView* reopened = frame_.SlotView(slot);
  // The file may have changed in the meantime: record 119 is shown again if 120 records are there,
  // but not if only 100 are. A negative number means there is nothing to return to.
  if (reopened && reopened->Database && record >= 0 &&
      record < reopened->Database->GetRecordCount()) {
    reopened->MakeCurrent(record);
    reopened->ShowRecord(record);
  }
}

void FileCommands::FileCloseExecute() {
  if (TDBListView* view = frame_.ActiveListView()) frame_.CloseListView(*view);
  // Runs even when no window was active, so the actions match whatever is open now.
  frame_.UpdateDatabaseActions();
}

void FileCommands::FileExitExecute() {
  // QWidget::close asks the frame through its close event, which can refuse, so the program may
  // still be running afterwards.
  frame_.close();
}

// Closes in three passes: ask about every database, save those answered with Save, then release
// all windows. Returns false when a question is cancelled or a save fails, and no window has been
// released then.
bool FileCommands::PrepareToCloseAll() {
  std::vector<TDBListView*> views;
  for (int slot = 0; slot < TDatabaseListView::kSlotCount; ++slot) {
    if (TDBListView* view = frame_.SlotView(slot)) views.push_back(view);
  }
  // The editors' values are part of what the questions are about, but they are stored only
  // once the answers say that their database is saved: after Cancel every window and
  // editor is exactly as it was.
  auto pendingEdits = [&views](const CorvellaPDB* database) {
    for (TDBListView* view : views) {
      if (view->Database.get() == database && view->Editor && view->Editor->WouldStoreChanges()) {
        return true;
      }
    }
    return false;
  };
  // One question per database, whichever of its windows comes first; nothing is closed or
  // saved until every answer is in.
  std::vector<TDBListView*> toSave;
  std::set<const CorvellaPDB*> asked;
  for (TDBListView* view : views) {
    // insert reports false for a database already asked about: with two windows on one database
    // and a third on another, two questions appear.
    if (!view->Database || !asked.insert(view->Database.get()).second) continue;
    switch (view->AskCloseQuestion(pendingEdits(view->Database.get()))) {
      case TDBListView::CloseAnswer::Cancel:
        return false;
      case TDBListView::CloseAnswer::Save:
        toSave.push_back(view);
        break;
      case TDBListView::CloseAnswer::Discard:
      case TDBListView::CloseAnswer::NoQuestion:
        break;
    }
  }
  for (TDBListView* saved : toSave) {
    // Editors in all windows on this database are committed, not just the one that was asked, so
    // edits made in a second window reach the file too.
    for (TDBListView* view : views) {
      if (view->Database == saved->Database && view->Editor) view->Editor->CollectAndCommit();
    }
    // Stops at the first failed save with all windows still open; databases saved earlier in the
    // loop stay saved.
    if (!saved->SaveBeforeClose()) return false;
  }
  // Only now, with every wanted save done, are the databases let go, including those whose changes
  // are to be discarded.
  for (TDBListView* view : views) view->ReleaseDatabase();
  return true;
}

}  // namespace corvella
