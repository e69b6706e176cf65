#pragma once
// The frame window: an MDI area holding up to 20 list views, one per open database, with
// the File, Edit, Actions, Move, Window and Help commands.  The commands themselves live in
// small controllers (FileCommands, WindowCommands, HelpCommands); the frame keeps the slot
// table and the operations that other windows call.

#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Preferences.h"
#include "app/ReopenHistory.h"
#include "engine/EngineContext.h"
#include "engine/TextPattern.h"
#include "exchange/LinkedDatabases.h"
#include "exchange/OpenDatabases.h"
#include "frame/FrameServices.h"
#include "frame/OutputLocation.h"
#include "views/DialogRunner.h"
#include "views/ListViewHost.h"

class QLabel;
class QMdiArea;

namespace corvella {

class AnnouncedLabel;
class CorvellaPDB;
class ExchangeCommands;
class FileCommands;
class FrameActions;
class HelpCommands;
class PlugInCommands;
class PreferenceCommands;
class AllUserData;
class PropertiesCommands;
class RecoveryCopies;
class ReportCommands;
class TExportDatabase;
class TInstallForm;
class TImportSelectFile;
class TPreferences;
class TDBListView;
class TEditRecord;
class TPopupListForm;
class TrayIconController;
class UndoCommands;
class PrintCommands;
class TransferCommands;
class WindowCommands;
class FrameTitle;
class ShortcutCommands;

class TDatabaseListView : public QMainWindow, public ListViewHost {
  Q_OBJECT
 public:
  static constexpr int kSlotCount = 20;

  // context.prompts shows every message and dialog; the pointers must outlive the frame.
  // preferences holds the options, the data font, the reopen history and the password
  // given on the command line (tried before the password form is shown).
  TDatabaseListView(EngineContext context, Preferences* preferences, FrameServices services,
                    QWidget* parent = nullptr);
  ~TDatabaseListView() override;

  // What the program does once its window is shown: offers the unsaved work of programs
  // that ended, then opens the file given on the command line (absolute; "" for none),
  // so that a file that was recovered shows its recovered window.
  void OpenAtStart(const std::string& path);

  // Lowest empty slot, or -1 when all 20 hold a window.
  int FindFreeSlot() const override;
  // 1: a list view was created; -2: the file cannot be read, is no database or is damaged;
  // -1: access refused; 2: the password form cancelled.  Only a file that opened enters
  // the reopen history.
  int OpenDatabaseFile(const std::string& path, int slot);
  // 1: path replaced by its synchronised twin; 0: keep it; -1: the user cancelled.
  int CheckPocketPCPath(std::string& path);
  // The after-save install step; syncedBeforeSave is whether the file lay in a synchronised
  // folder before it was saved.
  void InstallAfterSave(TDBListView& view, bool syncedBeforeSave);
  // The install dialog for one file with a user preselected (modal).
  void OfferInstall(const std::string& file, const std::string& preselectedUser);
  // The handheld users as they are now; null when the program knows no handheld software.
  std::unique_ptr<AllUserData> ReadHandheldUsers() const;
  // Puts an opened or saved file first in the reopen menu and the desktop's recent files.
  void AddToReopenList(const std::string& path);
  void RefreshReopenMenu();
  // The plug-in items show the plug-ins' names (after start-up and Preferences).
  void RefreshPlugInMenu();
  void SetDatabaseActions(bool on);
  void EnableSave(bool on) override;
  void UpdateDatabaseActions() override;

  // The database shown for path (letter case ignored), shared by every window and linked
  // operation on that file; null when no window shows it.
  std::shared_ptr<CorvellaPDB> FindOpenDatabase(const std::string& path) const;
  // Makes a database shown in a window known to FindOpenDatabase and to the linked
  // operations; it is forgotten when no slot's list view holds it any more.
  void RegisterDatabase(const std::shared_ptr<CorvellaPDB>& database);
  OpenDatabases& ShownDatabases() { return shownDatabases_; }
  // What the linked-database operations need: the shown databases and the installer.
  LinkedDatabaseServices LinkedServices() override;
  TDBListView* FindOpenWindow(const std::string& path) const;
  void MarkForRefresh(const std::string& path);
  void ClearSlot(int slot) override;
  // 0 when another slot's list view holds the same database object, otherwise 1.
  int IsOnlyUserOfDatabase(const CorvellaPDB* database, int slot) const override;
  int GetParentSlotOf(int slot) const;

