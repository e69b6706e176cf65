/*
 * Keeps the windows of the open databases in a fixed set of slots inside an MDI area, and joins
 * them to the command objects that act on them. An open finds a free slot, creates a list view in
 * it, gives it a database, registers that database and then fills and shows the window. Several
 * windows may share one database object; its listeners lead back here, and the frame passes each
 * change on to the windows that hold it. ClearSlot undoes this, dropping a database once its last
 * window has gone. Record editors are windows of the same area but take no slot.
 */
#include "frame/TDatabaseListView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <filesystem>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QThread>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "engine/CorvellaPDB.h"
#include "engine/SameFile.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "exchange/AuthorizedOpen.h"
#include "frame/ExchangeCommands.h"
#include "frame/FileCommands.h"
#include "frame/FrameActions.h"
#include "frame/FrameTitle.h"
#include "frame/HelpCommands.h"
#include "frame/ListViewCommands.h"
#include "frame/ListViewPlacement.h"
#include "frame/PlugInCommands.h"
#include "frame/PreferenceCommands.h"
#include "frame/PrintCommands.h"
#include "frame/PropertiesCommands.h"
#include "frame/RecoveryCopies.h"
#include "frame/ReportCommands.h"
#include "frame/SearchCommands.h"
#include "frame/ShortcutCommands.h"
#include "frame/TransferCommands.h"
#include "frame/TrayIconController.h"
#include "frame/UndoCommands.h"
#include "frame/WindowCommands.h"
#include "handheld/AllUserData.h"
#include "views/AnnouncedLabel.h"
#include "views/CoreText.h"
#include "views/GridFontConversion.h"
#include "views/QtPath.h"
#include "views/QtText.h"
#include "views/TDBListView.h"
#include "views/TEditFieldForm.h"
#include "views/TEditRecord.h"
#include "views/TExportDatabase.h"
#include "views/TImportSelectFile.h"
#include "views/TInstallForm.h"
#include "views/TPopupListForm.h"
#include "views/TPreferences.h"

namespace corvella {

TDatabaseListView::TDatabaseListView(EngineContext context, Preferences* settings,
                                     FrameServices services, QWidget* parent)
    : QMainWindow(parent), context_(context), settings_(settings), services_(std::move(services)) {
  setObjectName("TDatabaseListView");
  setAcceptDrops(true);
  mdi_ = new QMdiArea(this);
  title_ = new FrameTitle(*this);
  title_->Update();
  mdi_->setObjectName("MdiArea");
  // Windows larger than the area, or moved partly out of it, stay reachable.
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  // Made before the command objects, whose constructors connect to these actions.
  actions_ = std::make_unique<FrameActions>(this);
  // A command's short message lasts until the next command.  Connected before the
  // commands' own handlers, so it runs first; so does the mark that a command runs, which
  // a connection after every handler takes back (below).
  const QList<QAction*> commands = findChildren<QAction*>();
  // Only the actions that exist at this point are in the list. Actions made later by other objects
  // neither clear the status nor count as busy.
  for (QAction* action : commands) {
    connect(action, &QAction::triggered, this, [this] {
      SetFrameStatus("");
      ++busyDepth_;
    });
  }

  statusPanel0_ = new AnnouncedLabel(this);
  statusPanel0_->setObjectName("FramePanel0");
  statusPanel0_->setMinimumWidth(120);
  statusPanel1_ = new QLabel(this);
  statusPanel1_->setObjectName("FramePanel1");
  // Status texts may name files: never markup.
  statusPanel0_->setTextFormat(Qt::PlainText);
  statusPanel1_->setTextFormat(Qt::PlainText);
  statusBar()->addPermanentWidget(statusPanel0_);
  statusBar()->addPermanentWidget(statusPanel1_, 1);

  exportDatabase_ = new TExportDatabase(Prompts(), this);
  importSelectFile_ = new TImportSelectFile(Prompts(), this);
  preferencesDialog_ = new TPreferences(this);
  shownDatabases_.SetRefreshHandler(
      [this](CorvellaPDB& database) { MarkForRefresh(database.GetFileName()); });

  fileCommands_ = new FileCommands(*this);
  windowCommands_ = new WindowCommands(*this);
  new ListViewCommands(*this);
  undoCommands_ = new UndoCommands(*this);
  helpCommands_ = new HelpCommands(*this);
  exchangeCommands_ = new ExchangeCommands(*this);
  transferCommands_ = new TransferCommands(*this);
  printCommands_ = new PrintCommands(*this);
  preferenceCommands_ = new PreferenceCommands(*this);
  plugInCommands_ = new PlugInCommands(*this);
  // The field editor's Browse chooses the other database as Open does.
  TEditFieldForm::DatabaseBrowser() = [this] { return fileCommands_->ChooseDatabaseFile(); };
  preferencesDialog_->editPlugIns = [this](PlugInSlots& copy) {
    return plugInCommands_->EditPlugIns(copy);
  };
  propertiesCommands_ = new PropertiesCommands(*this);
  reportCommands_ = new ReportCommands(*this);
  // Not kept in a member: the frame is its QObject parent and deletes it.
  new SearchCommands(*this);
  tray_ = new TrayIconController(*this, *settings_);
  // Last: every command the frame makes is there to take its keys.
  shortcutCommands_ = new ShortcutCommands(*this, services_.shortcutsFile);
  if (!services_.recoveryFolder.empty()) {
    auto store = std::make_unique<RecoveryStore>(services_.recoveryFolder);
    // Without its folder the program runs as it always did, keeping no copies (and says so
    // once there is work to lose).
    if (store->Open()) {
      recovery_ = new RecoveryCopies(*this, std::move(store));
    } else {
      // recovery_ stays null, which its users test for. ModifiedChanged shows this reason at the
      // first unsaved change.
      recoveryProblem_ = store->FailureReason();
    }
  }

  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    title_->Update();
    // Qt reports a null window when no subwindow is active any more; the title still had to be
    // updated for that.
    if (!window) return;
    if (auto* view = qobject_cast<TDBListView*>(window->widget())) {
      view->Activated();
      SetRecordCommandForm(false);
    }
    if (auto* editor = qobject_cast<TEditRecord*>(window->widget())) {
      editor->Activated();
      // Save with an editor in front stores its record first: there is always something
      // to save.
      EnableSave(true);
    }
  });

  // The same list as in the first loop, so each action that raises busyDepth_ also lowers it. Qt
  // calls slots in the order they were connected, which puts this one behind the handlers
  // connected in between.
  for (QAction* action : commands) {
    connect(action, &QAction::triggered, this, [this] { --busyDepth_; });
  }

  SetDatabaseActions(false);
  RefreshReopenMenu();
  RefreshPlugInMenu();
}

