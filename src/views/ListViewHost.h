#pragma once
// What a list view needs from the window that holds it (the frame): the slot table, the
// save dialog, the after-save install step, the reopen history and the command states.

#include <optional>
#include <string>

namespace corvella {

class CorvellaPDB;
class TDBListView;
class TPopupListForm;

class ListViewHost {
 public:
  virtual ~ListViewHost() = default;

  virtual void EnableSave(bool on) = 0;
  virtual void UpdateDatabaseActions() = 0;
  virtual void ClearSlot(int slot) = 0;
  // 0 when another slot's list view holds the same database object, otherwise 1.
  virtual int IsOnlyUserOfDatabase(const CorvellaPDB* database, int slot) const = 0;
  // The save dialog for a database file; nothing when cancelled.
  virtual std::optional<std::string> ChooseSaveFile(const std::string& presetName) = 0;
  virtual bool IsInSyncedFolder(const std::string& path) const = 0;
  virtual void InstallAfterSave(TDBListView& view, bool syncedBeforeSave) = 0;
  virtual void AddToReopenList(const std::string& path) = 0;
  // The "AUTO SAVE FILES" preference.
  virtual bool AutoSaveFiles() const = 0;
  // Closes the list view as the frame's Close command does.
  virtual void CloseListView(TDBListView& view) = 0;
  // The picker of popup items that every window shares.
  virtual TPopupListForm& PopupPicker() = 0;
};

}  // namespace corvella
