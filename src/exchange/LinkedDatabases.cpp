/*
 * Follows link fields between two databases, checks the rights needed and hands out the database
 * found, open and ready to use. WalkLinkedRecords joins the steps: it opens the child through
 * OpenLinkedDatabase, calls a visitor for the matching records and ends with CloseLinkedDatabase,
 * and DeleteLinkedRecords recurses through it. Across these calls visited_ keeps loaded objects,
 * granted rights and failures, path_ stops cycles, and savedFiles_ and heldSteps_ gather what
 * undoing needs. Code that opens a database directly must hand it to CloseLinkedDatabase;
 * TakeSavedFiles and ReportKeptLinkedRecords belong after the deletes.
 */
#include "exchange/LinkedDatabases.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/ByteOrder.h"
#include "engine/RecordFraming.h"
#include "engine/SameFile.h"
#include "engine/TextPattern.h"
#include "engine/TranslatableText.h"
#include "exchange/AuthorizedOpen.h"
#include "exchange/DatabaseSecurity.h"
#include "exchange/LinkedDatabaseFile.h"
#include "exchange/OpenDatabases.h"
#include "exchange/SavedAtOnce.h"

namespace corvella {

namespace {

constexpr std::size_t kLinkInfoTextStart = 1 + kLinkedPrefixSize;  // "A", number, tag

// Tested before a slot picks a field or goes into a restriction, since the slot a field names in
// the other database may be out of range.
bool IsSlot(int slot) {
  return slot >= 0 && slot < kFieldSlots;
}

std::optional<std::uint32_t> StoredNumber(const CorvellaPDB& database, int record, int slot) {
  return GetStoredNumber(database.GetRecordData(record), slot);
}

// A restriction without a slot matches no record here, so a parent without a link value can't
// cause unrelated records to be visited or deleted.
bool BelongsTo(const CorvellaPDB& database, int record, const LinkRestriction& restriction) {
  if (!restriction.HasSlot()) return false;
  auto number = StoredNumber(database, record, restriction.slot);
  return number && *number == restriction.linkValue;
}

// Both filters off for the length of a walk; the settings come back on destruction.
class FiltersOff {
 public:
  // Clears just the active marks; the filters' other settings stay as they are, so putting the
  // marks back restores them fully.
  explicit FiltersOff(CorvellaPDB& database) : database_(database) {
    for (std::size_t f = 0; f < active_.size(); ++f) {
      active_[f] = database.Master().filters[f].active;
      database.Master().filters[f].active = 0;
    }
  }
  ~FiltersOff() {
    for (std::size_t f = 0; f < active_.size(); ++f) {
      database_.Master().filters[f].active = active_[f];
    }
  }
  FiltersOff(const FiltersOff&) = delete;
  FiltersOff& operator=(const FiltersOff&) = delete;

 private:
  CorvellaPDB& database_;
  std::array<std::uint16_t, 2> active_{};
};

// Marks a database as entered for the length of a scope.
class PathEntry {
 public:
  // The path holds plain pointers, so an entry must end before its database is freed. Entries must
  // also end in reverse order, because the destructor removes whichever is last.
  PathEntry(std::vector<const CorvellaPDB*>& path, const CorvellaPDB& database) : path_(path) {
    path_.push_back(&database);
  }
  ~PathEntry() { path_.pop_back(); }
  PathEntry(const PathEntry&) = delete;
  PathEntry& operator=(const PathEntry&) = delete;

