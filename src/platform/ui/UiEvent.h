#pragma once
// A list of listeners a control calls when something happens to it (a click,
// a new value). Invoke calls a copy of the list, so a listener may add or
// remove listeners, or destroy the control, without upsetting the call.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Listeners taking Args, called in the order they were added.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  /// Adds a listener (an empty function is ignored).
  void AddListener(Listener fn) {
    if (fn) listeners.push_back(std::move(fn));
  }
  /// Removes every listener.
  void RemoveAllListeners() { listeners.clear(); }
  /// Number of listeners.
  int Count() const { return static_cast<int>(listeners.size()); }
  /// Calls every listener.
  void Invoke(Args... args) const {
    auto copy = listeners;
    for (auto& fn : copy) fn(args...);
  }

 private:
  std::vector<Listener> listeners;
};

}  // namespace engine
