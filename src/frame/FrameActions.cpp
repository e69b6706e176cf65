/*
 * Builds the frame's command set in one pass: the constructor creates the QAction objects, then
 * gives them icons and places them in the menus and the toolbar. A command has a single QAction
 * however many places show it, so disabling or hiding that action changes its menu item and its
 * toolbar button together. Make is where captions, keys and hints are applied, while the later
 * steps only read the pointers it returned. Nothing is connected here, so triggering an action
 * does nothing until a handler is attached to it.
 */
#include "frame/FrameActions.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <utility>

#include "frame/ThemeIcons.h"

namespace corvella {

// owner_ has to be set before the first Make call, because Make passes it to each action as its
// parent; the window then deletes the actions, and this class must not. The pointer members have
// no initial values, so the order in the body matters: an action may be used only below the line
// that assigns it.
FrameActions::FrameActions(QMainWindow* window) : owner_(window) {
  FileNew = Make("FileNew", QT_TR_NOOP("&New"), QT_TR_NOOP("&New..."), "Ctrl+N",
                 QT_TR_NOOP("Create New Database"));
  FileOpen = Make("FileOpen", QT_TR_NOOP("&Open"), QT_TR_NOOP("&Open..."), "Ctrl+O",
                  QT_TR_NOOP("Open Existing Corvella Database"));
  // Array indexes start at 0 but names and keys at 1: ReopenFile[0] is "ReopenFile1" on Ctrl+F1,
  // and ReopenFile[4] is "ReopenFile5" on Ctrl+F5. The entries start disabled with "..." as a
  // placeholder caption, so neither menu nor key triggers one before it is given a file and
  // enabled.
  for (int i = 0; i < 5; ++i) {
    QByteArray name = "ReopenFile" + QByteArray::number(i + 1);
    QByteArray shortcut = "Ctrl+F" + QByteArray::number(i + 1);
    // The byte arrays live until the end of this iteration, which is long enough because Make
    // copies both texts into Qt objects.
    ReopenFile[i] = Make(name.constData(), "...", nullptr, shortcut.constData(), nullptr);
    ReopenFile[i]->setEnabled(false);
  }
  FileSave = Make("FileSave", QT_TR_NOOP("&Save"), nullptr, "Ctrl+S", QT_TR_NOOP("Save Database"));
  FileSaveAs = Make("FileSaveAs", QT_TR_NOOP("Save &As"), QT_TR_NOOP("Save &As..."), nullptr,
                    QT_TR_NOOP("Save Database under a different name"));
  FileReload = Make("FileReload", QT_TR_NOOP("Re&load"), nullptr, nullptr,
                    QT_TR_NOOP("Close the database and read it again from its file"));
  FileClose =
      Make("FileClose", QT_TR_NOOP("&Close"), nullptr, "Ctrl+L", QT_TR_NOOP("Close Database file"));
  FileImport = Make("FileImport", QT_TR_NOOP("Import"), QT_TR_NOOP("&Import..."), "Ctrl+I",
                    QT_TR_NOOP("Import from a different file format"));
  FileExport = Make("FileExport", QT_TR_NOOP("&Export"), QT_TR_NOOP("&Export..."), "Ctrl+E",
                    QT_TR_NOOP("Export Database to a different file format"));
  // With no separate menu caption the same text serves both uses, so here the dots stay in the
  // icon text as well.
  MergeDatabase =
      Make("MergeDatabase", QT_TR_NOOP("&Merge Database..."), nullptr, "Ctrl+M", nullptr);
  // These stay in the File menu from the start but hidden, so a plug-in's command can appear in
  // its fixed place by changing the action's caption and visibility, without rebuilding the menu.
  for (int i = 0; i < 4; ++i) {
    QByteArray name = "PlugIn" + QByteArray::number(i + 1) + "Run";
    PlugInRun[i] = Make(name.constData(), QT_TR_NOOP(""), nullptr, nullptr, nullptr);
    PlugInRun[i]->setVisible(false);
  }
  FilePrint = Make("FilePrint", QT_TR_NOOP("&Print"), QT_TR_NOOP("&Print..."), "Ctrl+P",
                   QT_TR_NOOP("Print Records"));
  FilePrintPreview =
      Make("FilePrintPreview", QT_TR_NOOP("Print Pre&view"), QT_TR_NOOP("Print Pre&view..."),
           nullptr, QT_TR_NOOP("Show the printed pages before printing"));
  // Ctrl+F belongs to this command, which is why EditFind below is created without a key. Qt
  // triggers neither of two enabled actions that share a key in the same window, so check the
  // other Make calls before giving out a new one.
  FilePreferences =
      Make("FilePreferences", QT_TR_NOOP("Pre&ferences"), QT_TR_NOOP("Pre&ferences..."), "Ctrl+F",
           QT_TR_NOOP("Edit the preferences for this program"));
  FileDBProperties =
      Make("FileDBProperties", QT_TR_NOOP("DB P&roperties"), QT_TR_NOOP("DB P&roperties..."),
           "Ctrl+D", QT_TR_NOOP("Edit the properties of this database"));
  FileConfigureShortcuts = Make("FileConfigureShortcuts", QT_TR_NOOP("Configure S&hortcuts"),
                                QT_TR_NOOP("Configure S&hortcuts..."), nullptr,
                                QT_TR_NOOP("Choose the keys of the commands"));
  FileExit = Make("FileExit", QT_TR_NOOP("E&xit"), nullptr, "Ctrl+Q", QT_TR_NOOP("Exit Program"));

  EditUndo = Make("EditUndo", QT_TR_NOOP("&Undo"), nullptr, "Ctrl+Z", nullptr);
  EditRedo = Make("EditRedo", QT_TR_NOOP("&Redo"), nullptr, "Ctrl+Shift+Z", nullptr);
  // setShortcuts replaces the whole list, so the key already passed to Make has to be named again.
  // The first key in the list is the one a menu shows; Ctrl+Y works beside it.
  EditRedo->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});
  EditCut = Make("EditCut", QT_TR_NOOP("Cu&t"), nullptr, "Ctrl+X", nullptr);
  EditCopy = Make("EditCopy", QT_TR_NOOP("&Copy"), nullptr, "Ctrl+C", nullptr);
  EditPaste = Make("EditPaste", QT_TR_NOOP("&Paste"), nullptr, "Ctrl+V", nullptr);
  EditSelectAll = Make("EditSelectAll", QT_TR_NOOP("Select &All"), nullptr, "Ctrl+A", nullptr);
  EditFind = Make("EditFind", QT_TR_NOOP("&Find"), QT_TR_NOOP("&Find..."), nullptr,
                  QT_TR_NOOP("Search for a record in this database."));
  EditFindAgain = Make("EditFindAgain", QT_TR_NOOP("Find A&gain"), nullptr, "F3",
                       QT_TR_NOOP("Search again for another match."));
  // RecordEdit and RecordDelete must both be assigned before the loop that follows them, since
  // GridCommands() copies the two pointers as they are at that moment.
  RecordEdit = Make("RecordEdit", QT_TR_NOOP("&Edit Record"), nullptr, "F2",
                    QT_TR_NOOP("Open the record editor on the selected record"));
  RecordDelete = Make("RecordDelete", QT_TR_NOOP("&Delete Record"), QT_TR_NOOP("&Delete Record..."),
                      "Del", QT_TR_NOOP("Delete the selected record"));
  // Their keys belong to the grids; F2 and Delete mean other things in other controls.
  for (QAction* action : GridCommands()) action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  EditReplace = Make("EditReplace", QT_TR_NOOP("Find and Rep&lace"),
                     QT_TR_NOOP("Find and Rep&lace..."), "Ctrl+H",
                     QT_TR_NOOP("Find a text in the records and replace it with another"));
  ViewFilterBar =
      Make("ViewFilterBar", QT_TR_NOOP("&Filter Bar"), nullptr, "Ctrl+Shift+F",
           QT_TR_NOOP("Show only the records that hold the words typed into the filter bar"));

  // The Ctrl+Alt keys of this group avoid plain Ctrl+M, Ctrl+C, Ctrl+N and Ctrl+X, which
  // MergeDatabase, EditCopy, FileNew and EditCut already use.
  ActionsMoveRecordsTo = Make("ActionsMoveRecordsTo", QT_TR_NOOP("&Move Records To.."),
                              QT_TR_NOOP("&Move Records To..."), "Ctrl+Alt+M",
                              QT_TR_NOOP("Move all records in filter range to another database"));
  ActionsCopyRecordsTo = Make("ActionsCopyRecordsTo", QT_TR_NOOP("&Copy Records To"),
                              QT_TR_NOOP("&Copy Records To..."), "Ctrl+Alt+C",
                              QT_TR_NOOP("Copy all records in filter range to another database"));
  ActionsCopyRecordToNew = Make("ActionsCopyRecordToNew", QT_TR_NOOP("Copy Record To &New"),
                                nullptr, "Ctrl+Alt+N", nullptr);
  ActionsExportRecords = Make("ActionsExportRecords", QT_TR_NOOP("E&xport Records"),
                              QT_TR_NOOP("E&xport Records to Text..."), "Ctrl+Alt+X",
                              QT_TR_NOOP("Export Records to a text file"));
  ActionsDeleteRecords =
      Make("ActionsDeleteRecords", QT_TR_NOOP("&Delete Records"), QT_TR_NOOP("&Delete Records..."),
           nullptr, QT_TR_NOOP("Delete Record(s)"));
  ActionsRunReports =
      Make("ActionsRunReports", QT_TR_NOOP("&Run Report"), QT_TR_NOOP("&Run Report..."), "Ctrl+G",
           QT_TR_NOOP("Run Report on a field"));
  MoveToTop = Make("MoveToTop", QT_TR_NOOP("To &Top"), nullptr, "Ctrl+T",
                   QT_TR_NOOP("Move to Top of Grid"));
  MoveToBottom = Make("MoveToBottom", QT_TR_NOOP("To &Bottom"), nullptr, "Ctrl+B",
                      QT_TR_NOOP("Move to bottom of grid"));

  // The arrangement commands have neither key nor hint; Qt then uses the caption as the tool tip.
  WindowTileVertically =
      Make("WindowTileVertically", QT_TR_NOOP("&Tile Vertically"), nullptr, nullptr, nullptr);
  WindowTileHorizontally =
      Make("WindowTileHorizontally", QT_TR_NOOP("Tile &Horizontally"), nullptr, nullptr, nullptr);
  WindowCascade = Make("WindowCascade", QT_TR_NOOP("&Cascade"), nullptr, nullptr, nullptr);
  WindowMinimizeAll =
      Make("WindowMinimizeAll", QT_TR_NOOP("&Minimize All"), nullptr, nullptr, nullptr);
  HelpTopics = Make("HelpTopics", QT_TR_NOOP("&Help Topics"), nullptr, "F1", nullptr);
  HelpAbout =
      Make("HelpAbout", QT_TR_NOOP("&About"), nullptr, nullptr, QT_TR_NOOP("About the program"));

  // These three steps read the action members, so a new action must be created above this point
  // before it is added to the icon table, a menu or the toolbar.
  SetIcons();
  BuildMenus(window);
  BuildToolBar(window);
}