 private:
  std::vector<const CorvellaPDB*>& path_;
};

}  // namespace

LinkedDatabases::LinkedDatabases(LinkedDatabaseServices services)
    : services_(std::move(services)) {}

// A check supplied by the program replaces the DatabaseSecurity one entirely. Callers here accept
// only the result 1, so view only (2) counts as a refusal.
int LinkedDatabases::CheckAccess(const CorvellaPDB& database, AccessAction action,
                                 bool showMessage) const {
  if (services_.checkAccess) return services_.checkAccess(database, action, showMessage);
  return DatabaseSecurity::CheckAccess(database, action, showMessage);
}

// The object is compared first, which also recognises a database that has no file yet; the file
// comparison catches a second object loaded from the same file.
bool LinkedDatabases::IsOnPath(const CorvellaPDB& database) const {
  return std::find(path_.begin(), path_.end(), &database) != path_.end() ||
         IsOnPath(database.GetFileName());
}

bool LinkedDatabases::IsOnPath(const std::string& file) const {
  if (file.empty()) return false;
  return std::any_of(path_.begin(), path_.end(), [&](const CorvellaPDB* entered) {
    return SameFile::Equal(entered->GetFileName(), file);
  });
}

// The returned reference points into a vector, so it holds only until a later call adds an entry.
// The name is stored when the entry is made and is not updated afterwards.
LinkedDatabases::Visited& LinkedDatabases::VisitedEntry(const std::string& key,
                                                        const std::string& name) {
  for (Visited& visited : visited_) {
    if (SameFile::Equal(visited.key, key)) return visited;
  }
  Visited& added = visited_.emplace_back();
  added.key = key;
  added.name = name;
  return added;
}

// Finds only objects loaded for the command. A database used through a window has no object stored
// in its entry, so the result for it is normally null.
LinkedDatabases::Visited* LinkedDatabases::VisitedFor(const CorvellaPDB& database) {
  for (Visited& visited : visited_) {
    if (visited.database.get() == &database) return &visited;
  }
  return nullptr;
}

// Rights gather in visited.allowed, one bit per action, so a right granted for the first record is
// not asked again for the next. On a refusal the bits already set remain; OpenLinkedDatabase then
// marks the entry unusable.
bool LinkedDatabases::MayUse(Visited& visited, const CorvellaPDB& database, AccessAction action,
                             bool openChecked) {
  auto asksPassword = [&database](AccessAction needed) {
    return AccessLevelOf(database.Master().accessLevels, needed) == AccessLevel::PasswordRequired;
  };
  // Loading the file already made the open check. If that right needs a password, the password
  // must have been given for the load to succeed.
  if (openChecked) {
    visited.allowed |= ChangeHistory::GuardOf(AccessAction::OpenDatabase);
    visited.passwordGiven = visited.passwordGiven || asksPassword(AccessAction::OpenDatabase);
  }
  // Changing another database's records needs the right to open it as well.  Its password,
  // once given, holds for every right of the command that asks for it.
  for (AccessAction needed : {AccessAction::OpenDatabase, action}) {
    const ChangeHistory::Guard bit = ChangeHistory::GuardOf(needed);
    // Example: a file was loaded with its password and DeleteRecords also needs one, so no second
    // question is asked. If deleting is governed by another level, CheckAccess still decides. When
    // action is OpenDatabase itself, the second round finds its bit set and passes.
    if ((visited.allowed & bit) == 0 && !(visited.passwordGiven && asksPassword(needed))) {
      if (CheckAccess(database, needed, true) != 1) return false;
      visited.passwordGiven = visited.passwordGiven || asksPassword(needed);
    }
    visited.allowed |= bit;
  }
  return true;
}

// The order matters: the entry is found first so that an earlier failure ends the call silently,
// then a missing file is reported, the restriction is built from the parent record, and the child
// is loaded and its rights checked last.
std::optional<LinkedDatabase> LinkedDatabases::OpenLinkedDatabase(CorvellaPDB& parent, int linkSlot,
                                                                  int recordIndex,
                                                                  AccessAction action) {
  if (!IsSlot(linkSlot) || parent.GetRecordData(recordIndex).empty()) return std::nullopt;
  const FieldDefinition& field = parent.Field(linkSlot);
  if (field.type != FieldType::Link) return std::nullopt;
  UserPrompts& prompts = parent.Context().Prompts();

  const std::string name = field.OtherDatabaseName();
  // A missing file has no path to serve as a key, so folder, line break and name stand in for it.
  // Two Link fields naming the same absent database in one folder thus share one entry and one
  // message.
  auto file = FindLinkedDatabaseFile(name, parent.GetFileName());
  // A database missing from a folder is missing for every record of the command.
  Visited& visited = VisitedEntry(
      file ? *file : std::filesystem::path(parent.GetFileName()).parent_path().native() + '\n' + name,
      name);
  // Kept for ReportKeptLinkedRecords, which has no database at hand to take prompts from.
  visited.prompts = &prompts;
  if (visited.unusable) {
    // Counts only the deletes after the first failure, whose message was already shown. Deleting
    // three parent records whose child file is missing gives one message and then skipped == 2.
    if (action == AccessAction::DeleteRecords) ++visited.skipped;
    return std::nullopt;
  }
  if (!file) {
    prompts.ShowMessage(kNotPresentMessage, CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
    visited.unusable = true;
    return std::nullopt;
  }

  LinkedDatabase linked;
  linked.linkingRecord = recordIndex;
  linked.action = action;
  // A parent record without a link value has no children; and without a valid child
  // slot the restriction would let every record of the child through.
  auto number = StoredNumber(parent, recordIndex, linkSlot);
  if (number && IsSlot(field.otherField)) {
    linked.restriction.slot = field.otherField;
    linked.restriction.linkValue = *number;
  }
  auto record = parent.GetRecordData(recordIndex);
  // The tag lies in bytes 1 to kRecordTagSize, so the record must be longer than kRecordTagSize
  // for the copy to stay inside it. With a zero first byte the restriction's tag is left as it was
  // initialised.
  if (record[0] != 0 && record.size() > kRecordTagSize) {
    std::copy_n(record.begin() + 1, kRecordTagSize, linked.restriction.tag.begin());
  }
  std::string info = parent.GetLinkInfo(recordIndex, linkSlot);
  if (info.size() > kLinkInfoTextStart)
    linked.restriction.parentText = info.substr(kLinkInfoTextStart);

  // A database a window shows is worked on in place; another one is opened with the open
  // check, which then need not be made again, and stays loaded for the command.
  bool openChecked = false;
  // The shown object comes first, so that edits not yet saved in a window are seen and no second
  // object works on the same file.
  if (services_.shown) linked.database = services_.shown->Find(*file);
  if (!linked.database) linked.database = visited.database;
  if (!linked.database) {
    AuthorizedOpen opened = AuthorizedOpen::Open(*file, "", parent.Context());
    if (opened.outcome == OpenOutcome::Cancelled) {
      prompts.ShowMessage(DatabaseSecurity::kNoAccessMessage, DatabaseSecurity::kDeniedTitle,
                          MessageIcon::Warning);
    } else if (!opened.database) {
      prompts.ShowMessage(kCannotOpenMessage, CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
    }
    // Covers both a cancelled and a failed opening. Marking the entry keeps the next record of the
    // command from asking or reporting again.
    if (!opened.database) {
      visited.unusable = true;
      return std::nullopt;
    }
    linked.database = std::move(opened.database);
    // This second owner keeps the object loaded after CloseLinkedDatabase drops the caller's
    // handle.
    visited.database = linked.database;
    openChecked = true;
  }
  if (!MayUse(visited, *linked.database, action, openChecked)) {
    visited.unusable = true;
    visited.database.reset();  // a loaded object is freed unsaved; a shown one stays
    return std::nullopt;
  }
  return linked;
}

// Goes from child to parent and uses no Visited entry, so nothing is remembered between calls: a
// file that no window shows is loaded afresh for each one.
std::optional<LinkedDatabase> LinkedDatabases::OpenLinkingDatabase(CorvellaPDB& child,
                                                                   int linkedSlot,
                                                                   std::uint32_t linkNumber,
                                                                   AccessAction action) {
  if (!IsSlot(linkedSlot)) return std::nullopt;
  const FieldDefinition& field = child.Field(linkedSlot);
  if (field.type != FieldType::Linked) return std::nullopt;
  auto file = FindLinkedDatabaseFile(field.OtherDatabaseName(), child.GetFileName());
  if (!file) return std::nullopt;

  LinkedDatabase linked;
  linked.action = action;
  // Without a valid slot the database is still handed out, but with no slot in the restriction;
  // GetLinkedShownValue tests for that.
  if (IsSlot(field.otherField)) {
    linked.restriction.slot = field.otherField;
    linked.restriction.linkValue = linkNumber;
  }
  // Opening reports its own failures; this operation is silent, so it opens quietly (a
  // database that asks for a password is not looked into).
  if (services_.shown) linked.database = services_.shown->Find(*file);
  if (!linked.database) {
    EngineContext quiet = child.Context();
    quiet.prompts = &SilentPrompts::Instance();
    std::shared_ptr<CorvellaPDB> opened = AuthorizedOpen::Open(*file, "", quiet).database;
    if (!opened) return std::nullopt;
    // The silent prompts serve only for opening; later messages, such as a failed save, must reach
    // the user again.
    opened->SetContext(child.Context());
    linked.database = std::move(opened);
  }
  if (CheckAccess(*linked.database, action, false) != 1) return std::nullopt;
  return linked;
}

// Looks up the parent record whose Link field holds linkNumber and cuts the shown text out of its
// link info. Each failure gives an empty string, and once the parent is open it is closed on every
// way out.
std::string LinkedDatabases::GetLinkedShownValue(CorvellaPDB& child, int linkedSlot,
                                                 std::uint32_t linkNumber) {
  auto parent = OpenLinkingDatabase(child, linkedSlot, linkNumber, AccessAction::OpenDatabase);
  if (!parent) return {};
  std::string shown;
  const int linkSlot = parent->restriction.slot;
  if (IsSlot(linkSlot)) {
    CorvellaPDB& database = *parent->database;
    // The lookup answers 0 both for "record 0" and for "none": check the record found.
    const int record = database.FindRecordByFieldValue(linkNumber, linkSlot);
    if (BelongsTo(database, record, parent->restriction)) {
      std::string info = database.GetLinkInfo(record, linkSlot);
      // The text must begin after the letter, number and tag; info that ends there carries no text
      // to show.
      if (info.size() > kLinkInfoTextStart && info[0] == 'A')
        shown = info.substr(kLinkInfoTextStart);
    }
  }
  CloseLinkedDatabase(*parent);
  return shown;
}

// Taking the handle out of linked makes a second call with the same object do nothing. The local
// owner also keeps the database alive while a failed save is reported, even after its Visited
// entry lets go of it.
void LinkedDatabases::CloseLinkedDatabase(LinkedDatabase& linked) {
  std::shared_ptr<CorvellaPDB> database = std::move(linked.database);
  linked.database.reset();
  if (!database) return;
  // Changes to a shown database stay unsaved in its window.
  if (services_.shown && services_.shown->IsShown(database.get())) {
    services_.shown->Refresh(*database);
    return;
  }
  if (!database->IsModified()) return;
  // A file saved again in one operation (once per parent record of a cascade) keeps what it
  // held first and what it holds last, never one image per save.
  const std::string& path = database->GetFileName();
  auto saved = std::find_if(savedFiles_.begin(), savedFiles_.end(),
                            [&path](const OutsideFileChange& file) {
                              return SameFile::Equal(file.path, path);
                            });
  std::optional<SavedAtOnce> file;
  // Must be set up before SaveToFile overwrites the file, as it has to note what the file held
  // before the save.
  if (saved == savedFiles_.end()) file.emplace(path, ChangeHistory::GuardOf(linked.action));
  if (!database->SaveToFile()) {
    // Nothing more is changed in a file that cannot be written: what could not be saved is
    // said once.
    if (Visited* visited = VisitedFor(*database)) {
      visited->unusable = true;
      visited->database.reset();
    }
    // The records changed by the operation would be lost without a word otherwise.
    database->Context().Prompts().ShowMessage(
        TextPattern::Paragraphs(
            {TextPattern::Fill(CORVELLA_TEXT("Core", "Unable to save the Linked Database %1"),
                               {TextPattern::Path(database->GetFileName())}),
             database->SaveFailure()}),
        CORVELLA_TEXT("Core", "ERROR"), MessageIcon::Error);
    return;
  }
  if (file) {
    if (std::optional<OutsideFileChange> change = file->Written()) {
      savedFiles_.push_back(std::move(*change));
    }
  } else if (!SavedAtOnce::ReadAfter(*saved)) {
    savedFiles_.erase(saved);  // what it holds now is not known: it cannot be put back
  }
  if (services_.installer) services_.installer->InstallAfterSave(database->GetFileName());
}

// Emptying the list starts a new account: a file saved again after this call gets a fresh entry,
// whose "before" is what it holds by then.
std::vector<OutsideFileChange> LinkedDatabases::TakeSavedFiles() {
  std::vector<OutsideFileChange> taken = std::move(savedFiles_);
  savedFiles_.clear();
  return taken;
}

// The result tells whether the child was entered, not whether it had records: a parent record
// without children still gives true.
bool LinkedDatabases::WalkLinkedRecords(CorvellaPDB& parent, int linkSlot, int recordIndex,
                                        AccessAction action, bool backward,
                                        const ChildVisitor& visit) {
  // The parent counts as entered even when the walk starts here.
  std::optional<PathEntry> parentEntry;
  // This must come before the path test on the child's file: a database linked to itself is then
  // found there and not entered. The entry is optional so that nested walks, whose parent is
  // already listed, don't add it twice.
  if (!IsOnPath(parent)) parentEntry.emplace(path_, parent);

  if (!IsSlot(linkSlot) || parent.Field(linkSlot).type != FieldType::Link) return false;
  // Checked before opening, so that a database already being walked is not asked for its
  // password again or loaded a second time.
  auto file =
      FindLinkedDatabaseFile(parent.Field(linkSlot).OtherDatabaseName(), parent.GetFileName());
  if (file && IsOnPath(*file)) return false;

  auto linked = OpenLinkedDatabase(parent, linkSlot, recordIndex, action);
  if (!linked) return false;
  CorvellaPDB& child = *linked->database;
  // Tested again on the opened object, which can be recognised by address as well as by file. The
  // database was handed out by now, so it has to be closed.
  if (IsOnPath(child)) {
    CloseLinkedDatabase(*linked);
    return false;
  }
  // The step has to be open before the first record is deleted.
  HoldStep(linked->database, action);
  {
    PathEntry childEntry(path_, child);
    // Filters return to their settings when this block ends, before CloseLinkedDatabase saves the
    // file or refreshes the windows.
    FiltersOff filtersOff(child);
    if (backward) {
      // Going backward, deleting record r leaves the indexes still to come, all below r,
      // unchanged. The bound is tested again in case a visit removed more than one record.
      for (int r = child.GetRecordCount() - 1; r >= 0; --r) {
        if (r < child.GetRecordCount() && BelongsTo(child, r, linked->restriction)) visit(child, r);
      }
    } else {
      for (int r = 0; r < child.GetRecordCount(); ++r) {
        if (BelongsTo(child, r, linked->restriction)) visit(child, r);
      }
    }
  }
  CloseLinkedDatabase(*linked);
  return true;
}

void LinkedDatabases::HoldStep(const std::shared_ptr<CorvellaPDB>& database,
                               AccessAction action) {
  // A child loaded from its file needs no held step, since its changes are noted through
  // savedFiles_.
  if (action != AccessAction::DeleteRecords || !services_.shown ||
      !services_.shown->IsShown(database.get())) {
    return;
  }
  // A cascade reaches the same child once per parent record; the step opened on the first visit
  // serves them all.
  for (const HeldStep& held : heldSteps_) {
    if (held.database == database) return;
  }
  heldSteps_.push_back(
      {database, std::make_unique<ChangeStep>(*database, CORVELLA_TEXT("Core", "Delete Records"),
                                              AccessAction::DeleteRecords)});
}

// Leaves the parent record itself to the caller. With A linked to B and B to C, deleting for a
// record of A walks B, and for each matching record of B first walks C.
void LinkedDatabases::DeleteLinkedRecords(CorvellaPDB& parent, int recordIndex) {
  std::optional<PathEntry> parentEntry;
  if (!IsOnPath(parent)) parentEntry.emplace(path_, parent);
  for (std::uint8_t slot : parent.Master().fieldOrder) {
    if (!IsSlot(slot) || parent.Field(slot).type != FieldType::Link) continue;
    WalkLinkedRecords(parent, slot, recordIndex, AccessAction::DeleteRecords, true,
                      [this](CorvellaPDB& child, int childRecord) {
                        // The nested walk reads the link number from childRecord, so it must run
                        // while that record still exists. The child is on the path, so nested
                        // walks can't enter it and childRecord stays a valid index.
                        if (child.HasLinkFields()) DeleteLinkedRecords(child, childRecord);
                        child.DeleteRecord(childRecord);
                      });
  }
}

void LinkedDatabases::ReportKeptLinkedRecords() {
  for (Visited& visited : visited_) {
    if (visited.skipped == 0) continue;
    const TextPattern name = TextPattern::Stored(visited.name);
    visited.prompts->ShowMessage(
        visited.skipped == 1
            ? TextPattern::Fill(CORVELLA_TEXT("Core", "The linked records in %1 were not "
                                                      "deleted for 1 more record either."),
                                {name})
            : TextPattern::Fill(CORVELLA_TEXT("Core", "The linked records in %1 were not "
                                                      "deleted for %2 more records either."),
                                {name, TextPattern::Number(visited.skipped)}),
        CORVELLA_TEXT("Core", "INFO"), MessageIcon::Information);
    // Cleared so that a later call reports only what was left out since this one.
    visited.skipped = 0;
  }
}

bool LinkedDatabases::AskDeleteLinkedRecords(CorvellaPDB& database) {
  if (!database.HasLinkFields()) return false;
  // Any answer other than Yes keeps the linked records.
  return database.Context().Prompts().AskQuestion(
             kDeleteLinkedQuestion, CORVELLA_TEXT("Core", "QUESTION"), QuestionButtons::YesNo,
             MessageIcon::Question) == Answer::Yes;
}

}  // namespace corvella
