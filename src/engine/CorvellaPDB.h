#pragma once
// One database held wholly in memory: container header, master record, the 30 popup
// lists and up to 65000 user records.  LoadFromFile reads a whole file, SaveToFile writes
// it anew; every other part of the program works on this object.  The file layout is in
// doc/pdb_format.md.  Never prints: everything shown to a person goes through the
// context's UserPrompts.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AccessLevels.h"
#include "engine/ChangeHistory.h"
#include "engine/ChangeListeners.h"
#include "engine/ChangePoint.h"
#include "engine/DatabaseSnapshot.h"
#include "engine/EditBuffer.h"
#include "engine/EngineContext.h"
#include "engine/FieldDefinition.h"
#include "engine/FieldType.h"
#include "engine/LinkRestriction.h"
#include "engine/MasterRecord.h"
#include "engine/PdbHeader.h"
#include "engine/PopupList.h"
#include "engine/RecordArena.h"
#include "engine/RecordEntry.h"
#include "engine/ShownTextIndex.h"
#include "engine/TextPattern.h"
#include "engine/VisibleRecordList.h"
#include "engine/WordFilter.h"

namespace corvella {

class CorvellaPDB;

// Deletes the records of other databases that are linked to a record about to be
// deleted.  Set by the linked-database code; without one, DeleteRecords deletes only
// this database's records.
class LinkedRecordCascade {
 public:
  virtual ~LinkedRecordCascade() = default;
  virtual void DeleteLinkedRecords(CorvellaPDB& database, int recordIndex) = 0;
};

// Decides whether records may be added to a target database (and shows its own message
// when not).  The default allows everything.
using AddAccessCheck = std::function<bool(CorvellaPDB& target)>;

// The inputs PrepareEditBuffer takes from the view that edits a record.
struct EditContext {
  const LinkRestriction* restriction = nullptr;             // the view's restriction, if any
  std::vector<PendingLinkRequest>* linkRequests = nullptr;  // used-up requests are emptied
  std::vector<PendingPopupValue>* popupValues = nullptr;    // taken values are emptied
};

class CorvellaPDB {
 public:
  static constexpr int kMaxRecords = 65000;
  static constexpr int kNewRecord = 65000;  // StoreRecord's index for "append"
  static constexpr int kDescriptorRecords = 31;
  static constexpr int kMaxStoredRecordSize = 65534;
  static constexpr int kMaxFileNameLength = 1023;

  // An empty database: no records, empty popup lists, default header, not modified.
  CorvellaPDB();
  explicit CorvellaPDB(const EngineContext& context);

  const EngineContext& Context() const { return context_; }
  void SetContext(const EngineContext& context) { context_ = context; }

  // ---- File ---------------------------------------------------------------------------

  void InitDefaultHeader(const std::string& name);
  // The settings of a new database (all slots Not Used).  The unique-number counter starts
  // at 1 only in a database that never handed out a number: on one that did, it stays.
  void InitMasterRecord();

  // 1 when the header was read and its creator is ours, -1 for another creator, 0 when
  // the file cannot be opened or is shorter than a header.  Applies the creation-date
  // rule.
  static int ReadPdbHeader(const std::string& path, PdbHeader& header);
  // The master record of the file at path, brought to layout 2; false when the file
  // cannot be opened, counts no records or its master record cannot be read.
  static bool ReadMasterRecord(const std::string& path, MasterRecord& master);
  // The same two reads from a file image already in memory.
  static int ReadPdbHeader(std::span<const std::uint8_t> bytes, PdbHeader& header);
  static bool ReadMasterRecord(std::span<const std::uint8_t> bytes, MasterRecord& master);