void TDatabaseListView::OpenAtStart(const std::string& path) {
  // Comes before the test for an empty path, so recovery is offered on a start without a file too.
  // The free slot is looked for afterwards, when any slots the recovery used are already taken.
  if (recovery_) recovery_->OfferRecoveredDatabases();
  if (path.empty()) return;
  BusyScope busy(*this);
  const int slot = FindFreeSlot();
  if (slot < 0) {
    Prompts().ShowMessage(CORVELLA_TEXT("Core", "There are too many databases already open."),
                          CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Warning);
    return;
  }
  OpenDatabaseFile(path, slot);
}

// Besides a running command, an open modal dialog or popup menu counts as busy. The main event
// loop is level 1, so a level of 2 or more means some code is waiting in a nested loop even when
// no modal window shows.
bool TDatabaseListView::IsBusy() const {
  // A modal question runs an event loop of its own inside whatever asked it.
  return busyDepth_ > 0 || QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
         QThread::currentThread()->loopLevel() > 1;
}

TDatabaseListView::~TDatabaseListView() {
  // The child windows going away activate one another: nothing of this object may answer.
  disconnect(mdi_, nullptr, this, nullptr);
  // This browser is shared by the field editors and its function captured this frame; left set, it
  // would point to a destroyed object.
  TEditFieldForm::DatabaseBrowser() = nullptr;
  // The windows going away move the focus; the commands' captions must not follow it into
  // a frame whose actions are gone.
  delete undoCommands_;
  undoCommands_ = nullptr;
  // The form refers to the user list; it goes first.
  delete installForm_;
  installForm_ = nullptr;
  // The list views outlive this object's members by a moment; they must not call back.
  for (TDBListView*& view : slots_) {
    // Qt deletes the child widgets in the base class's destructor, after this class's own members
    // are gone. The views are therefore cut off here, while the slots can still be read.
    if (view) view->DetachHost();
    if (view && view->Database) view->Database->SetModifiedListener({});
    view = nullptr;
  }
}

// ---- Slots --------------------------------------------------------------------------

int TDatabaseListView::FindFreeSlot() const {
  // Gives the lowest empty slot, or -1 when all are taken. Nothing is reserved by asking: the slot
  // counts as used once CreateListView has stored its view there.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (!slots_[slot]) return slot;
  }
  return -1;
}

TDBListView* TDatabaseListView::SlotView(int slot) const {
  // An index out of range, such as the -1 of a window without a parent, gives null like an empty
  // slot, so callers need one test.
  return slot >= 0 && slot < kSlotCount ? slots_[slot] : nullptr;
}

void TDatabaseListView::ClearSlot(int slot) {
  if (slot >= 0 && slot < kSlotCount) {
    // Emptied before the loops below, so that they no longer see the closing window as a holder of
    // its database.
    slots_[slot] = nullptr;
    // A window still open for this slot's request must not complete it for whichever
    // window takes the slot next: the request ends, and the windows opened for it stay
    // open as windows of their own.
    linkRequests_.EndRequest(slot);
    // Windows opened from the closed one would otherwise keep a parent slot that another window
    // may soon take.
    for (TDBListView* view : slots_) {
      if (view && view->ParentSlot == slot) view->ParentClosed();
    }
  }
  // A database no window holds any more is no longer shown: linked operations must load
  // and save its file themselves again.
  std::erase_if(registered_, [this](const Registered& entry) {
    // With one database in slots 0 and 3, clearing slot 0 keeps the entry because slot 3 still
    // matches; clearing slot 3 afterwards removes it.
    CorvellaPDB* database = entry.database;
    for (TDBListView* view : slots_) {
      if (view && view->Database.get() == database) return false;
    }
    // Still alive here: the list of shown databases holds it until Remove.
    database->RemoveChangeListener(entry.changes);
    database->RemoveStepEndListener(entry.stepEnds);
    if (recovery_) recovery_->Forget(database);
    // Must stay the last call on the database: it can give up the last reference and destroy it.
    shownDatabases_.Remove(database);
    return true;
  });
}

