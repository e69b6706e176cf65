#pragma once
// The undo and redo history of one database: the steps made since it was shown, each
// keeping only what it changed (its record changes; the fields and settings, or the popup
// lists, only when it changed them), so that a step costs what it changed.  The history is
// bounded by memory: when the steps together keep more than the limit alive (their own
// lists and the record blocks that only they still hold), the oldest are dropped, each in
// constant time.  It knows which state was saved last, so that the database counts as
// unmodified whenever undo or redo returns there.
//
// Each step also keeps the rights that guard it (the access operations the command that
// made it checked), whether it changed the database's security, and the files it changed
// on disk beside the database, so that taking it back can be checked as the command was.
//
// CorvellaPDB drives it: the steps' begin and end, the record changes of its mutation
// points, and undo and redo.  Off until Enable: a database no window shows keeps nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/AccessLevels.h"
#include "engine/DatabaseSettings.h"
#include "engine/KeptBlocks.h"
#include "engine/RecordChange.h"
#include "engine/TranslatableText.h"

namespace corvella {

// The access operations that guard a change, one bit per AccessAction.
using AccessGuard = std::uint8_t;

// A file a step changed on disk beside its database (another database that no window
// shows, written before the command ended): what it held before the step and after it, so
// that undo and redo can put either back while the file still holds the other, and the
// rights of that database that guarded the change.
struct OutsideFileChange {
  std::string path;
  std::vector<std::uint8_t> before;
  std::vector<std::uint8_t> after;
  AccessGuard guard = 0;
};

// The settings as the database holds them, for the history to compare and exchange in
// place (a copy of everything per step would cost more than most steps change).
struct LiveSettings {
  PdbHeader& header;
  MasterRecord& master;
  std::uint8_t& masterAttributes;
  std::uint32_t& masterUniqueId;
  std::array<PopupList, kFieldSlots>& popups;
};

class ChangeHistory {
 public:
  // The access operations that guard a step, one bit per AccessAction.
  using Guard = AccessGuard;
  static constexpr Guard kUnguarded = 0;
  static constexpr Guard GuardOf(AccessAction action) {
    return static_cast<Guard>(1u << static_cast<unsigned>(action));
  }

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
  void Enable(std::size_t memoryLimit, bool saved, const LiveSettings& now);
  bool IsEnabled() const { return enabled_; }
  void SetMemoryLimit(std::size_t memoryLimit);
  std::size_t MemoryLimit() const { return memoryLimit_; }
  // Forgets every step; the state now is where undoing stops (saved: as in Enable).
  void Reset(bool saved, const LiveSettings& now);

  // ---- Recording (the database's mutation points) ---------------------------------------
  // Whether record changes are journaled now: enabled and inside a step.
  bool IsRecording() const { return enabled_ && stepOpen_; }
  // A step starts from the settings as the last step (or a save, undo or redo) left them:
  // whatever changed them since without a step of its own belongs to this step.  Only the
  // current record is taken as it is now, because moving it (a click on a row) is no
  // change; and the unique-number counter is no part of any step, since undo never takes
  // a number back (the database keeps it).
  void BeginStep(std::uint16_t currentRecord, Guard guard);
  void Note(RecordChange change) { changes_.push_back(std::move(change)); }
  // A file written more than once in one step keeps what it held first and last.
  void NoteOutside(OutsideFileChange change);
  // Ends the open step; now is the settings after it, or null when the step noted no
  // change.  It is kept when it changed a record, the settings or a file beside the
  // database; a step that changed no byte leaves the history as it was.
  void EndStep(const std::string& name, const LiveSettings* now);
  // How many record changes the open step has noted so far.
  std::size_t JournalLength() const { return changes_.size(); }
  // Takes back the open step's record changes after the first length of them, the last
  // first, and forgets them.
  void RevertJournal(std::size_t length, std::vector<RecordEntry>& records);
  // A change noted outside any step: kept as a step of its own when the settings differ
  // from the last known ones.
  void NoteOutsideStep(const LiveSettings& now);
  // The settings changed in a way that is no step (a save marks the master record): they
  // are the last known ones from now on.
  void Absorb(const LiveSettings& now);

