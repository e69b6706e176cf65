#include "frame/FrameActions.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <utility>

#include "frame/ThemeIcons.h"

namespace corvella {

FrameActions::FrameActions(QMainWindow* window) : owner_(window) {
  FileNew = Make("FileNew", "&New", "&New...", "Ctrl+N", "Create New Database");
  FileOpen = Make("FileOpen", "&Open", "&Open...", "Ctrl+O", "Open Existing Corvella Database");
  for (int i = 0; i < 5; ++i) {
    QByteArray name = "ReopenFile" + QByteArray::number(i + 1);
    QByteArray shortcut = "Ctrl+F" + QByteArray::number(i + 1);
    ReopenFile[i] = Make(name.constData(), "...", nullptr, shortcut.constData(), nullptr);
    ReopenFile[i]->setEnabled(false);
  }
  FileSave = Make("FileSave", "&Save", nullptr, "Ctrl+S", "Save Database");
  FileSaveAs = Make("FileSaveAs", "Save &As", "Save &As...", nullptr,
                    "Save Database under a different name");
  FileClose = Make("FileClose", "&Close", nullptr, "Ctrl+L", "Close Database file");
  FileImport =
      Make("FileImport", "Import", "Import...", "Ctrl+I", "Import from a different file format");
  FileExport = Make("FileExport", "&Export", "&Export...", "Ctrl+E",
                    "Export Database to a different file format");
  MergeDatabase = Make("MergeDatabase", "&Merge Database...", nullptr, "Ctrl+M", nullptr);
  for (int i = 0; i < 4; ++i) {
    QByteArray name = "PlugIn" + QByteArray::number(i + 1) + "Run";
    PlugInRun[i] = Make(name.constData(), "", nullptr, nullptr, nullptr);
    PlugInRun[i]->setVisible(false);
  }
  FilePrint = Make("FilePrint", "&Print", "&Print...", "Ctrl+P", "Print Records");
  FilePrintPreview = Make("FilePrintPreview", "Print Pre&view", "Print Pre&view...", nullptr,
                          "Show the printed pages before printing");
  FilePreferences = Make("FilePreferences", "&Preferences", "&Preferences...", "Ctrl+F",
                         "Edit the preferences for this program");
  FileDBProperties = Make("FileDBProperties", "DB P&roperties", "DB P&roperties...", "Ctrl+D",
                          "Edit the properties of this database");
  FileExit = Make("FileExit", "E&xit", nullptr, nullptr, "Exit Program");

  EditUndo = Make("EditUndo", "&Undo", nullptr, "Ctrl+Z", nullptr);
  EditRedo = Make("EditRedo", "&Redo", nullptr, "Ctrl+Shift+Z", nullptr);
  EditRedo->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});
  EditCut = Make("EditCut", "Cu&t", nullptr, "Ctrl+X", nullptr);
  EditCopy = Make("EditCopy", "&Copy", nullptr, "Ctrl+C", nullptr);
  EditPaste = Make("EditPaste", "&Paste", nullptr, "Ctrl+V", nullptr);
  EditSelectAll = Make("EditSelectAll", "Select &All", nullptr, "Ctrl+A", nullptr);

  ActionsMoveRecordsTo = Make("ActionsMoveRecordsTo", "&Move Records To..", "&Move Records To...",
                              "Ctrl+Alt+M", "Move all records in filter range to another database");
  ActionsCopyRecordsTo = Make("ActionsCopyRecordsTo", "&Copy Records To", "&Copy Records To...",
                              "Ctrl+Alt+C", "Copy all records in filter range to another database");
  ActionsCopyRecordToNew =
      Make("ActionsCopyRecordToNew", "Copy Record To &New", nullptr, "Ctrl+Alt+N", nullptr);
  ActionsExportRecords =
      Make("ActionsExportRecords", "E&xport Records", "E&xport Records to Text...", "Ctrl+Alt+X",
           "Export Records to a text file");
  ActionsDeleteRecords = Make("ActionsDeleteRecords", "&Delete Records", "&Delete Records...",
                              nullptr, "Delete Record(s)");
  ActionsRunReports =
      Make("ActionsRunReports", "&Run Report", "&Run Report...", "Ctrl+G", "Run Report on a field");
  MoveToTop = Make("MoveToTop", "To &Top", nullptr, "Ctrl+T", "Move to Top of Grid");
  MoveToBottom = Make("MoveToBottom", "To &Bottom", nullptr, "Ctrl+B", "Move to bottom of grid");

  WindowTileVertically =
      Make("WindowTileVertically", "&Tile Vertically", nullptr, nullptr, nullptr);
  WindowTileHorizontally =
      Make("WindowTileHorizontally", "Tile &Horizontally", nullptr, nullptr, nullptr);
  WindowCascade = Make("WindowCascade", "&Cascade", nullptr, nullptr, nullptr);
  WindowMinimizeAll = Make("WindowMinimizeAll", "&Minimize All", nullptr, nullptr, nullptr);
  HelpTopics = Make("HelpTopics", "&Help Topics", nullptr, "F1", nullptr);
  HelpAbout = Make("HelpAbout", "&About", nullptr, nullptr, "About the program");

  SetIcons();
  BuildMenus(window);
  BuildToolBar(window);
}

