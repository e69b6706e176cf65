// Undo and redo: the database's side of its change history.
#include "engine/CorvellaPDB.h"

namespace corvella {

// A history that is already enabled only gets the new limit. Enabling needs the present settings
// and whether the database is unmodified, so that the history has a state to start from.
void CorvellaPDB::KeepHistory(std::size_t memoryLimit) {
  if (history_.IsEnabled()) {
    history_.SetMemoryLimit(memoryLimit);
    return;
  }
  history_.Enable(memoryLimit, !modified_, CopySettings());
}

DatabaseSnapshot CorvellaPDB::TakeSnapshot() const {
  DatabaseSnapshot snapshot{CopySettings(), records_};
  // The modified state travels as the dirty bit of the snapshot's master attributes; the
  // database's own attributes stay as they are.
  if (modified_) snapshot.settings.masterAttributes |= RecordEntry::kDirtyAttribute;
  return snapshot;
}

DatabaseSettings CorvellaPDB::CopySettings() const {
  return DatabaseSettings{header_, master_, masterAttributes_, masterUniqueId_, popups_};
}

void CorvellaPDB::SwapSettings(DatabaseSettings& settings) {
  std::swap(settings.header, header_);
  std::swap(settings.master, master_);
  std::swap(settings.masterAttributes, masterAttributes_);
  std::swap(settings.masterUniqueId, masterUniqueId_);
  std::swap(settings.popups, popups_);
}

bool CorvellaPDB::Undo() {
  return StepThroughHistory(true);
}

bool CorvellaPDB::Redo() {
  return StepThroughHistory(false);
}

bool CorvellaPDB::StepThroughHistory(bool back) {
  if (stepDepth_ > 0) return false;
  // Swapping puts the present state into the history's other side, so the same entry can serve the
  // opposite direction. Without settings only the current record is exchanged.
  const auto swap = [this](ChangeHistory::OtherSide& other) {
    if (other.settings) {
      SwapSettings(*other.settings);
    } else {
      std::swap(other.currentRecord, master_.currentRecord);
    }
  };
  // Read before the history moves, since the names depend on where it stands.
  std::string name = back ? history_.UndoName() : history_.RedoName();
  if (!(back ? history_.Undo(records_, swap) : history_.Redo(records_, swap))) return false;
  history_.Absorb(CopySettings());
  stepName_ = std::move(name);
  // Stepping back to the saved state clears the flag, and stepping away from it sets the flag
  // again.
  SetModifiedFlag(!history_.AtSavedState());
  ++revision_;
  changeListeners_.Notify();
  return true;
}

}  // namespace corvella
