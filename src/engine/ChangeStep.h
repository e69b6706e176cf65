#pragma once
// Groups the changes one command makes to a database into one named step: the database
// tells its listeners once, when the outermost step ends, and the step is what Undo takes
// back.  Steps nest; an inner step's changes belong to the outermost one.
//
//   ChangeStep step(database, "Delete Records");
//   database.DeleteRecords(...);
//   // listeners are told when step goes out of scope

#include <string>

namespace corvella {

class CorvellaPDB;

class ChangeStep {
 public:
  ChangeStep(CorvellaPDB& database, std::string name);
  ~ChangeStep();
  ChangeStep(const ChangeStep&) = delete;
  ChangeStep& operator=(const ChangeStep&) = delete;

 private:
  CorvellaPDB& database_;
};

}  // namespace corvella
