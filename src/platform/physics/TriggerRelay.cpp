/*
 * Turns a body's entry into a named action on another node. OnBodyEnter resolves the target,
 * offers the action to its active components and records whether at least one of them ran it.
 */
#include "platform/physics/TriggerRelay.h"

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ActionTarget.h"
#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/log/Log.h"

namespace engine {

void TriggerRelay::OnBodyEnter(TriggerArea& /*area*/, TriggerBody& /*body*/) {
  Node* n = target.Get();
  if (!n || !n->ActiveInHierarchy()) return;
  // The action may destroy the target, this relay or both: run on strong references taken first.
  std::shared_ptr<Node> keep = n->shared_from_this();
  std::vector<std::shared_ptr<Component>> snapshot(n->Components().begin(), n->Components().end());
  bool ran = false;
  for (auto& c : snapshot) {
    // Checked again at each turn, because an action run earlier in this loop may have disabled a
    // component or taken it off the node.
    if (!c->IsActiveAndEnabled() || c->GetNode() != n) continue;
    if (auto* t = dynamic_cast<IActionTarget*>(c.get()); t && t->RunAction(action)) ran = true;
  }
  if (ran) {
    // Counts entries, not components: three components running the action still add 1.
    ++relayed;
  } else if (!warned) {
    // The flag is not reset, so later failures stay silent even after target or action is changed.
    warned = true;
    std::string where = GetNode() ? GetNode()->Path() : std::string("(no node)");
    Log::Error("TriggerRelay " + where + ": no component on " + n->Path() + " runs '" + action + "'");
  }
}

void TriggerRelay::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.GetNode(fields, "target", target);
  ctx.Get(fields, "action", action);
}

}  // namespace engine