  // Reads the whole file; reports failures through the prompts.  On failure the database
  // holds no records and no popup lists.
  bool LoadFromFile(const std::string& path);
  // The same from bytes already in memory; fileName becomes the file name.  Given an
  // owner (what keeps bytes alive), the records point into bytes instead of copies and
  // keep owner alive: no copy is made of a file that is only read, such as the input of
  // a conversion.
  bool LoadFromBytes(std::span<const std::uint8_t> bytes, const std::string& fileName,
                     std::shared_ptr<const void> owner = {});
  // Writes the whole file to the file name: a temporary file in the same folder that
  // replaces the old file only when every byte was written.  False (old file intact,
  // modified flag kept) on any failure, and when the file there holds more records than
  // the program keeps (replacing it would lose the others).  Reports nothing itself.
  bool SaveToFile();
  // Why the last SaveToFile failed (the system's words, or the program's when the system
  // gave none); empty after a save that worked.
  const TextPattern& SaveFailure() const { return saveFailure_; }
  // The file image SaveToFile writes (modification date set to now).
  std::vector<std::uint8_t> SaveToBytes();
  // The database as it is now, for writing elsewhere without changing it (the master
  // record marked as a save marks it; the dates as they are).  Costs a copy of the
  // settings and one reference per record.
  DatabaseSnapshot TakeSnapshot() const;

  // A database that was never saved has this file name and, until its properties are
  // set, this name.
  static constexpr const char* kUntitledFileName = "Untitled*";
  static constexpr const char* kUntitledName = "Untitled";

  void SetFileName(const std::string& path);
  const std::string& GetFileName() const { return fileName_; }
  // Never saved: the first save asks for a file name.
  bool IsUntitled() const { return fileName_ == kUntitledFileName; }
  // The file name offered when a file name is asked for: the database name with ".PDB", as
  // the system writes it (the system's bytes, not the stored text).
  std::string SuggestedFileName() const;
  void SetDatabaseName(const std::string& name) { header_.SetName(name); }
  std::string GetDatabaseName() const { return header_.Name(); }
  bool IsLoaded() const { return loaded_; }
  void SetLoaded(bool loaded) { loaded_ = loaded; }
  bool IsModified() const { return modified_; }
  // Every change of the modified flag, whatever made it, goes through here and is
  // reported to the listener (the window that shows the database).
  void SetModified(bool modified);
  void SetModifiedListener(std::function<void()> listener) {
    modifiedListener_ = std::move(listener);
  }
  // How many user records (or record-list entries) the last load could not read; they
  // were reported together in one message.
  int UnreadRecords() const { return unreadRecords_; }
  // How many user records the loaded file holds beyond the kMaxRecords the program keeps:
  // the last ones, left out by the load.  0 again once the database was saved.
  int LeftOutRecords() const { return leftOutRecords_; }
  // The user records a database file holds, from its header: more than kMaxRecords for a
  // file the program cannot keep whole; -1 when path is no database file of ours.
  static int RecordsInFile(const std::string& path);
  void SetBackupFlag(bool backup);

  AccessLevel GetAccessLevel(AccessAction action) const;
  void SetAccessLevel(AccessAction action, AccessLevel level);
  // 0 when the open level is Full Access, 1 when Password Required, -1 otherwise.
  int CheckOpenAccess() const;

  PdbHeader& Header() { return header_; }
  const PdbHeader& Header() const { return header_; }
  MasterRecord& Master() { return master_; }
  const MasterRecord& Master() const { return master_; }
  FieldDefinition& Field(int slot) { return master_.fields[slot]; }
  const FieldDefinition& Field(int slot) const { return master_.fields[slot]; }
  std::uint8_t& MasterAttributes() { return masterAttributes_; }
  std::uint32_t& MasterUniqueId() { return masterUniqueId_; }

  // ---- Records ------------------------------------------------------------------------