void TDatabaseListView::RegisterDatabase(const std::shared_ptr<CorvellaPDB>& database) {
  // A database that is already registered is left alone. Callers may therefore register one that
  // another window shares, without a second set of listeners being added.
  if (!database || shownDatabases_.IsShown(database.get())) return;
  shownDatabases_.Add(database);
  // The database may outlive the frame (a linked operation may still hold it).
  database->SetModifiedListener(
      [frame = QPointer<TDatabaseListView>(this), shown = database.get()] {
        if (frame) frame->ModifiedChanged(shown);
      });
  // The listener holds a plain pointer to the database. A shared pointer kept inside the
  // database's own listener would keep the object alive for good. The number returned is stored so
  // that ClearSlot can remove the listener.
  const int listener = database->AddChangeListener(
      [frame = QPointer<TDatabaseListView>(this), shown = database.get()] {
        if (frame) frame->DatabaseChanged(shown);
      });
  // What Undo and Redo offer may change when a step ends, whether it changed anything or
  // not (a step that was open meanwhile kept them off).
  const int stepEnds = database->AddStepEndListener([frame = QPointer<TDatabaseListView>(this)] {
    if (frame && frame->undoCommands_) frame->undoCommands_->RefreshAfterChange();
  });
  registered_.push_back({database.get(), listener, stepEnds});
  if (recovery_) recovery_->Watch(database);
}

void TDatabaseListView::DatabaseChanged(const CorvellaPDB* database) {
  for (TDBListView* view : slots_) {
    if (view && view->Database.get() == database) view->DatabaseChanged();
  }
  if (undoCommands_) undoCommands_->RefreshAfterChange();
  if (recovery_) recovery_->Changed(database, true);
  title_->Update();  // a new name
}

void TDatabaseListView::ModifiedChanged(const CorvellaPDB* database) {
  for (TDBListView* view : slots_) {
    if (view && view->Database.get() == database) view->ShowModified();
  }
  title_->Update();
  if (!recoveryProblem_.IsEmpty() && database->IsModified()) {
    // The reason is taken out before the message is shown. The message can run an event loop in
    // which another change arrives, and that change must not show it a second time.
    const TextPattern reason = std::exchange(recoveryProblem_, {});
    Prompts().ShowMessage(
        TextPattern::Fill(CORVELLA_TEXT("Core",
                                        "Corvella Desktop keeps no working copies of unsaved "
                                        "changes: the folder %1 cannot be used (%2).  Changes "
                                        "not yet saved are lost if the program ends "
                                        "unexpectedly."),
                          {TextPattern::Path(services_.recoveryFolder.string()), reason}),
        CORVELLA_TEXT("Core", "RECOVERY"), MessageIcon::Warning);
  }
  if (ActiveEditor()) return;  // Save stays enabled while an editor is in front
  TDBListView* active = ActiveListViewOnly();
  // The change may belong to a database in the background, so Save follows the database of the
  // active window and not the one passed in.
  if (active && active->Database) EnableSave(active->Database->IsModified());
  if (undoCommands_) undoCommands_->RefreshAfterChange();
  if (recovery_) recovery_->Changed(database, false);
}

LinkedDatabaseServices TDatabaseListView::LinkedServices() {
  LinkedDatabaseServices services;
  // A pointer to the frame's own list, so the result must not be used after the frame is gone.
  services.shown = &shownDatabases_;
  services.installer = services_.linkedInstaller;
  return services;
}

// The slot must be in range and empty; it is not checked here, and a view already there would be
// overwritten. The view returned has no database and is not yet visible: the caller sets Database,
// registers it, fills the grid and calls ShowListView.
TDBListView* TDatabaseListView::CreateListView(int slot, const std::string& fileName,
                                               const std::string& userName) {
  auto* view = new TDBListView(this, Prompts());
  view->SetDataFont(DataFont());
  // The window's dialogs run as the frame's do (tests play them through the frame).
  view->runDialog = [this](QDialog& dialog) { return RunDialog(dialog); };
  view->FileName = fileName;
  view->HandheldUserName = userName;
  view->Slot = slot;
  // -1 marks a window that was not opened through a link. OpenLinkedWindow replaces it, and
  // ActivateOpenFile looks for it.
  view->ParentSlot = -1;
  slots_[slot] = view;
  // F2 and Delete act on the grid that has the keyboard.
  for (QAction* action : actions_->GridCommands()) view->Grid()->addAction(action);
  QMdiSubWindow* window = mdi_->addSubWindow(view);
  // Closing the subwindow deletes the view inside it. slots_ holds plain pointers, so the slot has
  // to be cleared by then.
  window->setAttribute(Qt::WA_DeleteOnClose);
  return view;
}

void TDatabaseListView::ShowListView(TDBListView& view) {
  auto* window = qobject_cast<QMdiSubWindow*>(view.parentWidget());
  if (!window) return;
  // Only a window not yet visible is placed; bringing an open one to the front leaves it where the
  // user put it.
  if (!window->isVisible()) ListViewPlacement::Place(*mdi_, *window, view);
  // A shown database keeps its steps for Edit > Undo, which stops at what it was when it
  // was first shown (read, made or imported).
  if (view.Database) view.Database->KeepHistory(UndoMemoryLimit());
  window->show();
  mdi_->setActiveSubWindow(window);
}