  // The active database rule: the active list view; when a record editor is active, it is
  // committed and closed first and its list view is taken.  Null when neither is active.
  TDBListView* ActiveListView();
  // The active list view itself (no editor counts), for commands that never go through one.
  TDBListView* ActiveListViewOnly() const;
  // The active record editor, or null.
  TEditRecord* ActiveEditor() const;
  TDBListView* SlotView(int slot) const override;
  // Puts a list view into an empty slot and shows it in the MDI area.
  TDBListView* CreateListView(int slot, const std::string& fileName, const std::string& userName);
  // Shows a database that was opened already (read and authorised) in a new window in the
  // empty slot, bound to the database's file name, and activates it.
  TDBListView* ShowOpenedDatabase(int slot, const std::shared_ptr<CorvellaPDB>& database);
  // Shows a list view made by CreateListView and makes it the active one.
  void ShowListView(TDBListView& view);
  // A list view in the slot holding a new, empty, loaded database named "Untitled*" (not
  // yet shown); the caller defines its fields.
  TDBListView* CreateUntitledView(int slot);
  // The preference font, for grids and their header rows.
  QFont DataFont() const;
  // Gives every open list view the preference font.
  void ApplyDataFont();
  // Shows or hides the tray icon by the minimise-to-tray preference; the preferences dialog
  // says when the desktop has no tray to minimise to.
  void UpdateTrayIcon();
  TrayIconController& Tray() const { return *tray_; }
  // The memory each shown database's undo history may keep (the preference), in bytes.
  std::size_t UndoMemoryLimit() const;
  // Gives every shown database's history the preference's bound.
  void ApplyUndoMemoryLimit();

  // Runs a modal dialog of the frame (exec, unless a runner was set) and returns its result.
  int RunDialog(QDialog& dialog);
  void SetDialogRunner(DialogRunner runner) { dialogRunner_ = std::move(runner); }
  // The dialogs that live as long as the frame.
  TExportDatabase& ExportDatabaseDialog() const { return *exportDatabase_; }
  TImportSelectFile& ImportSelectFileDialog() const { return *importSelectFile_; }
  TPreferences& PreferencesDialog() const { return *preferencesDialog_; }

  // The frame's save dialog for a database file, preset with presetName; nothing on cancel.
  std::optional<std::string> ChooseSaveFile(const std::string& presetName);
  // Finds the handheld user whose folder holds the file ("" when none).
  std::string FindUserNameForPath(const std::string& path) const;
  bool IsInSyncedFolder(const std::string& path) const;
  bool SaveDatabase(TDBListView& view, SavePurpose purpose) override;
  bool AutoSaveFiles() const override { return settings_->autoSaveFiles; }
  void CloseListView(TDBListView& view) override;
  TPopupListForm& PopupPicker() override;
  void RefreshWindowsOf(const CorvellaPDB* database) override;
  void StoreEditorsOf(const CorvellaPDB* database) override;
  void ShowEditor(TEditRecord& editor) override;
  void CommitEditorsOf(const std::string& path, const TDBListView* except) override;
  void SetRecordCommandForm(bool oneRecord) override;
  LinkRequests& LinkRequestTables() override { return linkRequests_; }
  int OpenLinkedWindow(const std::string& path, const std::string& userName,
                       const LinkWindowRequest& request, int parentSlot) override;
  void ReinitialiseEditorOf(int slot) override;