  // Drops all user records and popup lists.
  void Clear();
  int GetRecordCount() const { return static_cast<int>(records_.size()); }
  // The record's stored bytes; empty when the index holds no record or it has no bytes.
  std::span<const std::uint8_t> GetRecordData(int recordIndex) const;
  bool HasRecord(int recordIndex) const {
    return recordIndex >= 0 && recordIndex < GetRecordCount();
  }
  // The records in database order.  Records change only through this object's operations,
  // which note every change (see BeginChangeStep).
  const std::vector<RecordEntry>& Records() const { return records_; }
  // Room for this many records, so that a large import does not grow the list step by step.
  void ReserveRecords(int count);
  // Appends a record as it is (bytes and attributes, which may be damaged), with a key of
  // its own; -1 when the database is full, else its index.
  int AppendRecordEntry(RecordEntry entry);
  // The list itself, for tests and fuzzers that damage or rearrange records in place;
  // nothing done through it is noted as a change.
  std::vector<RecordEntry>& RawRecords() { return records_; }
  void MarkRecordModified(int recordIndex);
  void MarkPopupListModified(int slot);

  // ---- Record identity ----------------------------------------------------------------
  // A window or editor that must find its record again after other changes keeps its key,
  // never its index: sorting, moving, adding and deleting shift indexes, never keys.

  // The key of the record at the index; 0 when there is no such record.
  std::uint32_t RecordKeyAt(int recordIndex) const;
  // The index of the record with the key, or -1 when it is gone (deleted, or never here).
  // hint, the index the caller saw last, is tried first.
  int IndexOfRecordKey(std::uint32_t key, int hint = -1) const;

  // ---- Change steps -------------------------------------------------------------------
  // Every change to the database (records, their order, fields, popup lists, settings)
  // notes itself; the changes a command makes are grouped into one named step (ChangeStep).
  // When the outermost step ends having changed anything, Revision() grows and the change
  // listeners are told, so that every window showing the database refreshes from it.  A
  // change noted outside any step is a step of its own.

  // guard: the access operations the command checked (ChangeStep).
  void BeginChangeStep(std::string name, ChangeHistory::Guard guard = ChangeHistory::kUnguarded);
  void EndChangeStep();
  void NoteChange();
  // A file beside this database that the open step changed on disk (another database that
  // no window shows, written before the command ends): it belongs to the step, so that
  // undoing the step can put the file back too.
  void NoteOutsideChange(OutsideFileChange change);
  bool InChangeStep() const { return stepDepth_ > 0; }
  // Where the open step stands now, for a command that may be cancelled; nothing when no
  // step is open or the database keeps no history (then its changes are not journaled and
  // cannot be taken back).
  std::optional<ChangePoint> MarkChangePoint() const;
  // Takes back every change made since point was marked in the same step: records, their
  // order, settings, popup lists, the unique-number counter (no number of what is taken
  // back was handed out) and the modified flag, as they were then.
  void RollBack(const ChangePoint& point);
  // The name of the step that is open, or of the last one.
  const std::string& ChangeStepName() const { return stepName_; }
  // How many steps changed the database since it was made.
  std::uint64_t Revision() const { return revision_; }
  // Listeners are called after a step that changed something; they must not assume which
  // window made it.  Returns the id RemoveChangeListener takes.
  int AddChangeListener(std::function<void()> listener) {
    return changeListeners_.Add(std::move(listener));
  }
  void RemoveChangeListener(int id) { changeListeners_.Remove(id); }
  // Listeners called whenever an outermost step ends, whether it changed anything or not
  // (what may be undone can change either way: a step was open meanwhile).
  int AddStepEndListener(std::function<void()> listener) {
    return stepEndListeners_.Add(std::move(listener));
  }
  void RemoveStepEndListener(int id) { stepEndListeners_.Remove(id); }

  // ---- Undo and redo ------------------------------------------------------------------
  // A database keeps no history until KeepHistory: from then on every step keeps what it
  // changed (old records by reference, the old order, the settings it changed), up to
  // about memoryLimit bytes for all steps together, dropping the oldest first.  The state
  // at that moment is where undoing stops; it counts as saved unless the database is
  // modified.  Undo and Redo restore a state exactly (records with their keys, order,
  // current record, filters, sort keys, fields, popup lists, header) and tell the change
  // listeners; the modified flag is clear exactly when the state is the one saved last.
  // Both do nothing (false) inside a step or when there is no step to take.  KeepHistory
  // on a database that keeps one only sets the bound.
  //
  // The unique-number counter is the exception: it never goes back below a number once
  // handed out (to a record, to an editor's new record, to a record in another file that
  // links to one here), whatever is undone or redone, so that no number is handed out
  // twice.  A step that sets it lower ends with it where it was.  The database counts as
  // modified while the counter is past the one saved.