TDBListView* TDatabaseListView::CreateUntitledView(int slot) {
  TDBListView* view = CreateListView(slot, CorvellaPDB::kUntitledFileName, "");
  auto database = std::make_shared<CorvellaPDB>(context_);
  view->Database = database;
  database->SetFileName(CorvellaPDB::kUntitledFileName);
  database->SetDatabaseName(CorvellaPDB::kUntitledName);
  database->InitMasterRecord();
  // Commands test IsLoaded before they act, so an untitled database that was not marked would be
  // treated as absent.
  database->SetLoaded(true);
  // Registered after it is set up, so that the steps above send no change notices to the frame.
  // Showing the window is left to the caller.
  RegisterDatabase(database);
  return view;
}

QFont TDatabaseListView::DataFont() const {
  return ToQtFont(settings_->gridFont);
}

void TDatabaseListView::ApplyDataFont() {
  const QFont font = DataFont();
  for (TDBListView* view : slots_) {
    if (view) view->SetDataFont(font);
  }
}

std::size_t TDatabaseListView::UndoMemoryLimit() const {
  // Megabytes to bytes: 64 becomes 67,108,864. A negative setting is raised to 0 before the cast,
  // since as an unsigned number it would turn into an enormous limit.
  return static_cast<std::size_t>(std::max(settings_->undoMemoryMegabytes, 0)) << 20;
}

void TDatabaseListView::ApplyUndoMemoryLimit() {
  // registered_ holds each shown database once, however many windows share it. Databases shown
  // later get the limit from ShowListView.
  for (const Registered& entry : registered_) entry.database->SetHistoryLimit(UndoMemoryLimit());
}

void TDatabaseListView::UpdateTrayIcon() {
  const bool available = tray_->trayAvailable();
  preferencesDialog_->ShowTrayAvailable(available);
  // Without a tray the icon is left as it is; only the preferences dialog has been told.
  if (available) tray_->Icon().setVisible(settings_->minimizeToTray);
}

int TDatabaseListView::RunDialog(QDialog& dialog) {
  // The dialogs that live for the run must not report an earlier OK.
  dialog.setResult(QDialog::Rejected);
  // A runner that has been set takes the place of exec and supplies the result. Dialogs started
  // elsewhere should come through here too, or the runner will not see them.
  return dialogRunner_ ? dialogRunner_(dialog) : dialog.exec();
}

// Gives 1 when no other slot holds the database, and 0 otherwise. Whether the given slot holds it
// is not checked.
int TDatabaseListView::IsOnlyUserOfDatabase(const CorvellaPDB* database, int slot) const {
  for (int other = 0; other < kSlotCount; ++other) {
    if (other != slot && slots_[other] && slots_[other]->Database.get() == database) return 0;
  }
  return 1;
}

// -1 stands both for a window without a parent and for a slot with no window or no database.
int TDatabaseListView::GetParentSlotOf(int slot) const {
  TDBListView* view = SlotView(slot);
  if (!view || !view->Database) return -1;
  return view->ParentSlot;
}

// This changes state: a record editor in front is committed and closed, and its list view
// returned. Use ActiveListViewOnly where the editor must stay open; that one gives null while an
// editor is in front.
TDBListView* TDatabaseListView::ActiveListView() {
  if (TEditRecord* editor = ActiveEditor()) {
    // The pointer turns null if the list view is deleted while the editor commits, so the caller
    // gets null and not a dangling address.
    QPointer<TDBListView> owner = editor->Owner();
    editor->CommitAndClose();
    return owner;
  }
  return ActiveListViewOnly();
}

TEditRecord* TDatabaseListView::ActiveEditor() const {
  // currentSubWindow still names the window when the application itself is not active, where
  // activeSubWindow would give null.
  QMdiSubWindow* window = mdi_->currentSubWindow();
  return window ? qobject_cast<TEditRecord*>(window->widget()) : nullptr;
}

TDBListView* TDatabaseListView::ActiveListViewOnly() const {
  QMdiSubWindow* window = mdi_->currentSubWindow();
  if (!window) return nullptr;
  auto* view = qobject_cast<TDBListView*>(window->widget());
  // The view must still be in a slot. One that ClearSlot has already taken out, but whose window
  // still exists, is not offered to commands.
  for (TDBListView* slotView : slots_) {
    if (view && slotView == view) return view;
  }
  return nullptr;
}

void TDatabaseListView::CloseListView(TDBListView& view) {
  for (QMdiSubWindow* window : mdi_->subWindowList()) {
    if (window->widget() == &view) {
      window->close();
      break;
    }
  }
  // The commands are worked out from the windows that remain, because other databases may still be
  // loaded.
  UpdateDatabaseActions();
}

