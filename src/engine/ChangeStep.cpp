#include "engine/ChangeStep.h"

#include "engine/CorvellaPDB.h"

namespace corvella {

ChangeStep::ChangeStep(CorvellaPDB& database, std::string name, ChangeHistory::Guard guard)
    : database_(database) {
  database_.BeginChangeStep(std::move(name), guard);
}

ChangeStep::~ChangeStep() {
  database_.EndChangeStep();
}

}  // namespace corvella