  // Whether a command runs or a modal question or dialog is shown: what comes from outside
  // meanwhile (files handed over, working copies to write) waits until it ends.
  bool IsBusy() const;
  // Counts as a running command for as long as it lives (every frame command is one).
  class BusyScope {
   public:
    explicit BusyScope(TDatabaseListView& frame) : frame_(frame) { ++frame_.busyDepth_; }
    ~BusyScope() { --frame_.busyDepth_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    TDatabaseListView& frame_;
  };

  // Frame status panel 0 ("Cancelled", "File Not Selected", "Action Not Allowed").
  void SetFrameStatus(const TextPattern& text);
  QString FrameStatus() const;

  const EngineContext& Context() const { return context_; }
  UserPrompts& Prompts() const { return context_.Prompts(); }
  Preferences& Settings() const { return *settings_; }
  const FrameServices& Services() const { return services_; }
  FrameActions& Actions() const { return *actions_; }
  FileCommands& Files() const { return *fileCommands_; }
  ExchangeCommands& Exchange() const { return *exchangeCommands_; }
  TransferCommands& Transfers() const { return *transferCommands_; }
  PrintCommands& Printing() const { return *printCommands_; }
  PreferenceCommands& PreferenceCommand() const { return *preferenceCommands_; }
  PlugInCommands& PlugIns() const { return *plugInCommands_; }
  PropertiesCommands& Properties() const { return *propertiesCommands_; }
  ReportCommands& Reports() const { return *reportCommands_; }
  // The working copies of unsaved databases; null when the program keeps none.
  RecoveryCopies* Recovery() const { return recovery_; }
  QMdiArea* MdiArea() const { return mdi_; }
  // The commands' keys; a command made after the frame registers its action there.
  ShortcutCommands& Shortcuts() const { return *shortcutCommands_; }
  // Where exports, printed files and saves are suggested.
  OutputLocation& Outputs() { return outputs_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Shows a change of a database's modified flag in its windows and the Save command.
  void ModifiedChanged(const CorvellaPDB* database);
  // Every window on the database follows a change, whichever window or command made it.
  void DatabaseChanged(const CorvellaPDB* database);
  // When a window shows the file already, brings a top-level window on its database to the
  // front (making one in the slot when only linked windows show it) and returns true: one
  // file is one database, so that no save overwrites another window's edits.
  bool ActivateOpenFile(const std::string& path, int slot);

  EngineContext context_;
  Preferences* settings_;
  FrameServices services_;
  QMdiArea* mdi_;
  std::array<TDBListView*, kSlotCount> slots_{};
  LinkRequests linkRequests_;
  OpenDatabases shownDatabases_;
  OutputLocation outputs_;
  // The shown databases with the ids of the frame's listeners on them.
  struct Registered {
    CorvellaPDB* database;
    int changes;
    int stepEnds;
  };
  std::vector<Registered> registered_;
  DialogRunner dialogRunner_;
  TExportDatabase* exportDatabase_;
  TImportSelectFile* importSelectFile_;
  TPreferences* preferencesDialog_;
  std::unique_ptr<FrameActions> actions_;
  FileCommands* fileCommands_;
  WindowCommands* windowCommands_;
  FrameTitle* title_;
  ShortcutCommands* shortcutCommands_;
  UndoCommands* undoCommands_;
  HelpCommands* helpCommands_;
  ExchangeCommands* exchangeCommands_;
  TransferCommands* transferCommands_;
  PrintCommands* printCommands_;
  PreferenceCommands* preferenceCommands_;
  PlugInCommands* plugInCommands_;
  PropertiesCommands* propertiesCommands_;
  ReportCommands* reportCommands_;
  TrayIconController* tray_;
  RecoveryCopies* recovery_ = nullptr;
  // Why the program keeps no working copies, until that was said.
  TextPattern recoveryProblem_;
  TPopupListForm* picker_ = nullptr;  // made on first use
  // The install dialog and its own user list, made on first use and kept for the run.
  std::unique_ptr<AllUserData> installUsers_;
  TInstallForm* installForm_ = nullptr;
  AnnouncedLabel* statusPanel0_;
  QLabel* statusPanel1_;
  bool closing_ = false;
  int busyDepth_ = 0;
};

}  // namespace corvella
