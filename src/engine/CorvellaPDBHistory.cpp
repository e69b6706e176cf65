// Undo and redo: the database's side of its change history.
#include <algorithm>

#include "engine/CorvellaPDB.h"

namespace corvella {

// With a history already running just its memory limit is set; the saved counter stays as it was.
void CorvellaPDB::KeepHistory(std::size_t memoryLimit) {
  if (history_.IsEnabled()) {
    history_.SetMemoryLimit(memoryLimit);
    return;
  }
  // The counter is raised before it is saved, or a later raise would make DiffersFromSaved report
  // a change that nobody made.
  KeepCounterHigh();
  savedCounter_ = master_.uniqueCounter;
  history_.Enable(memoryLimit, !modified_, Live());
}

DatabaseSnapshot CorvellaPDB::TakeSnapshot() const {
  DatabaseSnapshot snapshot{CopySettings(), records_};
  if (modified_) snapshot.settings.masterAttributes |= RecordEntry::kDirtyAttribute;
  return snapshot;
}

// RollBack puts these same five parts back one by one, so a setting added here has to be restored
// there too.
DatabaseSettings CorvellaPDB::CopySettings() const {
  return DatabaseSettings{header_, master_, masterAttributes_, masterUniqueId_, popups_};
}

std::optional<ChangePoint> CorvellaPDB::MarkChangePoint() const {
  if (stepDepth_ == 0 || !history_.IsRecording()) return std::nullopt;
  return ChangePoint{CopySettings(), history_.JournalLength(), modified_};
}

void CorvellaPDB::RollBack(const ChangePoint& point) {
  if (stepDepth_ == 0 || !history_.IsRecording()) return;
  history_.RevertJournal(point.journalLength, records_);
  header_ = point.settings.header;
  master_ = point.settings.master;
  masterAttributes_ = point.settings.masterAttributes;
  masterUniqueId_ = point.settings.masterUniqueId;
  popups_ = point.settings.popups;
  stepChanged_ = true;  // the windows showing it refresh when the step ends
  SetModifiedFlag(point.modified);
}

bool CorvellaPDB::Undo() {
  return StepThroughHistory(true);
}

bool CorvellaPDB::Redo() {
  return StepThroughHistory(false);
}

// Going back brings in an older counter; with 40 in master_ and 45 as the highest, both end at 45,
// so numbers already handed out do not return.
void CorvellaPDB::KeepCounterHigh() {
  highestCounter_ = std::max(highestCounter_, master_.uniqueCounter);
  master_.uniqueCounter = highestCounter_;
}

// A counter that moved on counts as a difference even when the records are back in their saved
// state.
bool CorvellaPDB::DiffersFromSaved() const {
  return !history_.AtSavedState() || master_.uniqueCounter != savedCounter_;
}

bool CorvellaPDB::StepThroughHistory(bool back) {
  if (stepDepth_ > 0) return false;
  KeepCounterHigh();
  // The name is read first, because the step changes which one is next.
  std::string name = back ? history_.UndoName() : history_.RedoName();
  if (!(back ? history_.Undo(records_, Live()) : history_.Redo(records_, Live()))) return false;
  KeepCounterHigh();
  stepName_ = std::move(name);
  SetModifiedFlag(DiffersFromSaved());
  ++revision_;
  changeListeners_.Notify();
  stepEndListeners_.Notify();
  return true;
}

}  // namespace corvella
