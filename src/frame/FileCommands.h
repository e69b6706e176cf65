#pragma once
// The File menu's database commands: New, Open, Reopen, Save, Save As, Close, Exit, and
// the opening of files dropped on the frame.

#include <QObject>
#include <optional>
#include <string>

#include "views/ListViewHost.h"

namespace corvella {

class TDatabaseListView;
class TDBListView;

class FileCommands : public QObject {
  Q_OBJECT
 public:
  explicit FileCommands(TDatabaseListView& frame);

  void FileNewExecute();
  void FileOpenExecute();
  // The file of a database to open or to take records from or to: the database browser
  // when a handheld user is known, otherwise the open dialog preset with the last file
  // chosen.  Nothing when cancelled (or no name given; the frame's status says which).
  std::optional<std::string> ChooseDatabaseFile();
  // The list text of the handheld user the last chosen file was chosen from ("" when none).
  const std::string& ChosenUserText() const { return chosenUserText_; }
  void ReopenFileClick(int entry);  // 0..4
  void FileSaveExecute();
  void FileSaveAsExecute();
  // File > Reload: the active database's window is closed (asking about unsaved changes as
  // closing does) and its file opened again, on the same record.  A file that cannot be read
  // leaves the window as it is; a database another window shows too is not reloaded.
  void FileReloadExecute();
  void FileCloseExecute();
  void FileExitExecute();
  // A database file dropped on the frame opens as it is (no synchronised twin offered).
  void OpenDroppedFile(const std::string& path);

  // The file the open dialog is preset with.
  const std::string& LastChosenFile() const { return lastChosenFile_; }

  // The one save of a window's database (Save, closing a changed window): asks for a file
  // name when untitled, then as WriteDatabase, then the reopen history.  False when
  // nothing was saved; a failure says why, whatever the purpose.
  bool SaveDatabase(TDBListView& view, ListViewHost::SavePurpose purpose);
  // What closing the frame asks first: every window's question (one per database), then
  // the saves answered Yes.  True when every window may close, and then every window has
  // let go of its database; false when one answer was Cancel or a save failed, and then
  // every window stays as it was (the saves that worked are kept).
  bool PrepareToCloseAll();
  // Save As without its dialog: the database is written to path ("Saved" or "Error", the
  // after-save install), and then the window's names become path and the reopen history
  // gets it; the modified flag keeps its value.  False when nothing was written (refused by
  // MayTakeFileName, or failed: the window keeps its own file, and nothing is recent).
  bool SaveViewAs(TDBListView& view, const std::string& path);

 private:
  // Writes the database to target, or to its Pocket PC twin when that is taken.  Written:
  // the window's names become the file's, "Saved" in panel 0, the after-save install runs.
  // Failed: "Error" in panel 0 and a message with the reason; the database and the window
  // keep their own file.  False when cancelled or failed.
  bool WriteDatabase(TDBListView& view, std::string target);
  // The database's and the window's file name, its handheld user and panel 4.
  void UseFileName(TDBListView& view, const std::string& path);
  // Whether the view's database may be saved under path (a name other than its own): not
  // when another window shows that file, whose next save would overwrite this one (or this
  // one its), and not when another window shows this database, which would be renamed
  // behind that window's back.  A refusal names the window.
  bool MayTakeFileName(const TDBListView& view, const std::string& path);
  void ShowTooManyOpen();

  TDatabaseListView& frame_;
  std::string lastChosenFile_;
  std::string chosenUserText_;
};

}  // namespace corvella
