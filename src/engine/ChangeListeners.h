#pragma once
// The parties told when a database changed (the windows that show it).  A copy of a
// database starts without listeners: they watch one object, not its copies.

#include <functional>
#include <utility>
#include <vector>

namespace corvella {

class ChangeListeners {
 public:
  using Listener = std::function<void()>;

  ChangeListeners() = default;
  ChangeListeners(const ChangeListeners&) {}
  ChangeListeners& operator=(const ChangeListeners&) { return *this; }

  // Returns the id that Remove takes.
  int Add(Listener listener);
  void Remove(int id);
  // Calls every listener; one may add or remove listeners meanwhile.
  void Notify() const;

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace corvella
