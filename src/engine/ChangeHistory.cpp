#include "engine/ChangeHistory.h"

#include <algorithm>
#include <utility>

#include "engine/SameFile.h"

namespace corvella {

namespace {

// A heap allocation also costs the allocator's own bookkeeping.
constexpr std::size_t kAllocation = 16;

std::size_t StringCost(const std::string& text) {
  // Short texts live inside the string itself.
  return text.capacity() > 15 ? text.capacity() + 1 + kAllocation : 0;
}

std::size_t PopupCost(const std::array<PopupList, kFieldSlots>& popups) {
  std::size_t cost = sizeof(popups) + kAllocation;
  for (const PopupList& list : popups) {
    if (list.items.capacity() > 0) {
      cost += list.items.capacity() * sizeof(std::string) + kAllocation;
    }
    for (const std::string& item : list.items) cost += StringCost(item);
  }
  return cost;
}

// The master record as a step sees it: the current record moves without a step (a click on
// a row), and the unique-number counter only ever grows, whatever is undone.
bool SameMaster(const MasterRecord& a, const MasterRecord& b) {
  if (a.currentRecord == b.currentRecord && a.uniqueCounter == b.uniqueCounter) return a == b;
  MasterRecord aligned = b;
  aligned.currentRecord = a.currentRecord;
  aligned.uniqueCounter = a.uniqueCounter;
  return a == aligned;
}

bool SameMasterSide(const DatabaseSettings& known, const LiveSettings& live) {
  return known.header == live.header && known.masterAttributes == live.masterAttributes &&
         known.masterUniqueId == live.masterUniqueId && SameMaster(known.master, live.master);
}

bool SameSecurity(const MasterRecord& a, const MasterRecord& b) {
  return a.accessLevels == b.accessLevels && a.password == b.password;
}

void TakeMasterSide(DatabaseSettings& known, const LiveSettings& live) {
  known.header = live.header;
  known.master = live.master;
  known.masterAttributes = live.masterAttributes;
  known.masterUniqueId = live.masterUniqueId;
}

void Take(DatabaseSettings& known, const LiveSettings& live) {
  TakeMasterSide(known, live);
  known.popups = live.popups;
}

}  // namespace

ChangeHistory& ChangeHistory::operator=(const ChangeHistory& other) {
  if (this != &other) {
    // Moving in a fresh object also switches the history off and restores the default memory
    // limit.
    ChangeHistory empty;
    *this = std::move(empty);
  }
  return *this;
}

void ChangeHistory::Enable(std::size_t memoryLimit, bool saved, const LiveSettings& now) {
  enabled_ = true;
  memoryLimit_ = memoryLimit;
  Reset(saved, now);
}

void ChangeHistory::SetMemoryLimit(std::size_t memoryLimit) {
  memoryLimit_ = memoryLimit;
  Trim();
}

void ChangeHistory::Reset(bool saved, const LiveSettings& now) {
  undo_.clear();
  redo_.clear();
  changes_.clear();
  outside_.clear();
  blocks_.Clear();
  overhead_ = 0;
  stepOpen_ = false;
  Take(known_, now);
  baseState_ = ++lastState_;
  savedState_ = saved ? baseState_ : kNoState;
}

void ChangeHistory::BeginStep(std::uint16_t currentRecord, Guard guard) {
  if (!enabled_) return;
  stepOpen_ = true;
  changes_.clear();
  outside_.clear();
  beginCurrentRecord_ = currentRecord;
  beginGuard_ = guard;
}

void ChangeHistory::NoteOutside(OutsideFileChange change) {
  for (OutsideFileChange& noted : outside_) {
    if (SameFile::Equal(noted.path, change.path)) {
      noted.after = std::move(change.after);
      noted.guard |= change.guard;
      return;
    }
  }
  outside_.push_back(std::move(change));
}

void ChangeHistory::EndStep(const std::string& name, const LiveSettings* now) {
  if (!enabled_ || !stepOpen_) return;
  stepOpen_ = false;
  if (!now) {
    changes_.clear();
    outside_.clear();
    return;
  }
  Step step;
  step.other.currentRecord = beginCurrentRecord_;
  if (!SameMasterSide(known_, *now)) {
    step.changesSecurity = !SameSecurity(known_.master, now->master);
    step.other.master = std::make_unique<MasterSide>(
        MasterSide{known_.header, known_.master, known_.masterAttributes, known_.masterUniqueId});
    TakeMasterSide(known_, *now);
  }
  if (known_.popups != now->popups) {
    step.other.popups = std::make_unique<PopupLists>(std::move(known_.popups));
    known_.popups = now->popups;
  }
  if (changes_.empty() && outside_.empty() && !step.other.master && !step.other.popups) {
    return;  // no byte changed
  }
  step.name = name.empty() ? kUnnamedStep : name;
  step.guard = beginGuard_;
  Push(std::move(step));
}

void ChangeHistory::RevertJournal(std::size_t length, std::vector<RecordEntry>& records) {
  while (changes_.size() > length) {
    changes_.back().Revert(records);
    changes_.pop_back();
  }
}

void ChangeHistory::NoteOutsideStep(const LiveSettings& now) {
  if (!enabled_ || stepOpen_) return;
  BeginStep(now.master.currentRecord, kUnguarded);
  EndStep(kUnnamedStep, &now);
}

void ChangeHistory::Absorb(const LiveSettings& now) {
  if (enabled_ && !stepOpen_) Take(known_, now);
}

std::size_t ChangeHistory::OwnCost(const Step& step) {
  std::size_t cost = sizeof(Step) + StringCost(step.name);
  if (step.changes.capacity() > 0) cost += kAllocation;
  cost += (step.changes.capacity() - step.changes.size()) * sizeof(RecordChange);
  for (const RecordChange& change : step.changes) cost += change.OverheadCost();
  if (step.other.master) cost += sizeof(MasterSide) + kAllocation;
  if (step.other.popups) cost += PopupCost(*step.other.popups);
  for (const OutsideFileChange& file : step.outside) {
    cost += sizeof(OutsideFileChange) + StringCost(file.path) + file.before.capacity() +
            file.after.capacity() + 2 * kAllocation;
  }
  return cost;
}

void ChangeHistory::Hold(const Step& step) {
  for (const RecordChange& change : step.changes) {
    change.ForEachEntry([this](const RecordEntry& entry) { blocks_.Add(entry.bytes); });
  }
}

void ChangeHistory::Release(const Step& step) {
  for (const RecordChange& change : step.changes) {
    change.ForEachEntry([this](const RecordEntry& entry) { blocks_.Remove(entry.bytes); });
  }
}

void ChangeHistory::Push(Step step) {
  step.changes = std::move(changes_);
  changes_.clear();
  step.outside = std::move(outside_);
  outside_.clear();
  // A step that changed only files beside the database leaves it in the state it was.
  const bool changedHere = !step.changes.empty() || step.other.master || step.other.popups;
  step.state = changedHere ? ++lastState_ : CurrentState();
  step.cost = OwnCost(step);
  // A new step makes the undone ones unreachable.
  DropRedo();
  overhead_ += step.cost;
  Hold(step);
  blocks_.Settle();
  undo_.push_back(std::move(step));
  Trim();
}

void ChangeHistory::Revert(Step& step, std::vector<RecordEntry>& records,
                           const LiveSettings& live) {
  for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
    change->Revert(records);
  }
  // Redoing goes through the changes in their first order again.
  std::reverse(step.changes.begin(), step.changes.end());
  const std::uint16_t current = live.master.currentRecord;
  const std::uint32_t counter = live.master.uniqueCounter;
  if (MasterSide* side = step.other.master.get()) {
    std::swap(live.header, side->header);
    std::swap(live.master, side->master);
    std::swap(live.masterAttributes, side->masterAttributes);
    std::swap(live.masterUniqueId, side->masterUniqueId);
    TakeMasterSide(known_, live);
  }
  if (step.other.popups) {
    std::swap(live.popups, *step.other.popups);
    known_.popups = live.popups;
  }
  live.master.currentRecord = step.other.currentRecord;
  step.other.currentRecord = current;
  live.master.uniqueCounter = counter;
}

