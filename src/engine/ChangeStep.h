#pragma once
// Groups the changes one command makes to a database into one named step: the database
// tells its listeners once, when the outermost step ends, and the step is what Undo takes
// back.  Steps nest; an inner step's changes belong to the outermost one.  A step names the
// access operations its command checked (guard): taking it back is checked the same way.
//
//   ChangeStep step(database, "Delete Records", AccessAction::DeleteRecords);
//   database.DeleteRecords(...);
//   // listeners are told when step goes out of scope

#include <memory>
#include <string>

#include "engine/AccessLevels.h"
#include "engine/ChangeHistory.h"
#include "engine/ChangePoint.h"

namespace corvella {

class CorvellaPDB;

class ChangeStep {
 public:
  ChangeStep(CorvellaPDB& database, std::string name,
             ChangeHistory::Guard guard = ChangeHistory::kUnguarded);
  ChangeStep(CorvellaPDB& database, std::string name, AccessAction guard)
      : ChangeStep(database, std::move(name), ChangeHistory::GuardOf(guard)) {}
  ~ChangeStep();
  ChangeStep(const ChangeStep&) = delete;
  ChangeStep& operator=(const ChangeStep&) = delete;

  // Lets the command be cancelled from here on; false when it cannot be (the database keeps
  // no history), and then it should not stop halfway.
  bool AllowCancel();
  // Takes back everything the command changed since AllowCancel: the database is as it was
  // then, and nothing of it is left to undo (CorvellaPDB::RollBack).
  void Cancel();

 private:
  CorvellaPDB& database_;
  std::unique_ptr<ChangePoint> cancelPoint_;
};

}  // namespace corvella
