#pragma once
// What a list view needs from the window that holds it (the frame): the slot table, the
// save of its database and the command states.

#include <string>

#include "exchange/LinkedDatabases.h"
#include "views/LinkRequests.h"

namespace corvella {

class CorvellaPDB;
class TDBListView;
class TEditRecord;
class TPopupListForm;

class ListViewHost {
 public:
  virtual ~ListViewHost() = default;

  virtual void EnableSave(bool on) = 0;
  virtual void UpdateDatabaseActions() = 0;
  virtual void ClearSlot(int slot) = 0;
  // 0 when another slot's list view holds the same database object, otherwise 1.
  virtual int IsOnlyUserOfDatabase(const CorvellaPDB* database, int slot) const = 0;
  // Why a database is saved: a failed save while closing is said in a message box, since
  // the window the person meant to close stays open.
  enum class SavePurpose { Command, Closing };
  // Saves the view's database as the Save command does: a file name asked for an untitled
  // database, the Pocket PC twin offered, the after-save install and the reopen history.
  // False when nothing was saved (cancelled, or failed with "Error" in panel 0; while
  // closing also "ERROR: Saving Database!" with the system's reason).
  virtual bool SaveDatabase(TDBListView& view, SavePurpose purpose) = 0;
  // The "AUTO SAVE FILES" preference.
  virtual bool AutoSaveFiles() const = 0;
  // Closes the list view as the frame's Close command does.
  virtual void CloseListView(TDBListView& view) = 0;
  // The picker of popup items that every window shares.
  virtual TPopupListForm& PopupPicker() = 0;
  // Refills every window that shows the database: its fields, their order or its name
  // changed.  Column widths follow the fields' stored widths.  Every open record editor on
  // it shows its record anew with the controls of the fields as they are now.
  virtual void RefreshWindowsOf(const CorvellaPDB* database) = 0;
  // Stores what the record editors of every window on the database hold and leaves them
  // open: a change of the field definitions follows, which converts the stored records
  // but not an editor's values (RefreshWindowsOf then reloads them).
  virtual void StoreEditorsOf(const CorvellaPDB* database) = 0;

  // ---- Record editors and link requests -----------------------------------------------
  // Shows a new record editor as a child window of the frame and activates it.
  virtual void ShowEditor(TEditRecord& editor) = 0;
  // Commits and closes the editors of every window on the file but except (null: of all).
  virtual void CommitEditorsOf(const std::string& path, const TDBListView* except) = 0;
  // The shown databases and the installer, for operations across a link.
  virtual LinkedDatabaseServices LinkedServices() = 0;
  // The record commands act on one record (an editor is active) or on the filter range.
  virtual void SetRecordCommandForm(bool oneRecord) = 0;
  // The program-wide link-request tables.
  virtual LinkRequests& LinkRequestTables() = 0;
  virtual int FindFreeSlot() const = 0;
  virtual TDBListView* SlotView(int slot) const = 0;
  // Opens the database of a link in a new window whose parent is parentSlot: 0, or -1
  // when no slot is free or the file is refused.
  virtual int OpenLinkedWindow(const std::string& path, const std::string& userName,
                               const LinkWindowRequest& request, int parentSlot) = 0;
  // The editor of the window in the slot, if open, re-initialised for its stored record.
  virtual void ReinitialiseEditorOf(int slot) = 0;
  // Runs the link request of an editor's Link, Linked or DB Popup button.
  void StartLinkRequest(TEditRecord& editor, int position) {
    LinkRequestTables().StartLinkRequest(*this, editor, position);
  }
};

}  // namespace corvella
