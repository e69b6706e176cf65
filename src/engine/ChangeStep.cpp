/*
 * Ties a database's change step to a scope, so that early returns and exceptions end it too.
 */
#include "engine/ChangeStep.h"

#include "engine/CorvellaPDB.h"

namespace corvella {

ChangeStep::ChangeStep(CorvellaPDB& database, std::string name) : database_(database) {
  database_.BeginChangeStep(std::move(name));
}

ChangeStep::~ChangeStep() {
  database_.EndChangeStep();
}

}  // namespace corvella
