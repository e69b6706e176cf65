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

bool ChangeStep::AllowCancel() {
  std::optional<ChangePoint> point = database_.MarkChangePoint();
  if (point) cancelPoint_ = std::make_unique<ChangePoint>(std::move(*point));
  return cancelPoint_ != nullptr;
}

void ChangeStep::Cancel() {
  if (cancelPoint_) database_.RollBack(*cancelPoint_);
}

}  // namespace corvella
