#pragma once
// The File menu's database commands: New, Open, Reopen, Save, Save As, Close, Exit, and
// the opening of files dropped on the frame.

#include <QObject>
#include <string>

namespace corvella {

class TDatabaseListView;
class TDBListView;

class FileCommands : public QObject {
  Q_OBJECT
 public:
  explicit FileCommands(TDatabaseListView& frame);

  void FileNewExecute();
  void FileOpenExecute();
  void ReopenFileClick(int entry);  // 0..4
  void FileSaveExecute();
  void FileSaveAsExecute();
  void FileCloseExecute();
  void FileExitExecute();
  // A database file dropped on the frame opens like one chosen with Open.
  void OpenDroppedFile(const std::string& path);

  // The file the open dialog is preset with.
  const std::string& LastChosenFile() const { return lastChosenFile_; }

 private:
  bool SaveView(TDBListView& view);
  void ShowTooManyOpen();

  TDatabaseListView& frame_;
  std::string lastChosenFile_;
};

}  // namespace corvella