void TDatabaseListView::ShowEditor(TEditRecord& editor) {
  // The typing an editor holds decides what Undo and Redo offer: so does its closing.
  connect(&editor, &TEditRecord::Closing, this, [this] {
    if (undoCommands_) undoCommands_->RefreshAfterChange();
  });
  QMdiSubWindow* window = mdi_->addSubWindow(&editor);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(editor.windowTitle());
  // The difference is the subwindow's border and title bar. If these take 8 by 34, an editor of
  // 400 by 300 gets a window of 408 by 334 and keeps its full size inside.
  window->resize(editor.size() + (window->size() - window->contentsRect().size()));
  // The size the list view's last editor had when it closed.
  if (TDBListView* owner = editor.Owner(); owner && owner->EditorHeight != 0) {
    window->resize(owner->EditorWidth, owner->EditorHeight);
  }
  // Centred in the area, as far as it fits.
  const QSize area = mdi_->viewport()->size();
  // In an area 1000 wide, a window of 600 goes to 200. One of 1200 would go to -100 and is held at
  // 0, so that its left and top edges stay in view.
  window->move(std::max((area.width() - window->width()) / 2, 0),
               std::max((area.height() - window->height()) / 2, 0));
  window->show();
  mdi_->setActiveSubWindow(window);
  // Activation focuses the window's first child; the editor's rule decides.
  editor.FocusFirstInput();
}

// Matches by file name, so an editor on a separate database object with the same file is committed
// too. The window given as except is passed over, and may be null.
void TDatabaseListView::CommitEditorsOf(const std::string& path, const TDBListView* except) {
  for (TDBListView* view : slots_) {
    if (!view || view == except || !view->Editor || !view->Database) continue;
    if (SameFile::Equal(view->Database->GetFileName(), path)) view->Editor->CommitAndClose();
  }
}

void TDatabaseListView::SetRecordCommandForm(bool oneRecord) {
  struct Form {
    QAction* action;
    const char* several[2];  // menu caption, hint
    const char* one[2];
  };
  FrameActions& a = *actions_;
  // QT_TR_NOOP only marks the texts for translation; tr below looks them up, so the table itself
  // holds the untranslated source. Each row needs both forms, since the frame switches back and
  // forth.
  const Form forms[] = {
      {a.ActionsMoveRecordsTo,
       {QT_TR_NOOP("&Move Records To.."),
        QT_TR_NOOP("Move all records in filter range to another database")},
       {QT_TR_NOOP("&Move Record To.."), QT_TR_NOOP("Move this record to another database")}},
      {a.ActionsCopyRecordsTo,
       {QT_TR_NOOP("&Copy Records To.."),
        QT_TR_NOOP("Copy all records in filter range to another database")},
       {QT_TR_NOOP("&Copy Record To.."), QT_TR_NOOP("Copy this record to another database")}},
      {a.ActionsExportRecords,
       {QT_TR_NOOP("E&xport Records to Text"),
        QT_TR_NOOP("Export all records in filter range to a text file")},
       {QT_TR_NOOP("E&xport Record to Text"), QT_TR_NOOP("Export Record to a text file")}},
      {a.ActionsDeleteRecords,
       {QT_TR_NOOP("&Delete Records"),
        QT_TR_NOOP(
            "Prompt to delete either all records in filter range, or all outside filter range")},
       {QT_TR_NOOP("&Delete Record"), QT_TR_NOOP("Delete Record")}},
  };
  for (const Form& form : forms) {
    const char* const* texts = oneRecord ? form.one : form.several;
    form.action->setText(tr(texts[0]));
    form.action->setToolTip(tr(texts[1]));
    form.action->setStatusTip(tr(texts[1]));
  }
  a.ActionsCopyRecordToNew->setEnabled(oneRecord);
  a.MoveToTop->setEnabled(!oneRecord);
  a.MoveToBottom->setEnabled(!oneRecord);
}

void TDatabaseListView::ReinitialiseEditorOf(int slot) {
  TDBListView* view = SlotView(slot);
  // An editor on a new record has no stored one to read again, so it is left alone.
  if (!view || !view->Editor || view->Editor->IsNew) return;
  // The editor's own record, wherever the windows on its database have moved it; a record
  // deleted meanwhile takes nothing (the editor says so when it stores).
  const int record = view->Editor->StoredIndex();
  if (record < 0) return;
  view->CurrentRecord = record;
  view->EditingNew = false;
  // The editor's own record, whatever the list chose meanwhile (Find, To Top, a click).
  view->Editor->ReloadRecord();
  view->Editor->ShowInFront();
}

