#pragma once
// Passes a body's entry into the area on this node on to a named action of the
// components on another node (IActionTarget), so content can wire, say, a
// doorway to the doors it opens. A target that is gone or inactive takes
// nothing; a target none of whose components knows the action is logged once.
//
// Template fields: target (node path, relative to the template root), action.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/TriggerHandlers.h"

namespace engine {

class Node;

/// Relays body entries into this node's area to an action on a target node.
class TriggerRelay : public Component, public IAreaEnterHandler {
 public:
  /// The node whose components run the action.
  Handle<Node> target;
  /// The action's name.
  std::string action;

  /// Runs the action on the target's active, enabled components that know it.
  void OnBodyEnter(TriggerArea& area, TriggerBody& body) override;
  /// Entries passed on to a component that ran the action.
  int Relayed() const { return relayed; }

  /// Reads target and action.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;

 private:
  int relayed = 0;
  bool warned = false;
};

}  // namespace engine
