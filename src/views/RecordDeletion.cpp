/*
 * Deletes one record of a list's database after checking the access right and asking the user.
 * Linked records go first if the user agrees, then the record itself, and the list is rebuilt at
 * the end. The key identifies the record throughout, since its index can change along the way.
 */
#include "views/RecordDeletion.h"

#include <algorithm>

#include "engine/ChangeStep.h"
#include "engine/CorvellaPDB.h"
#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"
#include "exchange/DatabaseSecurity.h"
#include "exchange/LinkedDatabases.h"
#include "views/ListViewHost.h"
#include "views/TDBListView.h"

namespace corvella {

RecordDeletion::Outcome RecordDeletion::DeleteOne(TDBListView& owner, std::uint32_t key, int index,
                                                  UserPrompts& prompts) {
  if (!owner.Database) return Outcome::NotDeleted;
  CorvellaPDB& database = *owner.Database;
  if (DatabaseSecurity::CheckAccess(database, AccessAction::DeleteRecords, true) !=
      DatabaseSecurity::kAllowed) {
    return Outcome::NotDeleted;
  }
  if (prompts.AskQuestion(CORVELLA_TEXT("Core", "Are you sure you want to delete this record?"),
                          CORVELLA_TEXT("Core", "QUESTION"), QuestionButtons::YesNo,
                          MessageIcon::Question) != Answer::Yes) {
    return Outcome::NotDeleted;
  }
  ListViewHost* host = owner.Host();
  // Opened only after the user's Yes, and alive until the return so that the linked deletions and
  // the record's own fall within it.
  ChangeStep step(database, CORVELLA_TEXT("Core", "Delete Record"), AccessAction::DeleteRecords);
  // Committing the editors of other windows on the same database may move the record; its
  // key finds it again.
  if (host) host->CommitEditorsOf(database.GetFileName(), &owner);
  // Negative when the record is gone by now; the linked records are then left alone.
  index = database.IndexOfRecordKey(key, index);
  if (index >= 0 && database.HasLinkFields() && LinkedDatabases::AskDeleteLinkedRecords(database)) {
    LinkedDatabases linked(host ? host->LinkedServices() : LinkedDatabaseServices{});
    linked.DeleteLinkedRecords(database, index);
    // Linked databases no window shows were written at once: undoing the delete puts them
    // back too.
    for (OutsideFileChange& file : linked.TakeSavedFiles()) {
      database.NoteOutsideChange(std::move(file));
    }
    linked.ReportKeptLinkedRecords();
  }
  owner.AttachToDatabase();
  // Looked up afresh, because the steps since the last lookup may have moved or removed the
  // record.
  const int record = database.IndexOfRecordKey(key, index);
  Outcome outcome = Outcome::Gone;
  if (record >= 0) {
    database.DeleteRecord(record);
    // Starts one record earlier but not below the first: deleting record 5 passes 4 and 5,
    // deleting record 0 passes 0 and 0.
    database.RequestRecalculation(std::max(record - 1, 0), record);
    outcome = Outcome::Deleted;
  }
  owner.RebuildVisibleList();
  return outcome;
}

}  // namespace corvella