  void KeepHistory(std::size_t memoryLimit);
  bool KeepsHistory() const { return history_.IsEnabled(); }
  void SetHistoryLimit(std::size_t memoryLimit) { history_.SetMemoryLimit(memoryLimit); }
  bool CanUndo() const { return history_.CanUndo() && stepDepth_ == 0; }
  bool CanRedo() const { return history_.CanRedo() && stepDepth_ == 0; }
  // The names of the steps Undo and Redo would take ("Delete Records"); empty when none.
  std::string UndoStepName() const { return history_.UndoName(); }
  std::string RedoStepName() const { return history_.RedoName(); }
  bool Undo();
  bool Redo();
  const ChangeHistory& History() const { return history_; }

  // ---- Field slots --------------------------------------------------------------------

  int GetFieldSlotSize(int slot) const;
  FieldType GetEffectiveType(int slot) const;
  int GetDecimalPlaces(int slot) const;
  bool HaveSameFieldTypes(const CorvellaPDB& other) const;
  bool HasLinkFields() const;
  bool IsExported(int slot) const;
  // Place of the slot in the field order, -1 when absent.
  int GetDisplayPosition(int slot) const;
  // Number of used slots before the slot in the field order.
  int GetColumnOfSlot(int slot) const;

  // Value lookups on stored records or edit buffers (bounded by the bytes given).
  static int GetValueOffset(int slot, std::span<const std::uint8_t> recordBytes);
  static int GetValueLength(std::span<const std::uint8_t> recordBytes, int slot);

  // ---- Edit buffers -------------------------------------------------------------------

  int GetEditBufferSize() const;
  // A new, empty edit buffer for this database's slots.
  EditBuffer NewEditBuffer() const;
  // A buffer filled from the record, or nothing when the index holds no record or the
  // record has no bytes.
  std::optional<EditBuffer> CreateEditBuffer(int recordIndex) const;
  bool LoadEditBuffer(int recordIndex, EditBuffer& buffer) const;
  void StoredToEditBuffer(std::span<const std::uint8_t> record, EditBuffer& buffer) const;
  void EditBufferToStored(const EditBuffer& buffer, std::vector<std::uint8_t>& out) const;
  int GetStoredSize(const EditBuffer& buffer) const;
  // Copies slot-size bytes (fewer when fewer are given; the rest zero) into the slot.
  void SetEditBufferValue(int slot, std::span<const std::uint8_t> value, EditBuffer& buffer) const;

  // Packs the buffer into the record at recordIndex, or appends a new record when
  // recordIndex is kNewRecord (recordIndex then becomes its index).  Sets the record's
  // dirty bit and the modified flag; with reposition moves the record to its sorted place
  // and updates recordIndex.  False when the database is full, the index holds no record
  // or the packed record would exceed kMaxStoredRecordSize.
  bool StoreRecord(int& recordIndex, const EditBuffer& buffer, bool reposition);
  // The same for a record already packed (StoredRecord bytes, which are copied), for
  // callers that write records without an edit buffer (the CSV import).  Also false for
  // no bytes.
  bool StoreRecordBytes(int& recordIndex, std::span<const std::uint8_t> stored, bool reposition);
  bool AddRecord(const EditBuffer& buffer);
  bool DeleteRecord(int recordIndex);
  // mode 0: records passing the filters, 1: records failing them, 2: all.  With
  // notifyLinks the linked records of each deleted record are deleted first through the
  // cascade set by SetLinkCascade.
  void DeleteRecords(int mode, bool notifyLinks);
  void SetLinkCascade(LinkedRecordCascade* cascade) { linkCascade_ = cascade; }

