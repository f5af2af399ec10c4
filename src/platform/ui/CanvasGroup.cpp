/*
 * Works out the combined effect of the groups on a node and its ancestors. The queries share
 * WalkGroups, which climbs from the node and hands each group to a callback; the two switches end
 * the climb at the first false, while alpha keeps multiplying.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"

namespace engine {

namespace {
// Visits the enabled groups from the node upwards until one ignores its parents;
// stops early when visit returns false.
template <class F>
void WalkGroups(const Node* node, F&& visit) {
  for (const Node* n = node; n; n = n->Parent()) {
    bool stop = false;
    for (auto& c : n->Components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->Enabled() || g->IsDestroyed()) continue;
      if (!visit(*g)) return;
      // The climb ends only after this node's remaining components, so the ignoring group and
      // others beside it still count.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

bool CanvasGroup::RaycastsReach(const Node* node) {
  bool reach = true;
  // The assignment is intended: the value is both kept as the answer and returned, so a false ends
  // the walk.
  WalkGroups(node, [&](const CanvasGroup& g) { return reach = g.blocksRaycasts; });
  return reach;
}

bool CanvasGroup::InteractableAt(const Node* node) {
  bool ok = true;
  WalkGroups(node, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

bool CanvasGroup::PointerEventsReach(const Node* node) {
  return RaycastsReach(node) && InteractableAt(node);
}

float CanvasGroup::AlphaAt(const Node* node) {
  float a = 1;
  WalkGroups(node, [&](const CanvasGroup& g) {
    // A group at 0.5 inside another at 0.5 gives 0.25.
    a *= g.alpha;
    return true;
  });
  return a;
}

void CanvasGroup::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "alpha", alpha);
  ctx.Get(fields, "interactable", interactable);
  ctx.Get(fields, "blocksRaycasts", blocksRaycasts);
  ctx.Get(fields, "ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
