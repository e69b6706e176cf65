// The list view's searching and ordering: the Filters, Sorting, Find and Find Again buttons,
// the column menu's sorts, the filter bar above the grid and the Find and Replace form.
#include <QDialog>

#include "engine/ChangeStep.h"
#include "engine/CorvellaPDB.h"
#include "engine/TranslatableText.h"
#include "engine/WordFilter.h"
#include "views/FilterBar.h"
#include "views/GridKeepsKeyboard.h"
#include "views/RecordTableModel.h"
#include "views/TDBListView.h"
#include "views/TFiltersForm.h"
#include "views/TFindForm.h"
#include "views/TFindReplaceForm.h"
#include "views/TSortingForm.h"

namespace corvella {

// ---- Buttons ------------------------------------------------------------------------

void TDBListView::FiltersButtonClick() {
  // The guard is a local of the whole method, so it is still alive while the dialog runs and at
  // each early return.
  const GridKeepsKeyboard keyboard(*this);
  if (!Database || !Database->IsLoaded()) return;
  TFiltersForm form(*Database, PopupPicker(), this);
  form.LoadFilters(Database->Master());
  int result = runDialog(form);
  // Two results go on: OK and the form's own kDisableFilters. Both store what the form holds, so
  // anything else, such as Cancel, leaves the settings and the grid as they were.
  if (result != QDialog::Accepted && result != TFiltersForm::kDisableFilters) return;
  {
    const ChangeStep step(*Database, CORVELLA_TEXT("Core", "Filters"));
    form.StoreFilters(Database->Master());
    Database->SetModified(true);
    Database->RequestRecalculation(0, 1);
  }
  // The step has ended with its block. The list is rebuilt first, because the test of the current
  // record below must look it up among the records that pass the new filters.
  RebuildVisibleList();
  // The highlighted record stays current while it is in view, so that Find Again goes on
  // after it; otherwise the first record in view becomes current.
  const int current = Database->CurrentRecord();
  if (current < 0 || Database->FindVisiblePosition(current) < 0) {
    Database->SetCurrentRecord(Database->FirstVisibleRecord());
  }
  FillGrid();
}

void TDBListView::SortingButtonClick() {
  const GridKeepsKeyboard keyboard(*this);
  if (!Database || !Database->IsLoaded()) return;
  const CorvellaPDB& database = *Database;
  // The form asks the engine, through the callback, whether a slot can be sorted by. The callback
  // holds a reference to the database, which outlives this local form.
  TSortingForm form(
      database, [&database](int slot) { return database.CanSortByField(slot, true); }, this);
  form.LoadSortKeys(Database->Master());
  if (runDialog(form) != QDialog::Accepted) return;
  {
    const ChangeStep step(*Database, CORVELLA_TEXT("Core", "Sort"));
    // The keys go into the settings first, since SortRecords takes none as arguments and the
    // engine sorts by what is stored there.
    form.StoreSortKeys(Database->Master());
    SortRecords();
  }
  RebuildVisibleList();
  FillGrid();
}

// Makes a found record current and scrolls to it; false when there is none or it stays out of
// view. foundPosition is a place in the field order, not a slot: with order[2] == 7, position 2
// shows slot 7. A position outside the order gives slot -1, so no field is named.
bool TDBListView::ShowFound(int record, int foundPosition) {
  if (record < 0) return false;
  // Find searches every record in view; one the filter bar hides is shown by clearing it.
  if (Database->FindVisiblePosition(record) < 0 && IsNarrowedByWords() &&
      Database->RecordPassesFilters(record, Database->GetLinkRestriction(Slot))) {
    filterBar_->Close();
  }
  // Looked up a second time, because closing the bar may have brought the record into view.
  if (Database->FindVisiblePosition(record) < 0) return false;
  Database->SetCurrentRecord(record);
  if (foundPosition != 0) {
    Database->Master().lastFoundField = static_cast<std::uint8_t>(foundPosition);
  }
  const auto& order = Database->Master().fieldOrder;
  int slot = foundPosition >= 0 && foundPosition < kFieldSlots ? order[foundPosition] : -1;
  ShowRecord(record, slot);
  return true;
}

void TDBListView::FindButtonClick() {
  const GridKeepsKeyboard keyboard(*this);
  if (!Database || !Database->IsLoaded()) return;
  TFindForm form(*Database, this);
  form.LoadFindSettings(Database->Master());
  if (runDialog(form) != QDialog::Accepted) return;
  const ChangeStep step(*Database, CORVELLA_TEXT("Core", "Find"));
  // Stored before the search runs, so the text is there for Find Again even when this search finds
  // nothing.
  form.StoreFindSettings(Database->Master());
  Database->SetModified(true);
  AttachToDatabase();
  int foundRecord = -1;
  int foundPosition = 0;
  Database->Find(0, 0, foundRecord, foundPosition, Database->GetLinkRestriction(Slot), true);
  if (foundRecord < 0) return;  // the engine told the user; nothing changes
  CurrentRecord = foundRecord;
  ShowFound(foundRecord, foundPosition);
}

// Goes on from the record after the current one: with record 7 current the search starts at 8, and
// with none current (a negative number) at 0. Without a stored text there is nothing to repeat, so
// the Find dialog opens instead.
void TDBListView::FindAgainButtonClick() {
  const GridKeepsKeyboard keyboard(*this);
  if (!Database || !Database->IsLoaded()) return;
  if (Database->Master().FindText().empty()) {
    FindButtonClick();
    return;
  }
  const ChangeStep step(*Database, CORVELLA_TEXT("Core", "Find"));
  AttachToDatabase();
  int current = Database->CurrentRecord();
  int foundRecord = -1;
  int foundPosition = 0;
  Database->Find(current < 0 ? 0 : current + 1, 0, foundRecord, foundPosition,
                 Database->GetLinkRestriction(Slot), true);
  if (foundRecord < 0) return;
  CurrentRecord = foundRecord;
  ShowFound(foundRecord, foundPosition);
}

// Searches for a text without the dialog, from the first record; 1 when a record was found and
// shown, otherwise 0. The engine reads text and field from the settings, so they are lent to this
// search and put back afterwards. The last argument to Find is false here, where the buttons pass
// true.
int TDBListView::FindAndShow(const std::string& text, int field) {
  if (!Database) return 0;
  MasterRecord& master = Database->Master();
  const std::string oldText = master.FindText();
  const std::uint8_t oldField = master.findField;
  master.SetFindText(text.substr(0, 34));
  // A field outside the slots becomes 255, which is no slot number: 4 stays 4, -1 is stored as
  // 255.
  master.findField = static_cast<std::uint8_t>(field >= 0 && field < kFieldSlots ? field : 255);
  AttachToDatabase();
  int foundRecord = -1;
  int foundPosition = 0;
  Database->Find(0, 0, foundRecord, foundPosition, Database->GetLinkRestriction(Slot), false);
  // Put back before the result is tested, so that a failed search also leaves the user's own find
  // settings in place.
  master.SetFindText(oldText);
  master.findField = oldField;
  if (foundRecord < 0) return 0;
  CurrentRecord = foundRecord;
  return ShowFound(foundRecord, foundPosition) ? 1 : 0;
}

void TDBListView::ShowRecordWithValue(std::uint32_t value, int field) {
  if (!Database || field < 0 || field >= kFieldSlots) return;
  CurrentRecord = Database->FindRecordByFieldValue(value, field);
  if (Database->FindVisiblePosition(CurrentRecord) < 0) return;
  Database->SetCurrentRecord(CurrentRecord);
  ShowRecord(CurrentRecord);
}

// ---- Column menu --------------------------------------------------------------------

void TDBListView::SortBy(bool forward) {
  const GridKeepsKeyboard keyboard(*this);
  if (!Database || SelectedField < 0 || SelectedField >= kFieldSlots) return;
  // The column menu offers every column; a field the engine cannot order by is refused
  // with its message, as the sorting dialog does.
  if (!Database->CanSortByField(SelectedField, true)) return;
  {
    const ChangeStep step(*Database, CORVELLA_TEXT("Core", "Sort"));
    auto& keys = Database->Master().sortKeys;
    // The chosen column becomes the only key, with 1 for forward and 0 for reverse. The other two
    // get 255, which is no slot, so keys left from an earlier sort play no part.
    keys[0] = {static_cast<std::uint8_t>(SelectedField), static_cast<std::uint8_t>(forward)};
    keys[1].field = 255;
    keys[2].field = 255;
    SortRecords();
  }
  RebuildVisibleList();
  FillGrid();
}

// Shared by the sorting dialog and the column menu; both check Database, store the keys and open a
// change step before calling it. Rebuilding the list and filling the grid is left to them.
void TDBListView::SortRecords() {
  // Compared before the sort, because sorting can change record numbers. If the view's record was
  // the database's current one, it takes over that record's number afterwards.
  const bool chosenIsCurrent = CurrentRecord == Database->CurrentRecord();
  AttachToDatabase();
  Database->Sort();
  Database->RequestRecalculation(0, 1);
  if (chosenIsCurrent) CurrentRecord = Database->CurrentRecord();
  Database->SetModified(true);
}

void TDBListView::SortForwardClick() {
  SortBy(true);
}
void TDBListView::SortReverseClick() {
  SortBy(false);
}

// ---- Filter bar ---------------------------------------------------------------------

void TDBListView::ShowFilterBar() {
  if (!Database || !Database->IsLoaded()) return;
  filterBar_->Open();
}

void TDBListView::ShowFindReplace() {
  if (!Database || !Database->IsLoaded()) return;
  // Created on the first call and kept, so later calls open the same form again. FindReplaceForm
  // can therefore return null before that.
  if (!replaceForm_) replaceForm_ = new TFindReplaceForm(*this, Prompts());
  replaceForm_->Open();
}

TFindReplaceForm* TDBListView::FindReplaceForm() const {
  return replaceForm_;
}

bool TDBListView::IsNarrowedByWords() const {
  return Database && Database->HasViewWords(Slot);
}

void TDBListView::FilterWordsChanged(const QString& typed) {
  if (!Database || !Database->IsLoaded()) return;
  const std::string words = FilterBar::StoredWords(typed);
  // The old words must be read before SetViewWords replaces them, or there would be nothing to
  // compare the new ones with.
  const WordFilter before(Database->ViewWords(Slot));
  const WordFilter now(words);
  Database->SetViewWords(Slot, words);
  // Typing on narrows the records shown; anything else starts from every record in view.
  if (listRevision_ == Database->Revision() && now.Narrows(before)) {
    Database->NarrowViewList(RowRecords, Slot);
  } else {
    Database->FillViewList(RowRecords, Slot);
    listRevision_ = Database->Revision();
  }
  ShowNarrowedRows();
}

void TDBListView::ShowNarrowedRows() {
  filling_ = true;
  // Painting stays off until widths, arrow, row heights and current record are restored, so the
  // grid is not drawn in its reset state.
  grid_->setUpdatesEnabled(false);
  model_->ResetRows();
  // A reset forgets the widths and the arrow.
  SetColumnWidths();
  ShowSortIndicator();
  ResizeRows();
  ShowCurrentRecord();
  grid_->setUpdatesEnabled(true);
  filling_ = false;
  UpdateStatusBar();
}

// Leaves the bar for the grid. When asked to, and if a row is left, the first row becomes current;
// with no rows only the focus moves.
void TDBListView::FilterBarFinished(bool toFirstRow) {
  if (toFirstRow && Database && !RowRecords.empty()) {
    MakeCurrent(RowRecords.front());
    ShowRecord(RowRecords.front());
  }
  FocusGrid();
}

}  // namespace corvella
