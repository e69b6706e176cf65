#include "engine/ChangeListeners.h"

#include <algorithm>

namespace corvella {

int ChangeListeners::Add(Listener listener) {
  const int id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void ChangeListeners::Remove(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void ChangeListeners::Notify() const {
  // A listener may remove itself or others: call a copy, skipping the removed ones.
  const auto snapshot = listeners_;
  for (const auto& [id, listener] : snapshot) {
    // Named again for the lambda: clang 14 cannot capture a structured binding.
    const auto listenerId = id;
    const bool stillThere =
        std::any_of(listeners_.begin(), listeners_.end(),
                    [listenerId](const auto& entry) { return entry.first == listenerId; });
    if (stillThere && listener) listener();
  }
}

}  // namespace corvella