// Returns 0 when the window was opened and -1 when no slot is free or the file did not open.
// parentSlot becomes the new window's ParentSlot and decides which restriction it gets.
int TDatabaseListView::OpenLinkedWindow(const std::string& path, const std::string& userName,
                                        const LinkWindowRequest& request, int parentSlot) {
  const int slot = FindFreeSlot();
  if (slot < 0) return -1;
  // The checks and messages of an open, without the reopen history or the command line's
  // password.
  AuthorizedOpen opened = AuthorizedOpen::Open(path, std::string(), context_);
  if (!opened.IsOpen()) {
    if (opened.outcome == OpenOutcome::Refused || opened.outcome == OpenOutcome::Cancelled) {
      SetFrameStatus(CORVELLA_TEXT("Core", "Action Not Allowed"));
    }
    return -1;
  }
  TDBListView* view = CreateListView(slot, path, userName);
  view->LinkRequestCopy = linkRequests_.Pending;
  view->ParentSlot = parentSlot;
  // A database a window already shows is shared, so that both show every change.
  std::shared_ptr<CorvellaPDB> database = FindOpenDatabase(path);
  // The open above is made even when the file is already shown, so its checks are not skipped. The
  // copy it read is then dropped with opened, and the shared object is used.
  if (!database) database = std::move(opened.database);
  view->Database = database;
  RegisterDatabase(database);
  // The restriction belongs to the slot and not to the database, so other windows on the same
  // object keep theirs. It is set before the visible list is built.
  database->SetLinkRestriction(slot, linkRequests_.GetLinkRestriction(parentSlot));
  view->RebuildVisibleList();
  view->FillGrid();
  view->SetStatusText(CORVELLA_TEXT("Core", "OK"), 0);
  view->SetStatusText(TextPattern::Path(path), 4);
  view->EnableButtons();
  view->setWindowTitle(QtText::ToQt(database->GetDatabaseName()));
  SetDatabaseActions(true);
  ShowListView(*view);
  // Kind 1 looks for a number and kind 2 for a text; with another kind the window simply opens.
  // This waits until the grid is filled and the window shown.
  if (request.kind == 1) {
    view->ShowRecordWithValue(request.number, request.field);
  } else if (request.kind == 2) {
    view->FindAndShow(request.text, request.field);
  }
  return 0;
}

TPopupListForm& TDatabaseListView::PopupPicker() {
  // Made at the first request and then reused; the frame owns it, so callers must not delete it.
  if (!picker_) picker_ = new TPopupListForm(this);
  return *picker_;
}

void TDatabaseListView::RefreshWindowsOf(const CorvellaPDB* database) {
  for (TDBListView* view : slots_) {
    if (!view || view->Database.get() != database) continue;
    view->RefreshView();
    if (view->Editor) view->Editor->ReloadRecord();
  }
}

// Matches by object and calls CollectAndCommit, where CommitEditorsOf matches by file name and
// calls CommitAndClose.
void TDatabaseListView::StoreEditorsOf(const CorvellaPDB* database) {
  for (TDBListView* view : slots_) {
    if (view && view->Editor && view->Database.get() == database) {
      view->Editor->CollectAndCommit();
    }
  }
}

std::shared_ptr<CorvellaPDB> TDatabaseListView::FindOpenDatabase(const std::string& path) const {
  return shownDatabases_.Find(path);
}

TDBListView* TDatabaseListView::FindOpenWindow(const std::string& path) const {
  // The first match in slot order is returned, which may be a window opened through a link.
  // ActivateOpenFile makes that distinction itself.
  for (TDBListView* view : slots_) {
    if (view && view->Database && SameFile::Equal(view->Database->GetFileName(), path)) {
      return view;
    }
  }
  return nullptr;
}

void TDatabaseListView::MarkForRefresh(const std::string& path) {
  for (TDBListView* view : slots_) {
    if (view && view->Database && SameFile::Equal(view->Database->GetFileName(), path)) {
      // Only flags are set here; no list is rebuilt or redrawn by this call.
      view->NeedsRebuild = true;
      view->NeedsRefill = true;
    }
  }
}

// ---- Opening ------------------------------------------------------------------------

bool TDatabaseListView::ActivateOpenFile(const std::string& path, int slot) {
  // False means that the file is not shown and still has to be read. The slot is used only when a
  // new window turns out to be needed.
  std::shared_ptr<CorvellaPDB> database = FindOpenDatabase(path);
  if (!database) return false;
  for (TDBListView* view : slots_) {
    if (view && view->Database == database && view->ParentSlot == -1) {
      ShowListView(*view);
      return true;
    }
  }
  // Only windows opened through a link show it, each restricted to its link: the whole
  // database gets a window of its own on the same object.
  const std::string& file = database->GetFileName();
  TDBListView* view = CreateListView(slot, file, FindUserNameForPath(file));
  view->Database = database;
  // No value means no restriction: one left over for this slot must not narrow the new window. The
  // database came from the list of shown ones, so it is not registered again.
  database->SetLinkRestriction(slot, std::nullopt);
  view->RebuildVisibleList();
  view->FillGrid();
  view->SetStatusText(CORVELLA_TEXT("Core", "OK"), 0);
  view->SetStatusText(TextPattern::Path(file), 4);
  view->EnableButtons();
  SetDatabaseActions(true);
  ShowListView(*view);
  return true;
}

// Returns 1 when the database is shown, 2 when the user cancelled, -1 for a refusal or an unusable
// slot, and -2 when the file could not be read as a database.
int TDatabaseListView::OpenDatabaseFile(const std::string& path, int slot) {
  if (slot < 0 || slot >= kSlotCount || slots_[slot]) return -1;
  if (ActivateOpenFile(path, slot)) {
    AddToReopenList(path);
    return 1;
  }
  AuthorizedOpen opened = AuthorizedOpen::Open(path, settings_->commandLinePassword, context_);
  // There is no default case, so that compilers can warn when a new outcome is not handled here.
  switch (opened.outcome) {
    case OpenOutcome::Opened:
      break;
    case OpenOutcome::Refused:
      SetFrameStatus(CORVELLA_TEXT("Core", "Action Not Allowed"));
      return -1;
    case OpenOutcome::Cancelled:
      SetFrameStatus(CORVELLA_TEXT("Core", "Action Not Allowed"));
      return 2;
    case OpenOutcome::Unreadable:
    case OpenOutcome::NotADatabase:
    case OpenOutcome::Damaged:
      return -2;
  }
  // Only a file that opened is worth offering again.
  AddToReopenList(path);
  ShowOpenedDatabase(slot, std::shared_ptr<CorvellaPDB>(std::move(opened.database)));
  return 1;
}

