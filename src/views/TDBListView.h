#pragma once
// The list view of one open database: a grid with one row per record in view and one
// column per field shown in the list, the command buttons, and a five-panel status bar.
// The frame creates it, gives it its slot, file name and database, and closes it.

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EditBuffer.h"
#include "engine/TextPattern.h"
#include "views/GridPrintSettings.h"
#include "views/LinkRequests.h"

class QDialog;
class QLabel;
class QMenu;
class QModelIndex;
class QPushButton;
class QTableView;

namespace corvella {

class CorvellaPDB;
class FilterBar;
class ListViewHost;
class RecordTableModel;
class TEditRecord;
class TFindReplaceForm;
class TPopupListForm;
class UserPrompts;

class TDBListView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kStatusPanels = 5;
  static constexpr int kNoRecord = -1;

  TDBListView(ListViewHost* host, UserPrompts& prompts, QWidget* parent = nullptr);
  ~TDBListView() override;

  // ---- Set by the frame ---------------------------------------------------------------
  std::shared_ptr<CorvellaPDB> Database;
  std::string FileName;
  std::string HandheldUserName;
  int Slot = 0;
  int ParentSlot = -1;
  // Rows of the grid: RowRecords[r] is the record shown in data row r (from 0).
  std::vector<int> RowRecords;
  int CurrentRecord = 0;
  int SelectedField = 0;
  bool ClickEnabled = true;
  bool EditingNew = false;
  bool NeedsRefill = false;
  bool NeedsRebuild = false;
  // The pending link values this window was opened with through a link.
  std::array<PendingValue, LinkRequests::kPendingValues> LinkRequestCopy{};
  // How this window's grid is printed (List View Format).
  GridPrintSettings PrintSettings;
  // The size of this window's record editor when it last closed; 0: never closed.
  int EditorHeight = 0;
  int EditorWidth = 0;
  // The record being edited; the record editor fills and replaces it.
  corvella::EditBuffer EditBuffer;
  // This window's record editor, if one is open.
  QPointer<TEditRecord> Editor;

  // ---- Operations ---------------------------------------------------------------------
  void FillGrid();
  void RefreshView();
  void UpdateStatusBar();
  // Panel 1: "Modified" while the database's modified flag is set.
  void ShowModified();
  // Panel 0 holds a command's outcome ("Saved", "Exported OK"), which a screen reader is
  // told of as well.
  void SetStatusText(const TextPattern& text, int panel);
  QString StatusText(int panel) const;
  void EnableButtons();
  void DisableButtons();
  // Whether the window may close; may save the database.  When it may, the window has let
  // go of its database (ReleaseDatabase).
  bool QueryCloseDatabase();
  // The question closing asks about the database, asked of the person (or answered by
  // "AUTO SAVE FILES") without acting on the answer: NoQuestion when the database is not
  // loaded, or neither modified nor about to be by an editor.  The caller stores the
  // editors' values when the answer is Save, and only then.
  enum class CloseAnswer { NoQuestion, Save, Discard, Cancel };
  // pendingEdits: an editor on the database holds what would change it when stored, which
  // the question is about too.
  CloseAnswer AskCloseQuestion(bool pendingEdits = false);
  // Saves the database for closing; false (a failure said with its reason) when nothing was
  // saved, and the window then stays open.
  bool SaveBeforeClose();
  // Lets go of the database without asking: the open editor closes (its values were stored
  // when the answer was to save), the last window on a database clears it, and the grid
  // shows nothing, so that it never draws from a database another window releases.
  void ReleaseDatabase();
  // Rebuilds RowRecords from the database's filters and this view's link restriction.
  void RebuildVisibleList();
  // Makes RowRecords the database's list of records in view and this view's slots its view
  // context (two windows may share one database; the active one's context is in force).
  void AttachToDatabase();
  // Makes the record the one chosen (CurrentRecord) and the database's current record,
  // the row shown selected and the place Find Again continues from.
  void MakeCurrent(int record);
  // Runs a modal dialog and returns its result; tests replace it to fill in and end the
  // dialog themselves.
  std::function<int(QDialog&)> runDialog;
  // Selects the first record in view whose field holds the text (as Find does, without the
  // not-found message); the find settings stay as they were.  1 when found.
  int FindAndShow(const std::string& text, int field);
  // Selects the first record whose 4-byte value in the field equals value (record 0 when
  // none does).
  void ShowRecordWithValue(std::uint32_t value, int field);
  // Selects the row of a record and scrolls it (and the field's column) into view.
  bool ShowRecord(int record, int field = -1);
  // Puts the selected rows on the clipboard under a row of the column names, as
  // spreadsheets paste them: as tab-separated lines and as an HTML table.
  void CopySelectedRows();
  void SetDataFont(const QFont& font);
  // The picker of popup items that the frame shares with every window.
  TPopupListForm& PopupPicker();
  // Forgets the frame (it is being destroyed).
  void DetachHost() { host_ = nullptr; }
  ListViewHost* Host() const { return host_; }
  // Re-initialises the open record editor for CurrentRecord and EditingNew (after storing
  // the record it holds, so that nothing typed there is lost), or creates one.
  void OpenEditor();
  // The grid's current record: opened in the record editor (Enter, F2), as a click opens
  // it; deleted after the usual question (Delete).
  void EditCurrentRecord();
  void DeleteCurrentRecord();
  // Makes this window the frame's active one and gives its grid the keyboard.
  void ActivateWindow();
  // When this window is the active one: the grid takes the keyboard with its current row
  // selected, so that Enter opens that row.
  void FocusGrid();
  // Whether this window is the one the frame's commands act on now.
  bool IsActiveWindow() const;
  // What activating the window does: takes over the database's view and acts on the
  // refresh marks.
  void Activated();
  // The window whose editor opened this one closed: this one becomes a window of its own,
  // showing every record, with no request of the parent to complete.
  void ParentClosed();
  // The database changed (through this window, another window on it, or a command): the
  // grid follows at the next turn of the event loop, unless it already shows the change.
  void DatabaseChanged();
  // Refills the grid now when the database changed since the grid was last filled.
  void CatchUp();
  // Shows the filter bar above the grid with the cursor in it.
  void ShowFilterBar();
  // Whether the filter bar's words narrow what the grid shows.
  bool IsNarrowedByWords() const;
  // Shows this window's Find and Replace form (made on first use) with the cursor in it.
  void ShowFindReplace();
  TFindReplaceForm* FindReplaceForm() const;