  // ---- Undo and redo --------------------------------------------------------------------
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The names of the steps Undo and Redo would take; empty when there is none.
  std::string UndoName() const { return undo_.empty() ? std::string() : undo_.back().name; }
  std::string RedoName() const { return redo_.empty() ? std::string() : redo_.back().name; }
  // What guards the step Undo (back) or Redo would take: its rights, whether it changed
  // the security, and the files it changed beside the database (none when there is no
  // such step).
  Guard StepGuard(bool back) const;
  bool StepChangesSecurity(bool back) const;
  const std::vector<OutsideFileChange>& StepOutsideChanges(bool back) const;
  // Reverts the last step (Undo) or the last undone one (Redo) on the records and
  // exchanges the settings it changed with the live ones (the unique-number counter stays
  // as it is).  False when there is nothing to take back.
  bool Undo(std::vector<RecordEntry>& records, const LiveSettings& live);
  bool Redo(std::vector<RecordEntry>& records, const LiveSettings& live);

  // The state now is the one on disk.
  void MarkSaved() { savedState_ = CurrentState(); }
  bool AtSavedState() const { return savedState_ == CurrentState(); }

  // The memory the steps keep alive, in bytes.
  std::size_t MemoryUsed() const { return overhead_ + blocks_.Cost(); }
  std::size_t UndoCount() const { return undo_.size(); }
  std::size_t RedoCount() const { return redo_.size(); }

 private:
  // The master record's side of the settings, kept by a step that changed it.
  struct MasterSide {
    PdbHeader header;
    MasterRecord master;
    std::uint8_t masterAttributes = 0;
    std::uint32_t masterUniqueId = 0;
  };
  using PopupLists = std::array<PopupList, kFieldSlots>;
  // What a step keeps of the database besides its record changes: the settings from its
  // other side where it changed them, and always the current record, so that undo and redo
  // also put back the record that was current.
  struct OtherSide {
    std::unique_ptr<MasterSide> master;
    std::unique_ptr<PopupLists> popups;
    std::uint16_t currentRecord = 0;
  };
  struct Step {
    std::string name;
    std::vector<RecordChange> changes;
    OtherSide other;
    std::vector<OutsideFileChange> outside;
    std::uint64_t state = 0;  // the state the step leads to
    std::size_t cost = 0;     // its own memory, without the record blocks (KeptBlocks)
    Guard guard = kUnguarded;
    bool changesSecurity = false;
  };
  static constexpr std::uint64_t kNoState = ~std::uint64_t{0};

  std::uint64_t CurrentState() const { return undo_.empty() ? baseState_ : undo_.back().state; }
  const Step* NextStep(bool back) const;
  // Makes the open step's changes a step.
  void Push(Step step);
  void Revert(Step& step, std::vector<RecordEntry>& records, const LiveSettings& live);
  // Reverts the last step of from and puts it last on to (undo: from the undo steps to the
  // redo steps; redo the other way).
  bool TakeBack(std::deque<Step>& from, std::deque<Step>& to, std::vector<RecordEntry>& records,
                const LiveSettings& live);
  // The step's records are held (or no longer held) by the history.
  void Hold(const Step& step);
  void Release(const Step& step);
  static std::size_t OwnCost(const Step& step);
  void DropRedo();
  // Drops the oldest steps until the history fits its limit.
  void Trim();

  bool enabled_ = false;
  bool stepOpen_ = false;
  std::size_t memoryLimit_ = kDefaultMemoryLimit;
  std::size_t overhead_ = 0;  // the steps' own memory
  KeptBlocks blocks_;
  std::deque<Step> undo_;  // oldest first
  std::deque<Step> redo_;  // the next to redo last
  // The open step.
  std::vector<RecordChange> changes_;
  std::vector<OutsideFileChange> outside_;
  std::uint16_t beginCurrentRecord_ = 0;
  Guard beginGuard_ = kUnguarded;
  DatabaseSettings known_;  // as the last step, save, undo or redo left them
  std::uint64_t lastState_ = 0;
  std::uint64_t baseState_ = 0;  // the state before the oldest step kept
  std::uint64_t savedState_ = kNoState;
};

}  // namespace corvella