TDBListView* TDatabaseListView::ShowOpenedDatabase(int slot,
                                                   const std::shared_ptr<CorvellaPDB>& database) {
  // Nothing is created for a slot that is out of range or taken, or for a null database; the
  // caller gets null.
  if (slot < 0 || slot >= kSlotCount || slots_[slot] || !database) return nullptr;
  const std::string path = database->GetFileName();
  TDBListView* view = CreateListView(slot, path, FindUserNameForPath(path));
  view->Database = database;
  RegisterDatabase(database);
  view->RebuildVisibleList();
  view->FillGrid();
  // Unread records outrank left-out ones: with 2 unread and 5 left out, the panel says "Read with
  // errors".
  view->SetStatusText(database->UnreadRecords() > 0    ? CORVELLA_TEXT("Core", "Read with errors")
                      : database->LeftOutRecords() > 0 ? CORVELLA_TEXT("Core", "Read-only")
                                                       : CORVELLA_TEXT("Core", "OK"),
                      0);
  view->SetStatusText(TextPattern::Path(path), 4);
  view->EnableButtons();
  view->setWindowTitle(QtText::ToQt(database->GetDatabaseName()));
  SetDatabaseActions(true);
  // Must follow SetDatabaseActions, which enables Save along with the rest; this sets it back for
  // an unmodified database.
  EnableSave(database->IsModified());
  ShowListView(*view);
  return view;
}

// Returns 1 when path was replaced by the synchronized file, 0 when it stays as it was, and -1
// when the user cancelled. path is changed only in the first case.
int TDatabaseListView::CheckPocketPCPath(std::string& path) {
  if (!services_.isInPocketPCInstallFolder || !services_.isInPocketPCInstallFolder(path)) return 0;
  std::string equivalent =
      services_.findSyncedEquivalent ? services_.findSyncedEquivalent(path) : std::string();
  std::error_code error;
  // The error code keeps a failed lookup from throwing; a file that cannot be found is treated as
  // having no equivalent, and no question is asked.
  if (equivalent.empty() || !std::filesystem::is_regular_file(equivalent, error)) return 0;
  Answer answer = Prompts().AskQuestion(
      TextPattern::Fill(
          CORVELLA_TEXT(
              "Core",
              "Since you are using the Corvella Pocket PC Conduit, you should be pointing "
              "to the equivalent file from the folder: %1, which will allow for the "
              "changes to synchronize back to the handheld properly.  Would you like to "
              "change to the correct path instead?"),
          {TextPattern::Path(equivalent)}),
      CORVELLA_TEXT("Core", "QUESTION"), QuestionButtons::YesNoCancel, MessageIcon::Question);
  if (answer == Answer::Cancel) return -1;
  if (answer == Answer::No) return 0;
  path = equivalent;
  return 1;
}

std::string TDatabaseListView::FindUserNameForPath(const std::string& path) const {
  // The services are optional functions, and calling an empty std::function throws; without this
  // one the user name is empty.
  return services_.findUserNameForPath ? services_.findUserNameForPath(path) : std::string();
}

bool TDatabaseListView::IsInSyncedFolder(const std::string& path) const {
  return services_.isInSyncedFolder && services_.isInSyncedFolder(path);
}

void TDatabaseListView::InstallAfterSave(TDBListView& view, bool syncedBeforeSave) {
  // A file that was already in the synced folder before the save needs no installing.
  if (syncedBeforeSave || !view.Database) return;
  const std::string& file = view.Database->GetFileName();
  if (settings_->autoInstall) {
    std::string user = FindUserNameForPath(file);
    // With automatic installing on and a user known for the file, nothing is asked. If no user is
    // found, control falls through to the offer below, which is made only when there is some
    // handheld user.
    if (!user.empty()) {
      if (services_.installForUser) services_.installForUser(file, user);
      return;
    }
  }
  bool anyUser = services_.anyHandheldUser && services_.anyHandheldUser();
  if (anyUser) OfferInstall(file, view.HandheldUserName);
}

std::unique_ptr<AllUserData> TDatabaseListView::ReadHandheldUsers() const {
  return services_.readHandheldUsers ? services_.readHandheldUsers() : nullptr;
}

void TDatabaseListView::OfferInstall(const std::string& file, const std::string& preselectedUser) {
  if (!installForm_) {
    installUsers_ = ReadHandheldUsers();
    // The form is still null at this point, so a later call tries to read the users again.
    if (!installUsers_) return;
    installForm_ = new TInstallForm(*installUsers_, Prompts(), settings_->remindOnInstall, this);
    installForm_->runDialog = [this](QDialog& dialog) { return RunDialog(dialog); };
  }
  // The form is kept between calls, so files from an earlier offer are removed first.
  installForm_->ClearFiles();
  installForm_->AddFile(file);
  installForm_->preselectedUser = preselectedUser;
  installForm_->FormActivate();
  RunDialog(*installForm_);
}

