#include "frame/FileCommands.h"

#include <QAction>
#include <QFile>

#include "app/ReopenHistory.h"
#include "frame/FrameActions.h"
#include "frame/TDatabaseListView.h"
#include "engine/CorvellaPDB.h"
#include "views/QtText.h"
#include "views/TDBListView.h"

namespace corvella {

namespace {

const char kUntitledFile[] = "Untitled*";
const char kDatabaseFilter[] = "PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*";

}  // namespace

FileCommands::FileCommands(TDatabaseListView& frame) : QObject(&frame), frame_(frame) {
  FrameActions& a = frame.Actions();
  connect(a.FileNew, &QAction::triggered, this, &FileCommands::FileNewExecute);
  connect(a.FileOpen, &QAction::triggered, this, &FileCommands::FileOpenExecute);
  for (int i = 0; i < 5; ++i) {
    connect(a.ReopenFile[i], &QAction::triggered, this, [this, i] { ReopenFileClick(i); });
  }
  connect(a.FileSave, &QAction::triggered, this, &FileCommands::FileSaveExecute);
  connect(a.FileSaveAs, &QAction::triggered, this, &FileCommands::FileSaveAsExecute);
  connect(a.FileClose, &QAction::triggered, this, &FileCommands::FileCloseExecute);
  connect(a.FileExit, &QAction::triggered, this, &FileCommands::FileExitExecute);
}

void FileCommands::ShowTooManyOpen() {
  frame_.Prompts().ShowMessage("There are too many databases already open.", "ERROR",
                               MessageIcon::Warning);
}

void FileCommands::FileNewExecute() {
  int slot = frame_.FindFreeSlot();
  if (slot < 0) return;
  lastChosenFile_ = kUntitledFile;

  TDBListView* view = frame_.CreateUntitledView(slot);
  view->RebuildVisibleList();
  view->FillGrid();
  view->SetStatusText("OK", 0);
  view->SetStatusText(kUntitledFile, 4);
  view->EnableButtons();
  view->setWindowTitle("Untitled");
  frame_.SetDatabaseActions(true);
  frame_.ShowListView(*view);
  // After showing: activating the window set Save by the (clear) modified flag, but a new
  // database is always worth saving.
  frame_.EnableSave(true);
}

void FileCommands::FileOpenExecute() {
  int slot = frame_.FindFreeSlot();
  if (slot < 0) {
    ShowTooManyOpen();
    return;
  }
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Open;
  request.title = "Open Database";
  request.filter = kDatabaseFilter;
  request.defaultExtension = "PDB";
  if (lastChosenFile_.find('*') == std::string::npos) request.presetName = lastChosenFile_;
  auto chosen = frame_.Prompts().ChooseFile(request);
  if (!chosen) {
    frame_.SetFrameStatus("Cancelled");
    return;
  }
  if (chosen->empty()) {
    frame_.SetFrameStatus("File Not Selected");
    return;
  }
  lastChosenFile_ = *chosen;
  std::string path = *chosen;
  if (frame_.CheckPocketPCPath(path) != -1) frame_.OpenDatabaseFile(path, slot);
}

void FileCommands::ReopenFileClick(int entry) {
  if (entry < 0 || entry >= ReopenHistory::kSize) return;
  int slot = frame_.FindFreeSlot();
  if (slot < 0) {
    ShowTooManyOpen();
    return;
  }
  std::string path = frame_.Settings().history[entry];
  QFile file(QtText::ToQt(path));
  if (path.empty() || !file.open(QIODevice::ReadOnly)) {
    frame_.Prompts().ShowMessage("Cannot locate file: " + path, "ERROR", MessageIcon::Warning);
    return;
  }
  file.close();
  if (frame_.CheckPocketPCPath(path) != -1) frame_.OpenDatabaseFile(path, slot);
}

void FileCommands::OpenDroppedFile(const std::string& path) {
  int slot = frame_.FindFreeSlot();
  if (slot < 0) {
    ShowTooManyOpen();
    return;
  }
  std::string chosen = path;
  if (frame_.CheckPocketPCPath(chosen) != -1) frame_.OpenDatabaseFile(chosen, slot);
}

bool FileCommands::SaveView(TDBListView& view) {
  CorvellaPDB& database = *view.Database;
  std::string path = database.GetFileName();
  if (frame_.CheckPocketPCPath(path) == -1) return false;
  if (path != database.GetFileName()) {
    database.SetFileName(path);
    view.FileName = path;
    view.SetStatusText(path, 4);
  }
  bool synced = frame_.IsInSyncedFolder(path);
  if (!database.SaveToFile()) {
    view.SetStatusText("Error", 0);
    return false;
  }
  view.SetStatusText("Saved", 0);
  frame_.InstallAfterSave(view, synced);
  return true;
}

void FileCommands::FileSaveExecute() {
  TDBListView* view = frame_.ActiveListView();
  if (!view || !view->Database || !view->Database->IsLoaded()) return;
  CorvellaPDB& database = *view->Database;
  if (database.GetFileName() == kUntitledFile) {
    auto chosen = frame_.ChooseSaveFile(database.GetDatabaseName() + ".PDB");
    if (!chosen) return;
    database.SetFileName(*chosen);
    view->FileName = *chosen;
    view->HandheldUserName = frame_.FindUserNameForPath(*chosen);
    view->SetStatusText(*chosen, 4);
  }
  if (!SaveView(*view)) return;
  database.SetModified(false);
  view->RefreshView();
  frame_.AddToReopenList(database.GetFileName());
}

void FileCommands::FileSaveAsExecute() {
  TDBListView* view = frame_.ActiveListView();
  if (!view || !view->Database || !view->Database->IsLoaded()) return;
  CorvellaPDB& database = *view->Database;
  // "Untitled*" is no file name to offer; the database name is.
  std::string preset = view->FileName.find('*') == std::string::npos
                           ? view->FileName
                           : database.GetDatabaseName() + ".PDB";
  auto chosen = frame_.ChooseSaveFile(preset);
  if (!chosen) return;
  view->FileName = *chosen;
  database.SetFileName(*chosen);
  view->HandheldUserName = frame_.FindUserNameForPath(*chosen);
  view->SetStatusText(*chosen, 4);
  // Save As leaves the modified flag as it was.
  bool wasModified = database.IsModified();
  SaveView(*view);
  database.SetModified(wasModified);
  view->FileName = database.GetFileName();
  frame_.AddToReopenList(view->FileName);
}

void FileCommands::FileCloseExecute() {
  if (TDBListView* view = frame_.ActiveListView()) frame_.CloseListView(*view);
  frame_.UpdateDatabaseActions();
}

void FileCommands::FileExitExecute() { frame_.close(); }

}  // namespace corvella
