#pragma once
// Finding and calling event handlers on nodes. A handler is an active, enabled
// component implementing the event's interface (ui/EventHandlers.h). Calls go
// to a snapshot of the node's components inside one engine call (nothing is
// freed before it ends), so a handler may add or remove components, or destroy
// the node.
#include <memory>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/World.h"

namespace engine {

/// Static helpers that look handlers up and call them.
class ExecuteEvents {
 public:
  /// Whether the node has a live handler of interface T.
  template <class T>
  static bool Has(const Node* node) {
    if (!node || node->IsDestroyed()) return false;
    for (auto& c : node->Components())
      if (dynamic_cast<T*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
  }

  /// Calls fn(handler) for every live handler of T on the node; whether there was one.
  template <class T, class F>
  static bool Execute(Node* node, F&& fn) {
    if (!node || node->IsDestroyed()) return false;
    World::BusyScope call;
    std::vector<T*> snapshot;
    for (auto& c : node->Components())
      if (auto* t = dynamic_cast<T*>(c.get())) snapshot.push_back(t);
    bool any = false;
    for (T* t : snapshot) {
      auto* c = dynamic_cast<Component*>(t);
      if (!c->IsActiveAndEnabled() || c->GetNode() != node) continue;
      any = true;
      fn(*t);
    }
    return any;
  }

  /// The node itself or its nearest ancestor with a live handler of T; nullptr when none.
  template <class T>
  static Node* GetEventHandler(Node* start) {
    for (Node* n = start; n; n = n->Parent())
      if (Has<T>(n)) return n;
    return nullptr;
  }
};

}  // namespace engine