void FrameActions::SetIcons() {
  // Freedesktop names where the theme names the command; the program's own names (drawn
  // only by the program) for commands no theme knows.
  const std::pair<QAction*, const char*> icons[] = {
      {FileNew, "document-new"},
      {FileOpen, "document-open"},
      {FileSave, "document-save"},
      {FileSaveAs, "document-save-as"},
      {FileClose, "window-close"},
      {FileImport, "document-import"},
      {FileExport, "document-export"},
      {FilePrint, "document-print"},
      {FilePrintPreview, "document-print-preview"},
      {FilePreferences, "preferences-system"},
      {FileDBProperties, "document-properties"},
      {FileExit, "application-exit"},
      {EditUndo, "edit-undo"},
      {EditRedo, "edit-redo"},
      {EditCut, "edit-cut"},
      {EditCopy, "edit-copy"},
      {EditPaste, "edit-paste"},
      {EditSelectAll, "edit-select-all"},
      {ActionsMoveRecordsTo, "corvella-move-records"},
      {ActionsCopyRecordsTo, "corvella-copy-records"},
      {ActionsExportRecords, "corvella-export-records"},
      {ActionsDeleteRecords, "edit-delete"},
      {ActionsRunReports, "corvella-run-report"},
      {MoveToTop, "go-top"},
      {MoveToBottom, "go-bottom"},
      {HelpTopics, "help-contents"},
      {HelpAbout, "help-about"},
  };
  for (const auto& [action, name] : icons) action->setIcon(ThemeIcons::Named(name));
}

QAction* FrameActions::Make(const char* name, const char* actionCaption, const char* menuCaption,
                            const char* shortcut, const char* hint) {
  auto* action = new QAction(owner_);
  action->setObjectName(name);
  // Menus show the menu item's caption; toolbar buttons the action's own caption.
  action->setText(menuCaption ? menuCaption : actionCaption);
  action->setIconText(QString(actionCaption).remove('&'));
  if (shortcut) action->setShortcut(QKeySequence(shortcut));
  if (hint) {
    action->setToolTip(hint);
    action->setStatusTip(hint);
  }
  return action;
}

void FrameActions::BuildMenus(QMainWindow* window) {
  QMenuBar* bar = window->menuBar();
  QMenu* file = bar->addMenu("&File");
  file->addAction(FileNew);
  file->addAction(FileOpen);
  ReopenMenu = file->addMenu("Reopen");
  for (QAction* item : ReopenFile) ReopenMenu->addAction(item);
  file->addAction(FileSave);
  file->addAction(FileSaveAs);
  file->addAction(FileClose);
  file->addSeparator();
  file->addAction(FileImport);
  file->addAction(FileExport);
  file->addSeparator();
  file->addAction(MergeDatabase);
  file->addSeparator();
  for (QAction* item : PlugInRun) file->addAction(item);
  file->addSeparator();
  file->addAction(FilePrint);
  file->addAction(FilePrintPreview);
  file->addSeparator();
  file->addAction(FilePreferences);
  file->addAction(FileDBProperties);
  file->addSeparator();
  file->addAction(FileExit);

  EditMenu = bar->addMenu("&Edit");
  EditMenu->setObjectName("EditMenu");
  for (QAction* item : {EditUndo, EditRedo, EditCut, EditCopy, EditPaste, EditSelectAll}) {
    EditMenu->addAction(item);
  }

  QMenu* actions = bar->addMenu("&Actions");
  actions->addAction(ActionsMoveRecordsTo);
  actions->addAction(ActionsCopyRecordsTo);
  actions->addAction(ActionsCopyRecordToNew);
  actions->addAction(ActionsExportRecords);
  actions->addSeparator();
  actions->addAction(ActionsDeleteRecords);
  actions->addSeparator();
  actions->addAction(ActionsRunReports);

  QMenu* move = bar->addMenu("&Move");
  move->addAction(MoveToTop);
  move->addAction(MoveToBottom);

  WindowMenu = bar->addMenu("&Window");
  WindowMenu->setObjectName("WindowMenu");
  for (QAction* item :
       {WindowTileVertically, WindowTileHorizontally, WindowCascade, WindowMinimizeAll}) {
    WindowMenu->addAction(item);
  }

  QMenu* help = bar->addMenu("&Help");
  help->addAction(HelpTopics);
  help->addAction(HelpAbout);

  // The hints say why a disabled command cannot be chosen.
  for (QMenu* menu : {file, actions}) menu->setToolTipsVisible(true);
}

void FrameActions::BuildToolBar(QMainWindow* window) {
  ToolBar = window->addToolBar("Commands");
  ToolBar->setObjectName("ToolBar");
  // Pictures only: each button's hint is its tool tip (and the menus keep the texts).
  ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  for (QAction* item : {FileNew, FileOpen, FileSave, FileSaveAs, FileClose}) {
    ToolBar->addAction(item);
  }
  ToolBar->addSeparator();
  ToolBar->addAction(FileImport);
  ToolBar->addAction(FileExport);
  ToolBar->addSeparator();
  ToolBar->addAction(FilePrint);
  ToolBar->addSeparator();
  ToolBar->addAction(FilePreferences);
  ToolBar->addAction(FileDBProperties);
  ToolBar->addSeparator();
  ToolBar->addSeparator();
  for (QAction* item : {ActionsMoveRecordsTo, ActionsCopyRecordsTo, ActionsExportRecords,
                        ActionsDeleteRecords, ActionsRunReports}) {
    ToolBar->addAction(item);
  }
}

}  // namespace corvella
