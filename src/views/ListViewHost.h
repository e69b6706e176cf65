#pragma once
// What a list view needs from the window that holds it (the frame): the slot table, the
// save of its database and the command states.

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
  // Saves the view's database as the Save command does: a file name asked for an untitled
  // database, the Pocket PC twin offered, the after-save install and the reopen history.
  // False when nothing was saved (cancelled, or failed with "Error" in panel 0).
  virtual bool SaveDatabase(TDBListView& view) = 0;
  // The "AUTO SAVE FILES" preference.
  virtual bool AutoSaveFiles() const = 0;
  // Closes the list view as the frame's Close command does.
  virtual void CloseListView(TDBListView& view) = 0;
  // The picker of popup items that every window shares.
  virtual TPopupListForm& PopupPicker() = 0;
  // Refills every window that shows the database: its fields, their order or its name
  // changed.  Column widths follow the fields' stored widths.
  virtual void RefreshWindowsOf(const CorvellaPDB* database) = 0;
};

}  // namespace corvella