// Works from a table of action and icon name. An action without a row, such as MergeDatabase or
// EditFindAgain, simply has no icon. The toolbar shows pictures only, so a command added there
// needs a row here too.
void FrameActions::SetIcons() {
  // Freedesktop names where the theme names the command; the program's own names (drawn
  // only by the program) for commands no theme knows.
  const std::pair<QAction*, const char*> icons[] = {
      {FileNew, "document-new"},
      {FileOpen, "document-open"},
      {FileSave, "document-save"},
      {FileSaveAs, "document-save-as"},
      {FileReload, "view-refresh"},
      {FileClose, "window-close"},
      {FileImport, "document-import"},
      {FileExport, "document-export"},
      {FilePrint, "document-print"},
      {FilePrintPreview, "document-print-preview"},
      {FilePreferences, "preferences-system"},
      {FileDBProperties, "document-properties"},
      {FileConfigureShortcuts, "configure-shortcuts"},
      {FileExit, "application-exit"},
      {EditUndo, "edit-undo"},
      {EditRedo, "edit-redo"},
      {EditCut, "edit-cut"},
      {EditCopy, "edit-copy"},
      {EditPaste, "edit-paste"},
      {EditSelectAll, "edit-select-all"},
      {EditFind, "edit-find"},
      {RecordEdit, "document-edit"},
      {EditReplace, "edit-find-replace"},
      {ViewFilterBar, "view-filter"},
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

// The callers only mark their captions for translation with QT_TR_NOOP; the lookup happens here,
// once, so a translator has to be installed before the actions are created. menuCaption, shortcut
// and hint may be null, but name and actionCaption may not. For FileNew the menu reads "&New..."
// with N as its mnemonic, and the icon text is "New".
QAction* FrameActions::Make(const char* name, const char* actionCaption, const char* menuCaption,
                            const char* shortcut, const char* hint) {
  auto* action = new QAction(owner_);
  action->setObjectName(name);
  // Menus show the menu item's caption; toolbar buttons the action's own caption.
  action->setText(tr(menuCaption ? menuCaption : actionCaption));
  // The ampersand is removed after translation, because a translated caption can have its mnemonic
  // at another letter. "Save &As" becomes "Save As".
  action->setIconText(tr(actionCaption).remove('&'));
  if (shortcut) action->setShortcut(QKeySequence(shortcut));
  if (hint) {
    action->setToolTip(tr(hint));
    action->setStatusTip(tr(hint));
  }
  return action;
}

// Items appear in the order they are added, so moving a line moves the command on screen. The
// menus belong to the menu bar or their parent menu; only those needed after construction are kept
// in members.
void FrameActions::BuildMenus(QMainWindow* window) {
  QMenuBar* bar = window->menuBar();
  QMenu* file = bar->addMenu(tr("&File"));
  file->addAction(FileNew);
  file->addAction(FileOpen);
  ReopenMenu = file->addMenu(tr("Reopen"));
  for (QAction* item : ReopenFile) ReopenMenu->addAction(item);
  file->addAction(FileSave);
  file->addAction(FileSaveAs);
  file->addAction(FileReload);
  file->addAction(FileClose);
  file->addSeparator();
  file->addAction(FileImport);
  file->addAction(FileExport);
  file->addSeparator();
  file->addAction(MergeDatabase);
  file->addSeparator();
  // While all four plug-in items are hidden, the separators before and after them meet, and QMenu
  // by default draws adjacent separators as one.
  for (QAction* item : PlugInRun) file->addAction(item);
  file->addSeparator();
  file->addAction(FilePrint);
  file->addAction(FilePrintPreview);
  file->addSeparator();
  file->addAction(FilePreferences);
  file->addAction(FileDBProperties);
  file->addAction(FileConfigureShortcuts);
  file->addSeparator();
  file->addAction(FileExit);

  EditMenu = bar->addMenu(tr("&Edit"));
  EditMenu->setObjectName("EditMenu");
  for (QAction* item : {EditUndo, EditRedo, EditCut, EditCopy, EditPaste, EditSelectAll}) {
    EditMenu->addAction(item);
  }
  EditMenu->addSeparator();
  EditMenu->addAction(EditFind);
  EditMenu->addAction(EditFindAgain);
  EditMenu->addSeparator();
  EditMenu->addAction(EditReplace);
  EditMenu->addSeparator();
  // Choosing these from the menu works wherever the focus is, but their keys do not: with the
  // shortcut context set in the constructor, F2 and Del act only in a widget, or its children, to
  // which the same actions have been added.
  for (QAction* item : GridCommands()) EditMenu->addAction(item);

  QMenu* view = bar->addMenu(tr("&View"));
  view->setObjectName("ViewMenu");
  view->addAction(ViewFilterBar);

  QMenu* actions = bar->addMenu(tr("&Actions"));
  actions->addAction(ActionsMoveRecordsTo);
  actions->addAction(ActionsCopyRecordsTo);
  actions->addAction(ActionsCopyRecordToNew);
  actions->addAction(ActionsExportRecords);
  actions->addSeparator();
  actions->addAction(ActionsDeleteRecords);
  actions->addSeparator();
  actions->addAction(ActionsRunReports);

  QMenu* move = bar->addMenu(tr("&Move"));
  move->addAction(MoveToTop);
  move->addAction(MoveToBottom);

  WindowMenu = bar->addMenu(tr("&Window"));
  WindowMenu->setObjectName("WindowMenu");
  for (QAction* item :
       {WindowTileVertically, WindowTileHorizontally, WindowCascade, WindowMinimizeAll}) {
    WindowMenu->addAction(item);
  }

  QMenu* help = bar->addMenu(tr("&Help"));
  help->addAction(HelpTopics);
  help->addAction(HelpAbout);

  // The hints say why a disabled command cannot be chosen.
  for (QMenu* menu : {file, EditMenu, view, actions}) menu->setToolTipsVisible(true);
}

// Holds a selection of the menu commands, using the same QAction objects, so no state has to be
// kept in step between the two.
void FrameActions::BuildToolBar(QMainWindow* window) {
  ToolBar = window->addToolBar(tr("Commands"));
  // QMainWindow's saveState and restoreState recognise a toolbar by its object name, so a state
  // saved under one name is not applied to a toolbar with another.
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
  ToolBar->addAction(ViewFilterBar);
  ToolBar->addSeparator();
  // ActionsCopyRecordToNew is left to the menu; it has no row in the icon table.
  for (QAction* item : {ActionsMoveRecordsTo, ActionsCopyRecordsTo, ActionsExportRecords,
                        ActionsDeleteRecords, ActionsRunReports}) {
    ToolBar->addAction(item);
  }
}

}  // namespace corvella
