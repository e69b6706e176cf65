/*
 * Keeps the steps of a database on two stacks, undo and redo, and moves a step between them as it
 * is taken back. Record changes gather in changes_ while a step is open, and Push turns them into
 * a step. Each state has a number, and comparing the current one with the saved one tells whether
 * the database is modified.
 */
#include "engine/ChangeHistory.h"

#include <algorithm>

namespace corvella {

ChangeHistory& ChangeHistory::operator=(const ChangeHistory& other) {
  if (this != &other) {
    // Moving in a fresh object also switches the history off and restores the default memory
    // limit.
    ChangeHistory empty;
    *this = std::move(empty);
  }
  return *this;
}

void ChangeHistory::Enable(std::size_t memoryLimit, bool saved, DatabaseSettings now) {
  enabled_ = true;
  memoryLimit_ = memoryLimit;
  Reset(saved, std::move(now));
}

void ChangeHistory::SetMemoryLimit(std::size_t memoryLimit) {
  memoryLimit_ = memoryLimit;
  Trim();
}

void ChangeHistory::Reset(bool saved, DatabaseSettings now) {
  undo_.clear();
  redo_.clear();
  changes_.clear();
  memoryUsed_ = 0;
  stepOpen_ = false;
  known_ = std::move(now);
  baseState_ = ++lastState_;
  // kNoState matches no state reached, so an unsaved start counts as modified until MarkSaved.
  savedState_ = saved ? baseState_ : kNoState;
}

void ChangeHistory::BeginStep(std::uint16_t currentRecord) {
  if (!enabled_) return;
  stepOpen_ = true;
  changes_.clear();
  before_ = known_;
  before_.master.currentRecord = currentRecord;
}

void ChangeHistory::EndStep(const std::string& name, const DatabaseSettings* now) {
  if (!enabled_ || !stepOpen_) return;
  stepOpen_ = false;
  if (!now) {
    changes_.clear();
    return;
  }
  const bool settingsChanged = !(before_ == *now);
  if (!changes_.empty() || settingsChanged) {
    Push(name.empty() ? kUnnamedStep : name, before_, settingsChanged);
    known_ = *now;
  }
}

void ChangeHistory::NoteOutsideStep(const DatabaseSettings& now) {
  if (!enabled_ || stepOpen_ || now == known_) return;
  changes_.clear();
  Push(kUnnamedStep, known_, true);
  known_ = now;
}

void ChangeHistory::Absorb(const DatabaseSettings& now) {
  if (enabled_ && !stepOpen_) known_ = now;
}

void ChangeHistory::Push(std::string name, DatabaseSettings& before, bool keepSettings) {
  Step step;
  step.name = std::move(name);
  step.changes = std::move(changes_);
  changes_.clear();
  // Read before the settings are moved out of before in the next line.
  step.other.currentRecord = before.master.currentRecord;
  if (keepSettings) step.other.settings = std::move(before);
  // Numbers are not reused: after saving at 6 and undoing to 5, a new step gets 7 and is not
  // mistaken for the saved state.
  step.state = ++lastState_;
  step.cost = sizeof(Step) + step.name.capacity();
  for (const RecordChange& change : step.changes) step.cost += change.Cost();
  if (step.other.settings) step.cost += step.other.settings->Cost();
  // A new step makes the undone ones unreachable.
  DropRedo();
  memoryUsed_ += step.cost;
  undo_.push_back(std::move(step));
  Trim();
}

void ChangeHistory::Revert(Step& step, std::vector<RecordEntry>& records, const SideSwap& swap) {
  // Backwards, so that each change meets the records as it left them.
  for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
    change->Revert(records);
  }
  // Redoing goes through the changes in their first order again.
  std::reverse(step.changes.begin(), step.changes.end());
  swap(step.other);
}

bool ChangeHistory::Undo(std::vector<RecordEntry>& records, const SideSwap& swap) {
  return TakeBack(undo_, redo_, records, swap);
}

bool ChangeHistory::Redo(std::vector<RecordEntry>& records, const SideSwap& swap) {
  return TakeBack(redo_, undo_, records, swap);
}

bool ChangeHistory::TakeBack(std::vector<Step>& from, std::vector<Step>& to,
                             std::vector<RecordEntry>& records, const SideSwap& swap) {
  if (from.empty() || stepOpen_) return false;
  Step step = std::move(from.back());
  from.pop_back();
  Revert(step, records, swap);
  // The step keeps its cost, so memoryUsed_ covers both stacks and needs no update.
  to.push_back(std::move(step));
  return true;
}

void ChangeHistory::DropRedo() {
  for (const Step& step : redo_) memoryUsed_ -= step.cost;
  redo_.clear();
}

void ChangeHistory::Trim() {
  std::size_t drop = 0;
  while (memoryUsed_ > memoryLimit_ && drop < undo_.size()) {
    memoryUsed_ -= undo_[drop].cost;
    // With base 1 and steps 2, 3 and 4, dropping two makes the base 3; if all go, the current
    // state keeps its number. Even the newest step goes when it alone exceeds the limit.
    baseState_ = undo_[drop].state;
    ++drop;
  }
  undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(drop));
  // Of the undone steps, the one farthest from the state now goes first.
  while (memoryUsed_ > memoryLimit_ && !redo_.empty()) {
    memoryUsed_ -= redo_.front().cost;
    redo_.erase(redo_.begin());
  }
}

}  // namespace corvella
