#pragma once
// The operations a randomized user session is made of.  Each one does what a user does
// through the windows (a click, a key, a command with its dialog played) and tells the
// model what must follow.  Operations are registered from any source file of the test
// program, so that each group of commands keeps its operations beside its own tests:
//
//   const RegisterSessionOperations kMine({
//       {"Save", 2, [](const UserSession& s) { return ...; }, [](UserSession& s) { ... }},
//   });
//
// An operation draws every choice it makes through UserSession::Choose, so that a recorded
// step ("Name 2 0") replays exactly.  Names are never reused or changed: the sequences
// kept as regression cases name them.

#include <functional>
#include <string>
#include <vector>

namespace corvella::test {

class UserSession;

struct SessionOperation {
  std::string name;
  // How often it is chosen, relative to the others.
  int weight = 1;
  // Whether a user could do it now (a window or an editor it needs is open).
  std::function<bool(const UserSession&)> possible;
  std::function<void(UserSession&)> run;
};

// Every registered operation, in the order of registration.
std::vector<SessionOperation>& SessionOperations();
const SessionOperation* FindSessionOperation(const std::string& name);

struct RegisterSessionOperations {
  explicit RegisterSessionOperations(std::vector<SessionOperation> operations);
};

}  // namespace corvella::test
