/*
 * Collects the operations that static objects of several source files register, and finds them by
 * name.
 */
#include "frame/session/SessionOperation.h"

namespace corvella::test {

std::vector<SessionOperation>& SessionOperations() {
  // Built on first use, so a global registrar can add to it in whatever order the source files'
  // globals are constructed.
  static std::vector<SessionOperation> operations;
  return operations;
}

const SessionOperation* FindSessionOperation(const std::string& name) {
  for (const SessionOperation& operation : SessionOperations()) {
    if (operation.name == name) return &operation;
  }
  return nullptr;
}

RegisterSessionOperations::RegisterSessionOperations(std::vector<SessionOperation> operations) {
  for (SessionOperation& operation : operations) {
    SessionOperations().push_back(std::move(operation));
  }
}

}  // namespace corvella::test
