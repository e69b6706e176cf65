#pragma once
// The undo and redo history of one database: the steps made since it was shown, each
// keeping only what it changed (its record changes, and the settings when they differ), so
// that a step costs what it changed.  The history is bounded by memory: when the steps
// together keep more than the limit, the oldest are dropped.  It knows which state was
// saved last, so that the database counts as unmodified whenever undo or redo returns there.
//
// CorvellaPDB drives it: the steps' begin and end, the record changes of its mutation
// points, and undo and redo.  Off until Enable: a database no window shows keeps nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/DatabaseSettings.h"
#include "engine/RecordChange.h"
#include "engine/TranslatableText.h"

namespace corvella {

class ChangeHistory {
 public:
  // What a step keeps of the database besides its record changes: the settings from the
  // other side of the step when the step changed them, and always the current record, so
  // that undo and redo also put back the record that was current (a click on a row between
  // steps changes it, and is no step).
  struct OtherSide {
    std::optional<DatabaseSettings> settings;
    std::uint16_t currentRecord = 0;
  };
  using SideSwap = std::function<void(OtherSide&)>;

  static constexpr std::size_t kDefaultMemoryLimit = std::size_t{256} << 20;
  // The name of a change made outside any named step.
  static constexpr const char* kUnnamedStep = CORVELLA_TEXT("Core", "Change");

  ChangeHistory() = default;
  // A copy of a database starts without history: the steps belong to the object they were
  // made on.
  ChangeHistory(const ChangeHistory&) {}
  ChangeHistory& operator=(const ChangeHistory&);
  ChangeHistory(ChangeHistory&&) noexcept = default;
  ChangeHistory& operator=(ChangeHistory&&) noexcept = default;

  // Starts keeping steps from the state given (saved: whether it is the state on disk).
  void Enable(std::size_t memoryLimit, bool saved, DatabaseSettings now);
  bool IsEnabled() const { return enabled_; }
  void SetMemoryLimit(std::size_t memoryLimit);
  std::size_t MemoryLimit() const { return memoryLimit_; }
  // Forgets every step; the state now is where undoing stops (saved: as in Enable).
  void Reset(bool saved, DatabaseSettings now);

  // ---- Recording (the database's mutation points) ---------------------------------------
  // Whether record changes are journaled now: enabled and inside a step.
  bool IsRecording() const { return enabled_ && stepOpen_; }
  // A step starts from the settings as the last step (or a save, undo or redo) left them:
  // whatever changed them since without a step of its own (a new record's unique number
  // handed out to an editor) belongs to this step.  Only the current record is taken as
  // it is now, because moving it (a click on a row) is no change.
  void BeginStep(std::uint16_t currentRecord);
  void Note(RecordChange change) { changes_.push_back(std::move(change)); }
  // Ends the open step; now is the settings after it, or null when the step noted no
  // change.  It is kept when it changed a record or the settings; a step that changed no
  // byte leaves the history as it was.
  void EndStep(const std::string& name, const DatabaseSettings* now);
  // A change noted outside any step: kept as a step of its own when the settings differ
  // from the last known ones.
  void NoteOutsideStep(const DatabaseSettings& now);
  // The settings changed in a way that is no step (a save marks the master record): they
  // are the last known ones from now on.
  void Absorb(const DatabaseSettings& now);

  // ---- Undo and redo --------------------------------------------------------------------
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The names of the steps Undo and Redo would take; empty when there is none.
  std::string UndoName() const { return undo_.empty() ? std::string() : undo_.back().name; }
  std::string RedoName() const { return redo_.empty() ? std::string() : redo_.back().name; }
  // Reverts the last step (Undo) or the last undone one (Redo) on the records, and
  // exchanges the database's settings with the step's other side through swap.  False when
  // there is nothing to take back.
  bool Undo(std::vector<RecordEntry>& records, const SideSwap& swap);
  bool Redo(std::vector<RecordEntry>& records, const SideSwap& swap);

  // The state now is the one on disk.
  void MarkSaved() { savedState_ = CurrentState(); }
  bool AtSavedState() const { return savedState_ == CurrentState(); }

  std::size_t MemoryUsed() const { return memoryUsed_; }
  std::size_t UndoCount() const { return undo_.size(); }
  std::size_t RedoCount() const { return redo_.size(); }

 private:
  struct Step {
    std::string name;
    std::vector<RecordChange> changes;
    OtherSide other;
    std::uint64_t state = 0;                   // the state the step leads to
    std::size_t cost = 0;
  };
  static constexpr std::uint64_t kNoState = ~std::uint64_t{0};

  std::uint64_t CurrentState() const { return undo_.empty() ? baseState_ : undo_.back().state; }
  // Makes the open step's changes a step; before is the state it started from.
  void Push(std::string name, DatabaseSettings& before, bool keepSettings);
  static void Revert(Step& step, std::vector<RecordEntry>& records, const SideSwap& swap);
  // Reverts the last step of from and puts it last on to (undo: from the undo steps to the
  // redo steps; redo the other way).
  bool TakeBack(std::vector<Step>& from, std::vector<Step>& to, std::vector<RecordEntry>& records,
                const SideSwap& swap);
  void DropRedo();
  // Drops the oldest steps until the history fits its limit.
  void Trim();

  bool enabled_ = false;
  bool stepOpen_ = false;
  std::size_t memoryLimit_ = kDefaultMemoryLimit;
  std::size_t memoryUsed_ = 0;
  std::vector<Step> undo_;  // oldest first
  std::vector<Step> redo_;  // the next to redo last
  std::vector<RecordChange> changes_;  // of the open step
  DatabaseSettings before_;            // what the open step started from
  DatabaseSettings known_;             // as the last step, save, undo or redo left them
  std::uint64_t lastState_ = 0;
  std::uint64_t baseState_ = 0;  // the state before the oldest step kept
  std::uint64_t savedState_ = kNoState;
};

}  // namespace corvella