  // ---- Values as text -----------------------------------------------------------------

  // 1, or 0 when the record has no bytes or no value for the slot (Not Used, Image and
  // Heading slots always give 1).  maxChars -1 = unlimited.
  int GetFieldText(int recordIndex, int slot, std::string& out, int maxChars = -1,
                   bool showLinkNumber = false, bool linkedShowsText = true) const;
  // The same text for a value already found in a stored record (value lies inside
  // record), without looking it up again; whole, never cut.
  void FormatValue(int slot, std::span<const std::uint8_t> value,
                   std::span<const std::uint8_t> record, std::string& out,
                   bool showLinkNumber = false, bool linkedShowsText = true) const;
  // The text form of a Calculated value by its result format; "Error!" when missing.
  void FormatCalculatedValue(int slot, std::string& out,
                             std::span<const std::uint8_t> recordBytes) const;

  // ---- Popup lists --------------------------------------------------------------------

  std::string GetPopupItemText(int slot, int item) const;  // "No Value" past the list
  int GetPopupItemCount(int slot) const;
  void SetPopupItemText(const std::string& text, int slot, int item);
  void SetPopupItemCount(int slot, int count);
  void ClearPopupList(int slot);
  PopupList& Popups(int slot) { return popups_[slot]; }
  const PopupList& Popups(int slot) const { return popups_[slot]; }
  // Sorts a copy of a slot's items for showing: numerically for Integer and Float
  // slots, else byte-wise.
  void SortPopupTexts(std::vector<std::string>& texts, bool numeric) const;

  // ---- Preparing records --------------------------------------------------------------

  void AssignUniqueNumbers(EditBuffer& buffer);
  void PrepareEditBuffer(bool isNew, EditBuffer& buffer, const EditContext& edit,
                         bool applyPopupDefaults, int recordIndex);
  void ApplyModificationStamps(EditBuffer& buffer);

  // Slots whose value was set since the marks were last cleared (read by calculation).
  bool IsSlotChanged(int slot) const { return changedSlots_[slot]; }
  // Whether a slot marked changed is a sort key (the record changed may have to move).
  bool IsSortKeyChanged() const;
  void MarkSlotChanged(int slot) { changedSlots_[slot] = true; }
  void ClearChangedSlots() { changedSlots_.fill(false); }

  // ---- Between records and databases --------------------------------------------------

  // Copies one record into target as a new record with fresh unique numbers, when
  // mayAdd allows adding to target.  The field types must match (the caller checks).
  bool CopyRecordTo(int recordIndex, CorvellaPDB& target, const AddAccessCheck& mayAdd = {});
  // Index of the first record whose 4-byte value in the slot equals value (records
  // without the slot count as 0), or 0 when none does.
  int FindRecordByFieldValue(std::uint32_t value, int slot) const;
  // "A", the slot's 4-byte value, the record's 20-byte tag and the text of the slot's
  // show-value-from slot; empty when the slot has no value.
  std::string GetLinkInfo(int recordIndex, int slot) const;

  // ---- Record order -------------------------------------------------------------------
  // The records are kept in one list whose order is the shown and saved order; the three
  // sort keys are in the master record.  Records equal on all keys keep their relative
  // order.  A record without a value in a key's slot (or without bytes) sorts before
  // every record that has one, in both directions.

