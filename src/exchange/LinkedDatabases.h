#pragma once
// Operations across the two databases of a link.  A Link field of a parent database gives
// each parent record a link number; a Linked field of a child database holds, per child
// record, its parent's link number.  These operations find the other database beside the
// one holding the field, open it (sharing a database shown in a window, else loading the
// file for the length of one operation), read shown values, walk and delete child records.
//
// Walks never enter a database that is already on the current walk's path, so databases
// that link to each other in a cycle (A -> B -> A, or a database linked to itself) are
// handled once and the recursion ends.
//
// One object serves one command.  It asks each linked database's rights once for the
// command, however many records the command follows into it: an answer holds for the rest
// of the command, and a database that is missing, cannot be read or refuses is said once
// and then left alone.  A file it loads stays loaded until the command ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AccessLevels.h"
#include "engine/ChangeStep.h"
#include "engine/CorvellaPDB.h"
#include "engine/LinkRestriction.h"
#include "engine/TranslatableText.h"

namespace corvella {

class OpenDatabases;

// Installs a linked database that was saved after an operation changed it, for the
// handheld user of its folder when the program's auto-install preference asks for that
// and the folder is not one a conduit synchronises.  Implemented by the program.
class LinkedSaveInstaller {
 public:
  virtual ~LinkedSaveInstaller() = default;
  virtual void InstallAfterSave(const std::string& path) = 0;
};

// 1 allowed, 2 view only, 0 refused; shows its own message when showMessage is set.
using AccessCheck =
    std::function<int(const CorvellaPDB& database, AccessAction action, bool showMessage)>;

// What the operations need from the program around them.  Every member may stay empty:
// no shown databases, DatabaseSecurity's checks (through the database's prompts), no
// install after saving.
struct LinkedDatabaseServices {
  OpenDatabases* shown = nullptr;
  AccessCheck checkAccess;
  LinkedSaveInstaller* installer = nullptr;
};

// The other database of a link, opened for one operation.  Hand it back to
// CloseLinkedDatabase when done.
struct LinkedDatabase {
  std::shared_ptr<CorvellaPDB> database;
  // The records of `database` that belong to the record the link was followed from.
  LinkRestriction restriction;
  int linkingRecord = -1;  // that record's index in the database it belongs to, or -1
  AccessAction action = AccessAction::OpenDatabase;  // what it was opened for
};

class LinkedDatabases final : public LinkedRecordCascade {
 public:
  static constexpr const char* kNotPresentMessage =
      CORVELLA_TEXT("Core", "Linked Database is not present in this user's folder!");
  static constexpr const char* kCannotOpenMessage =
      CORVELLA_TEXT("Core", "Unable to open Linked Database in this user's folder!");
  static constexpr const char* kDeleteLinkedQuestion =
      CORVELLA_TEXT("Core", "Would you like to delete the linked records also? (Y/N)");

  explicit LinkedDatabases(LinkedDatabaseServices services = {});

  // The child database of the Link field linkSlot of parent, with the restriction to the
  // children of record recordIndex, after checking `action` on the child (with its
  // message).  Nothing when the record cannot be read, the slot is not a Link field, the
  // child cannot be found or loaded (each reported) or access is refused.
  std::optional<LinkedDatabase> OpenLinkedDatabase(CorvellaPDB& parent, int linkSlot,
                                                   int recordIndex, AccessAction action);
  // The parent database named by the Linked field linkedSlot of child, with the
  // restriction {linkNumber, the parent's Link slot}.  Silent: nothing on any failure.
  std::optional<LinkedDatabase> OpenLinkingDatabase(CorvellaPDB& child, int linkedSlot,
                                                    std::uint32_t linkNumber, AccessAction action);
  // The text the parent record with this link number shows in the child's Linked field;
  // empty when the parent database or record is not found.
  std::string GetLinkedShownValue(CorvellaPDB& child, int linkedSlot, std::uint32_t linkNumber);
  // Ends the use of an opened database: a shown one has its windows refreshed; another one
  // is saved when it was changed (and then installed through the installer), and freed
  // unless it stays loaded for the rest of the command.
  void CloseLinkedDatabase(LinkedDatabase& linked);
  // The files saved so far by CloseLinkedDatabase, each with what it held before and after
  // (SavedAtOnce), handed over once: the command notes them in its own step, so that undoing
  // it can put them back.
  std::vector<OutsideFileChange> TakeSavedFiles();

  // Visits the child records of one parent record through one Link field: opens the child
  // for `action`, switches both of its filters off, calls visit for each record of the
  // parent (last to first when backward), restores the filters and closes the child.
  // visit may delete the record it is given and may start nested walks from the child.
  // False when the child could not be opened or is already on the walk's path.
  using ChildVisitor = std::function<void(CorvellaPDB& child, int childRecord)>;
  bool WalkLinkedRecords(CorvellaPDB& parent, int linkSlot, int recordIndex, AccessAction action,
                         bool backward, const ChildVisitor& visit);

  // Deletes the child records of the parent record in all its Link fields (field order),
  // the children's own children first.  Asks nothing; the delete command asks beforehand.
  void DeleteLinkedRecords(CorvellaPDB& parent, int recordIndex) override;

  // The delete command's question, asked only when the database has Link fields: true
  // when the user wants the linked records deleted too.
  static bool AskDeleteLinkedRecords(CorvellaPDB& database);
  // After a delete command: one message per linked database whose records could not be
  // deleted, saying for how many more records than the first (whose refusal was said).
  void ReportKeptLinkedRecords();

 private:
  // What the command met in one linked database, found by its file (or, when missing, by
  // the folder and name looked for).
  struct Visited {
    std::string key;
    std::string name;                       // as the Link field names it
    UserPrompts* prompts = nullptr;         // where its messages were shown
    std::shared_ptr<CorvellaPDB> database;  // loaded for the command; null when shown
    ChangeHistory::Guard allowed = 0;       // the actions allowed so far, one bit each
    bool passwordGiven = false;             // its password was given right
    bool unusable = false;                  // missing, unreadable, refused or unsaved
    int skipped = 0;                        // deleting walks left out since
  };
  Visited& VisitedEntry(const std::string& key, const std::string& name);
  Visited* VisitedFor(const CorvellaPDB& database);
  // The rights the command needs on a linked database, each asked once (with its message).
  bool MayUse(Visited& visited, const CorvellaPDB& database, AccessAction action,
              bool openChecked);

  int CheckAccess(const CorvellaPDB& database, AccessAction action, bool showMessage) const;
  bool IsOnPath(const CorvellaPDB& database) const;
  bool IsOnPath(const std::string& file) const;

  // Keeps a step open on a shown database whose records a walk deletes until this object
  // goes, so that the operation is one step in that database's history however many of
  // its records it deletes.
  void HoldStep(const std::shared_ptr<CorvellaPDB>& database, AccessAction action);

  LinkedDatabaseServices services_;
  // The databases the current walk is inside of, outermost first.
  std::vector<const CorvellaPDB*> path_;
  struct HeldStep {
    std::shared_ptr<CorvellaPDB> database;
    std::unique_ptr<ChangeStep> step;  // ends before the database is let go
  };
  std::vector<HeldStep> heldSteps_;
  std::vector<OutsideFileChange> savedFiles_;
  std::vector<Visited> visited_;
};

}  // namespace corvella