const ChangeHistory::Step* ChangeHistory::NextStep(bool back) const {
  const std::deque<Step>& steps = back ? undo_ : redo_;
  return steps.empty() ? nullptr : &steps.back();
}

ChangeHistory::Guard ChangeHistory::StepGuard(bool back) const {
  const Step* step = NextStep(back);
  return step ? step->guard : kUnguarded;
}

bool ChangeHistory::StepChangesSecurity(bool back) const {
  const Step* step = NextStep(back);
  return step && step->changesSecurity;
}

const std::vector<OutsideFileChange>& ChangeHistory::StepOutsideChanges(bool back) const {
  static const std::vector<OutsideFileChange> kNone;
  const Step* step = NextStep(back);
  return step ? step->outside : kNone;
}

bool ChangeHistory::Undo(std::vector<RecordEntry>& records, const LiveSettings& live) {
  return TakeBack(undo_, redo_, records, live);
}

bool ChangeHistory::Redo(std::vector<RecordEntry>& records, const LiveSettings& live) {
  return TakeBack(redo_, undo_, records, live);
}

bool ChangeHistory::TakeBack(std::deque<Step>& from, std::deque<Step>& to,
                             std::vector<RecordEntry>& records, const LiveSettings& live) {
  if (from.empty() || stepOpen_) return false;
  Step step = std::move(from.back());
  from.pop_back();
  Release(step);
  overhead_ -= step.cost;
  Revert(step, records, live);
  // The outside files now hold their other side: redo (undo) puts the first one back.
  for (OutsideFileChange& file : step.outside) std::swap(file.before, file.after);
  step.cost = OwnCost(step);
  overhead_ += step.cost;
  Hold(step);
  blocks_.Settle();
  to.push_back(std::move(step));
  Trim();
  return true;
}

void ChangeHistory::DropRedo() {
  for (const Step& step : redo_) {
    Release(step);
    overhead_ -= step.cost;
  }
  redo_.clear();
  blocks_.Settle();
}

void ChangeHistory::Trim() {
  while (MemoryUsed() > memoryLimit_ && !undo_.empty()) {
    Step& oldest = undo_.front();
    Release(oldest);
    overhead_ -= oldest.cost;
    baseState_ = oldest.state;
    undo_.pop_front();
    blocks_.Settle();
  }
  // Of the undone steps, the one farthest from the state now goes first.
  while (MemoryUsed() > memoryLimit_ && !redo_.empty()) {
    Release(redo_.front());
    overhead_ -= redo_.front().cost;
    redo_.pop_front();
    blocks_.Settle();
  }
}

}  // namespace corvella