  // Orders the list by the sort keys (nothing when the primary key is none; otherwise
  // sets the modified flag) and rebuilds the visible-record list.
  void Sort();
  // Negative, 0 or positive: the order of two stored records on one slot.
  int CompareFieldValues(std::span<const std::uint8_t> recordA,
                         std::span<const std::uint8_t> recordB, int slot, bool forward) const;
  // The order of two records on all keys (0 when the primary key is none).
  int CompareRecords(int indexA, int indexB) const;
  // Moves the record in front of the first other record it sorts strictly before (to the
  // end when there is none), so that it goes after records equal to it; returns its new
  // index.  Keeps it in place when the primary key is none.  Does not rebuild the
  // visible-record list.
  int RepositionRecord(int recordIndex);
  // False for slots that cannot be a sort key (Not Used, Image, Link, Heading, and
  // Calculated slots that use the previous record, directly or through their operands);
  // with showMessage tells why.  255 ("No Field") is always allowed.
  bool CanSortByField(int slot, bool showMessage) const;
  bool IsSortField(int slot) const;
  // The position of the steps-th visible record after (or before) position, or -1.  A
  // negative position is before the first record; forward from it finds the first
  // visible record, backward finds nothing.  A position past the last record counts
  // from the end.
  int StepVisibleRecord(int position, int steps, bool backward) const;
  // The same over the records the view shows (IsRecordVisible: also its filter bar's
  // words), for stepping through them; calculation steps over the visible ones.
  int StepShownRecord(int position, int steps, bool backward) const;
  // The first record the view shows, or 0 when it shows none.
  int FirstVisibleRecord() const;
  // The record's place in the visible-record list, or -1.
  int FindVisiblePosition(int recordIndex) const;

  // ---- Filters, view and find ---------------------------------------------------------

  // Whether the record passes the restriction (when it has a slot) and the active filters
  // with their negation and AND/OR flags.  An index without a record never passes; with
  // no filter and no restriction every record passes, also one without bytes.
  bool RecordPassesFilters(int recordIndex, const LinkRestriction* restriction) const;
  // Whether the view the database currently serves shows the record: RecordPassesFilters
  // with the view's own restriction, and the words of its filter bar.
  bool IsRecordVisible(int recordIndex) const;
  // The records IsRecordVisible holds for, in record order (what exports and printouts of
  // the records in view take).
  std::vector<int> RecordsInView() const;
  // Whether the record meets filter 1 or 2 (negation not applied); false for another
  // filter number.
  bool EvaluateFilter(int filterNumber, std::span<const std::uint8_t> recordBytes) const;
  bool AnyFilterActive() const;

  // The visible-record list belongs to the view that shows the database; the view hands
  // it over here and must detach it (nullptr) before it goes away.  Without one,
  // RebuildVisibleList does nothing.
  void AttachVisibleList(VisibleRecordList* list) { visibleList_ = list; }
  VisibleRecordList* GetVisibleList() const { return visibleList_; }
  // Refills the attached list with the indexes of the records the view the database
  // serves shows (IsRecordVisible), in list order.
  void RebuildVisibleList();
  // Fills a view's own list with the records that pass the filters and the restriction,
  // without making it the attached one.
  void FillVisibleList(VisibleRecordList& list, const LinkRestriction* restriction) const;
  // Fills the list of the view in a slot with the records it shows: those passing the
  // filters with its restriction, and its words.
  void FillViewList(VisibleRecordList& list, int viewSlot) const;

  // The words of a view's filter bar (a stored text; empty: none).  Of the records that
  // pass the filters and its restriction the view shows only those whose shown fields'
  // text forms hold every word (WordFilter, ShownTextIndex).  Words are no change of the
  // database: nothing is noted, saved or undone.
  // The texts searched stay for the next words until ForgetViewWords.
  void SetViewWords(int viewSlot, std::string_view words);
  void ForgetViewWords(int viewSlot) { viewWords_.erase(viewSlot); }
  // The view's words as typed ("" when none).
  std::string ViewWords(int viewSlot) const;
  // Whether the view's words narrow what it shows.
  bool HasViewWords(int viewSlot) const;
  // Whether the record holds the view's words (true for a view without words).
  bool HoldsViewWords(int viewSlot, int recordIndex) const;
  // Keeps of a view's list (in list order) the records that hold its words; after words
  // that narrow those the list was made with, this gives what FillViewList gives.
  void NarrowViewList(VisibleRecordList& list, int viewSlot) const;

