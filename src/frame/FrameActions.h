#pragma once
// Every command of the frame window as a QAction with its caption, shortcut and hint, and
// the menus and toolbar that show them.  The controllers connect the handlers.

#include <QCoreApplication>
#include <QObject>
#include <array>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace corvella {

class FrameActions {
  Q_DECLARE_TR_FUNCTIONS(corvella::FrameActions)

 public:
  // Creates the actions, the menu bar and the toolbar of window.
  explicit FrameActions(QMainWindow* window);

  QAction* FileNew;
  QAction* FileOpen;
  std::array<QAction*, 5> ReopenFile;
  QAction* FileSave;
  QAction* FileSaveAs;
  QAction* FileReload;
  QAction* FileClose;
  QAction* FileImport;
  QAction* FileExport;
  QAction* MergeDatabase;
  std::array<QAction*, 4> PlugInRun;
  QAction* FilePrint;
  QAction* FilePrintPreview;
  QAction* FilePreferences;
  QAction* FileDBProperties;
  QAction* FileConfigureShortcuts;
  QAction* FileExit;
  QAction* EditUndo;
  QAction* EditRedo;
  QAction* EditCut;
  QAction* EditCopy;
  QAction* EditPaste;
  QAction* EditSelectAll;
  // The active list view's Find and Find Again buttons.
  QAction* EditFind;
  QAction* EditFindAgain;
  // The grid's current record: its editor (F2, as Enter), its deletion (Delete).  Their keys
  // work where a grid has the keyboard (AddGridCommands).
  QAction* RecordEdit;
  QAction* RecordDelete;
  QAction* EditReplace;
  QAction* ViewFilterBar;
  QAction* ActionsMoveRecordsTo;
  QAction* ActionsCopyRecordsTo;
  QAction* ActionsCopyRecordToNew;
  QAction* ActionsExportRecords;
  QAction* ActionsDeleteRecords;
  QAction* ActionsRunReports;
  QAction* MoveToTop;
  QAction* MoveToBottom;
  QAction* WindowTileVertically;
  QAction* WindowTileHorizontally;
  QAction* WindowCascade;
  QAction* WindowMinimizeAll;
  QAction* HelpTopics;
  QAction* HelpAbout;

  QMenu* ReopenMenu;
  QMenu* EditMenu;
  // The arrangements, then one item per open window (WindowCommands keeps that list).
  QMenu* WindowMenu;
  QToolBar* ToolBar;

  // The commands whose keys work in a list view's grid, for the frame to add to each grid.
  std::array<QAction*, 2> GridCommands() const { return {RecordEdit, RecordDelete}; }

 private:
  QAction* Make(const char* name, const char* actionCaption, const char* menuCaption,
                const char* shortcut, const char* hint);
  void SetIcons();
  void BuildMenus(QMainWindow* window);
  void BuildToolBar(QMainWindow* window);

  QObject* owner_;
};

}  // namespace corvella