bool TDatabaseListView::SaveDatabase(TDBListView& view, SavePurpose purpose) {
  return fileCommands_->SaveDatabase(view, purpose);
}

std::optional<std::string> TDatabaseListView::ChooseSaveFile(const std::string& presetName) {
  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Save;
  request.title = CORVELLA_TEXT("Core", "Save Database As");
  request.filter = CORVELLA_TEXT("Core", "PDB Files (*.PDB)|*.PDB|All Files (*.*)|*.*");
  request.defaultExtension = "PDB";
  request.presetName = presetName;
  request.promptOverwrite = true;
  auto chosen = Prompts().ChooseFile(request);
  // An empty name is treated as a cancelled dialog, so a value that is returned holds a name.
  if (chosen && chosen->empty()) return std::nullopt;
  return chosen;
}

// ---- Reopen history -----------------------------------------------------------------

void TDatabaseListView::AddToReopenList(const std::string& path) {
  ReopenHistory::Add(settings_->history, path);
  RefreshReopenMenu();
  if (services_.addRecentFile) services_.addRecentFile(path);
}

void TDatabaseListView::RefreshReopenMenu() {
  for (int i = 0; i < ReopenHistory::kSize; ++i) {
    QAction* item = actions_->ReopenFile[i];
    const std::string& entry = settings_->history[i];
    // An empty entry keeps its old caption and is only disabled.
    if (!entry.empty()) item->setText(QtPath::ToQt(entry));
    // The entry decides on its own: a file added to the history enables its item, whatever
    // databases are open.
    item->setEnabled(!entry.empty());
  }
}

void TDatabaseListView::RefreshPlugInMenu() {
  plugInCommands_->RefreshPlugInMenu();
}

// ---- Command states -----------------------------------------------------------------

void TDatabaseListView::SetDatabaseActions(bool on) {
  FrameActions& a = *actions_;
  for (QAction* action : {a.FileSave,
                          a.FileSaveAs,
                          a.FileReload,
                          a.FileClose,
                          a.FileExport,
                          a.FilePrint,
                          a.FilePrintPreview,
                          a.EditFind,
                          a.EditFindAgain,
                          a.RecordEdit,
                          a.RecordDelete,
                          a.FileDBProperties,
                          a.MergeDatabase,
                          a.ActionsDeleteRecords,
                          a.ActionsMoveRecordsTo,
                          a.ActionsCopyRecordsTo,
                          a.ActionsExportRecords,
                          a.ActionsRunReports,
                          a.MoveToTop,
                          a.MoveToBottom,
                          a.ViewFilterBar,
                          a.EditReplace}) {
    action->setEnabled(on);
  }
  // Import needs no open database, so it stays enabled for either value of on.
  a.FileImport->setEnabled(true);
  // Only switched off here. Switching it on is left to SetRecordCommandForm, because it applies to
  // a single record and not to a list.
  if (!on) a.ActionsCopyRecordToNew->setEnabled(false);
}

void TDatabaseListView::EnableSave(bool on) {
  actions_->FileSave->setEnabled(on);
}

void TDatabaseListView::UpdateDatabaseActions() {
  bool anyLoaded = false;
  for (TDBListView* view : slots_) {
    // One loaded database in any slot is enough to keep the commands on.
    if (view && view->Database && view->Database->IsLoaded()) anyLoaded = true;
  }
  SetDatabaseActions(anyLoaded);
}

void TDatabaseListView::SetFrameStatus(const TextPattern& text) {
  statusPanel0_->Announce(CoreText::Show(text));
}

QString TDatabaseListView::FrameStatus() const {
  return statusPanel0_->text();
}

// ---- Window events ------------------------------------------------------------------

void TDatabaseListView::closeEvent(QCloseEvent* event) {
  // Every window is asked first; one that wants to stay open keeps the program running.
  if (!fileCommands_->PrepareToCloseAll()) {
    event->ignore();
    return;
  }
  // From here the close goes through; a file dropped meanwhile must not open a new window.
  setAcceptDrops(false);
  if (services_.writePreferences) services_.writePreferences();
  mdi_->closeAllSubWindows();
  if (services_.writeCurrentPath) services_.writeCurrentPath();
  event->accept();
}

void TDatabaseListView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Old and new state are compared because this event also comes for other changes: normal to
    // maximized tells the tray nothing, while minimized to maximized counts as restored.
    bool wasMinimized = change->oldState() & Qt::WindowMinimized;
    if (isMinimized() && !wasMinimized) {
      tray_->FrameMinimized();
    } else if (!isMinimized() && wasMinimized) {
      tray_->FrameRestored();
    }
  }
  QMainWindow::changeEvent(event);
}

void TDatabaseListView::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TDatabaseListView::dropEvent(QDropEvent* event) {
  // A drop triggers no action, so the constructor's handlers do not clear the old status or mark
  // the frame busy; both are done here.
  SetFrameStatus("");
  BusyScope busy(*this);
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    // Addresses that do not give a file path are skipped, and the others are still opened.
    if (std::optional<std::string> path = QtPath::FromUrl(url)) paths.push_back(*path);
  }
  event->acceptProposedAction();
  if (!paths.empty()) exchangeCommands_->FilesDropped(paths);
}

}  // namespace corvella