  // ---- Event handlers -----------------------------------------------------------------
  void DoneClick();
  void NewRecordClick();
  void FiltersButtonClick();
  void SortingButtonClick();
  void FindButtonClick();
  void FindAgainButtonClick();
  void GridClickCell(int row, int column);  // row 0 is the header, data rows from 1
  void GridCanSort(int column);
  void GridEndColumnSize(int column, int newWidth);
  void SortForwardClick();
  void SortReverseClick();
  void FieldPropertiesClick();
  void RunReportClick();
  void HideFieldClick();

  // ---- Parts, for the frame and tests -------------------------------------------------
  QTableView* Grid() const { return grid_; }
  FilterBar* WordsBar() const { return filterBar_; }
  RecordTableModel* Model() const { return model_; }
  // Built on first use: most windows never show it.
  QMenu* ColumnMenu();
  QPushButton* Button(const char* objectName) const;
  int FieldOfColumn(int column) const;
  int ColumnOfField(int field) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildButtons();
  void BuildStatusBar();
  // Panel 0 while the grid fills: shown, not announced (a fill is no command's outcome).
  void ShowFillStatus(const TextPattern& text);
  void BuildColumnMenu();
  void SortBy(bool forward);
  // Sorts by the keys in the master record (the caller refills); the record chosen for the
  // editor moves with the current record when it is that record.
  void SortRecords();
  // The header's arrow shows the primary sort key and direction, and nothing else.
  void ShowSortIndicator();
  // Selects the database's current record, with the field's column in view when given.
  void ShowCurrentRecord(int field = -1);
  // Every column as wide as its field's stored width.
  void SetColumnWidths();
  // The user moved the grid's current row (keys or mouse).
  void CurrentRowChanged(const QModelIndex& current);
  // Makes a found record current and selects it with the found field's column; false when
  // nothing was found or the record is not in view.  foundPosition is the field's place in
  // the field order.
  bool ShowFound(int record, int foundPosition);
  void DetachFromDatabase();
  void ResizeRows();
  void FitRowsInView();
  // Fits the rows of a large grid that can be in view together with the row.
  void FitRowsAround(int row);
  void ShowColumnMenu();
  // The keyboard's way to a heading's menu: the column's menu, below its heading.
  void ShowColumnMenuBelow(int column);
  // The filter bar's words changed: the grid shows the records that hold them.
  void FilterWordsChanged(const QString& words);
  // The filter bar hands the keyboard back.
  void FilterBarFinished(bool toFirstRow);
  // Shows RowRecords anew after the words narrowed or widened them.
  void ShowNarrowedRows();
  UserPrompts& Prompts() const { return prompts_; }

  ListViewHost* host_;
  UserPrompts& prompts_;
  QTableView* grid_;
  FilterBar* filterBar_;
  RecordTableModel* model_;
  QMenu* columnMenu_ = nullptr;
  std::array<QLabel*, kStatusPanels> panels_{};
  std::vector<QPushButton*> buttons_;
  bool filling_ = false;
  // The database's revision when RowRecords was last rebuilt and when the grid was last
  // filled; a grid never shows a list built before the last change.
  std::uint64_t listRevision_ = ~std::uint64_t{0};
  std::uint64_t shownRevision_ = ~std::uint64_t{0};
  bool catchUpQueued_ = false;
  bool fittingRows_ = false;
  // The column the user is resizing, -1 when none.
  int resizedColumn_ = -1;
  TPopupListForm* ownPicker_ = nullptr;
  QPointer<TFindReplaceForm> replaceForm_;
  QPoint mouse_;
};

}  // namespace corvella