  // Which open view the database currently serves: its slot and its parent's slot (-1 for
  // a view not opened through a link).  The view's link restriction is then in force.
  void SetViewContext(int viewSlot, int parentSlot);
  int GetViewSlot() const { return viewSlot_; }
  int GetParentSlot() const { return parentSlot_; }
  // The restriction of the view in a slot (none when nothing is given).
  void SetLinkRestriction(int viewSlot, std::optional<LinkRestriction> restriction);
  const LinkRestriction* GetLinkRestriction(int viewSlot) const;
  // The restriction of the view the database currently serves, or nullptr.
  const LinkRestriction* ViewLinkRestriction() const { return GetLinkRestriction(viewSlot_); }

  // Searches the records from startRecord on that pass the filters with the restriction
  // for the master record's find text, in its find field or (255) all slots, the first
  // record from startSlot on.  On a match sets foundRecord and foundSlot (the slot's place
  // in the field order) and returns the record index; otherwise -1, with showMessage
  // after telling "Not Found in Database!".
  int Find(int startRecord, int startSlot, int& foundRecord, int& foundSlot,
           const LinkRestriction* restriction, bool showMessage) const;
  bool FieldMatchesText(std::span<const std::uint8_t> recordBytes, int slot,
                        const std::string& text, bool caseSensitive, bool beginsWith) const;
  // The current record kept in the master record (where Find Again goes on from); -1 when
  // it names no record.  Setting an index outside 0..kMaxRecords-1 does nothing.  It
  // follows its record when sorting, repositioning or deleting moves it.
  int CurrentRecord() const;
  void SetCurrentRecord(int recordIndex);

  // ---- Calculated slots ---------------------------------------------------------------

  // Computes one Calculated slot of the buffer in place from its operands (constants,
  // slots of the buffer, or slots of the previous visible record of recordIndex) and marks
  // the slot changed when its text changes.  0, or -1 without a buffer.
  int CalculateField(int slot, EditBuffer& buffer, int recordIndex);
  // Every Calculated slot of the buffer, in display order.
  void RecalculateBuffer(EditBuffer& buffer, int recordIndex);
  // Recalculates and stores one record.  0, or -1 when it cannot be read or stored.
  int RecalculateRecord(int recordIndex, bool reposition);
  // Recalculates every record from startRecord (only the visible ones while a filter or
  // restriction is in force), resorting when a sort key is Calculated; shows progress.
  // Clears the recalculation-pending mark and sets the modified flag.  0, or -1 when a
  // record failed (the pass ends there), or 1 when the person cancelled it (then, with a
  // history, every record and setting is as it was before).
  int Recalculate(int startRecord);
  // Recomputes, in every (visible) record, the Calculated slots that use the previous
  // record.
  void RecalculatePreviousRecordFields();
  // Called after a record moved from position from to position to (equal for a change in
  // place; (0, 1) after changes that may touch everything): recalculates from the lower
  // position when results that use the previous record may have changed.
  void RequestRecalculation(int from, int to);
  // Sort, recalculation of everything and the resort-pending flag cleared.
  void SortAndRecalculate();
  bool ReferencesPreviousRecord(int slot) const;
  bool HasCalculatedFields() const;
  // True when a Calculated slot uses the slot as an operand.
  bool HasDependentCalculations(int slot) const;
  void MarkFieldChanged(int slot) {
    if (slot >= 0 && slot < kFieldSlots) changedSlots_[slot] = true;
  }
  void ClearFieldChanged(int slot) {
    if (slot >= 0 && slot < kFieldSlots) changedSlots_[slot] = false;
  }

