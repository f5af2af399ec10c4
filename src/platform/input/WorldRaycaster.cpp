#include "platform/input/WorldRaycaster.h"

#include <algorithm>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/TriggerArea.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"

namespace engine {

namespace {

struct Candidate {
  Node* node;
  int sortingOrder;
  int treeIndex;
};

bool HasPointerHandlerAbove(Node* n) {
  return ExecuteEvents::GetEventHandler<IPointerDownHandler>(n) ||
         ExecuteEvents::GetEventHandler<IPointerUpHandler>(n) ||
         ExecuteEvents::GetEventHandler<IPointerClickHandler>(n);
}

// Areas under the point on active nodes, in hierarchy order (the order sprites draw in).
void Collect(Node* n, Vec2 world, int& index, std::vector<Candidate>& out) {
  // A node queued for destruction is gone for the pointer already, like an inactive one.
  if (n->IsDestroyed() || !n->ActiveSelf() || n->DestroyQueued()) return;
  int here = index++;
  bool hit = false;
  for (auto& c : n->Components()) {
    auto* a = dynamic_cast<TriggerArea*>(c.get());
    if (a && a->IsActiveAndEnabled() && a->ContainsWorld(world)) hit = true;
  }
  if (hit) {
    auto* s = n->GetComponent<SpriteRenderer>();
    out.push_back({n, s ? s->sortingOrder : 0, here});
  }
  for (auto& ch : n->Children()) Collect(ch.get(), world, index, out);
}

}  // namespace

Node* WorldRaycaster::Raycast(Vec2 screen) {
  Camera* cam = Camera::Main();
  if (!cam || !cam->IsActiveAndEnabled() || Physics2D::AreaCount() == 0) return nullptr;
  Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  std::vector<Candidate> hits;
  int index = 0;
  for (auto& root : World::Get().Roots()) Collect(root.get(), {w.x, w.y}, index, hits);
  // Topmost first: the highest sorting order, then the latest in the hierarchy (drawn last).
  std::sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder : a.treeIndex > b.treeIndex;
  });
  // Areas without a handler let the tap through to the next one down.
  for (const Candidate& c : hits)
    if (HasPointerHandlerAbove(c.node)) return c.node;
  return nullptr;
}

}  // namespace engine