 private:
  // Today as a DayNumber and now as TimeValue bytes, from the context's clock.
  DayNumber Today() const;
  std::uint32_t CurrentTimeBytes() const;  // seconds, minutes, hours, 0 (little-endian)
  std::uint32_t NextUniqueNumber();
  void ShowReadError(const TextPattern& text) const;
  // The modified flag without noting a change (undo and redo set it from the history).
  void SetModifiedFlag(bool modified);
  // Whether a record change made now is journaled for undo.
  bool Journaling() const { return history_.IsRecording(); }
  DatabaseSettings CopySettings() const;
  LiveSettings Live() {
    return LiveSettings{header_, master_, masterAttributes_, masterUniqueId_, popups_};
  }
  // The counter as the highest it has been, which it never goes below again.
  void KeepCounterHigh();
  // Whether the state now differs from the one on disk (the history and the counter).
  bool DiffersFromSaved() const;
  // Undo (back) or Redo, then the flag and the listeners.
  bool StepThroughHistory(bool back);
  bool LoadParsed(std::span<const std::uint8_t> bytes, const std::shared_ptr<const void>& owner);
  // Puts the records in the order of the sort keys, noting it as a change when a record
  // moved; false when there are no sort keys.
  bool ReorderBySortKeys();
  // Moves one record to another index (those between shift by one); the current record
  // follows its record.
  void MoveRecord(int from, int to);
  // The value of an operand slot as a number, from the buffer or from a stored record.
  double OperandFromBuffer(int slot, const EditBuffer& buffer) const;
  double OperandFromRecord(int slot, std::span<const std::uint8_t> record) const;
  bool SortKeyIsCalculated() const;
  bool AnyPreviousRecordReference() const;
  // Whether a Calculated slot uses another record, directly or through its operands.
  bool UsesOtherRecords(int slot, std::array<bool, kFieldSlots>& visited) const;
  // Whether a Calculated slot's result may change because a changed slot's value in the
  // previous record changed (directly or through its Calculated operands).
  bool DependsOnChangedPrevious(int slot, std::array<bool, kFieldSlots>& visited) const;

  EngineContext context_;
  PdbHeader header_;
  MasterRecord master_;
  std::uint8_t masterAttributes_ = 0;
  std::uint32_t masterUniqueId_ = 0;
  std::array<PopupList, kFieldSlots> popups_{};
  std::vector<RecordEntry> records_;
  RecordArena recordArena_;                  // the bytes of records_
  std::vector<std::uint8_t> storedScratch_;  // reused by StoreRecord
  std::string fileName_;
  TextPattern saveFailure_;
  bool modified_ = false;
  std::function<void()> modifiedListener_;
  ChangeListeners changeListeners_;
  ChangeListeners stepEndListeners_;
  int stepDepth_ = 0;
  bool stepChanged_ = false;
  std::uint64_t changesNoted_ = 0;  // how often NoteChange was called
  std::string stepName_;
  std::uint64_t revision_ = 0;
  ChangeHistory history_;
  std::uint32_t highestCounter_ = 0;  // the highest the unique-number counter has been
  std::uint32_t savedCounter_ = 0;    // the counter the file holds (with a history)
  std::uint32_t lastRecordKey_ = 0;
  std::uint32_t NewRecordKey() { return ++lastRecordKey_; }
  bool loaded_ = false;
  int unreadRecords_ = 0;
  int leftOutRecords_ = 0;
  std::array<bool, kFieldSlots> changedSlots_{};
  LinkedRecordCascade* linkCascade_ = nullptr;
  VisibleRecordList* visibleList_ = nullptr;  // owned by the view
  int viewSlot_ = -1;
  int parentSlot_ = -1;
  std::map<int, LinkRestriction> linkRestrictions_;  // by view slot
  // The words of each view's filter bar, with the texts searched for them.
  struct ViewWordSearch {
    std::string typed;
    WordFilter filter;
    ShownTextIndex texts;
  };
  mutable std::map<int, ViewWordSearch> viewWords_;  // by view slot
  ViewWordSearch* WordSearchOf(int viewSlot) const;
  // nullptr when the view has no words now.
  ViewWordSearch* ActiveWordSearch(int viewSlot) const;
};

}  // namespace corvella
