#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <memory>

#include "platform/core/Affine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/TriggerArea.h"
#include "platform/physics/TriggerBody.h"
#include "platform/physics/TriggerHandlers.h"

namespace engine {

namespace {

struct State {
  std::vector<Handle<TriggerArea>> areas;
  std::vector<Handle<TriggerBody>> bodies;
  bool hooked = false;
};

State& S() {
  static State s;
  return s;
}

// The world runs the check after every fixed step from the first area or body on.
void Hook() {
  if (S().hooked) return;
  S().hooked = true;
  World::Get().AfterFixedStep([] { Physics2D::Step(); });
}

template <class T>
void Unlist(std::vector<Handle<T>>& list, const T* item) {
  std::erase_if(list, [item](const Handle<T>& h) {
    auto s = h.Weak().lock();
    return !s || s.get() == item;
  });
}

// An area as the check sees it this step: its inverse transform and world bounds, computed once.
struct LiveArea {
  std::shared_ptr<TriggerArea> area;
  Affine toLocal;
  Rect bounds;
};

// The enter event to every handler on the body's node, then to every handler on the area's node, while
// body and area stay live.
void Deliver(TriggerBody& body, TriggerArea& area) {
  Node* n = body.GetNode();
  Node* an = area.GetNode();
  std::shared_ptr<Node> keep = n->shared_from_this(), keepArea = an->shared_from_this();
  std::vector<std::shared_ptr<Component>> snapshot(n->Components().begin(), n->Components().end());
  for (auto& c : snapshot) {
    if (!body.IsActiveAndEnabled() || !area.IsActiveAndEnabled()) return;
    auto* h = dynamic_cast<ITriggerEnterHandler*>(c.get());
    if (h && c->IsActiveAndEnabled() && c->GetNode() == n) h->OnTriggerEnter(area);
  }
  snapshot.assign(an->Components().begin(), an->Components().end());
  for (auto& c : snapshot) {
    if (!body.IsActiveAndEnabled() || !area.IsActiveAndEnabled()) return;
    auto* h = dynamic_cast<IAreaEnterHandler*>(c.get());
    if (h && c->IsActiveAndEnabled() && c->GetNode() == an) h->OnBodyEnter(area, body);
  }
}

}  // namespace

void Physics2D::Step() {
  State& s = S();
  if (s.bodies.empty()) return;
  std::vector<LiveArea> areas;
  areas.reserve(s.areas.size());
  for (auto& h : s.areas) {
    auto a = h.Lock();
    if (!a || !a->IsActiveAndEnabled()) continue;
    Affine m = a->GetNode()->WorldMatrix();
    if (m.Invertible()) areas.push_back({a, m.Inverse(), a->WorldBounds()});
  }
  std::vector<std::shared_ptr<TriggerBody>> bodies;
  bodies.reserve(s.bodies.size());
  for (auto& h : s.bodies)
    if (auto b = h.Lock()) bodies.push_back(std::move(b));

  std::vector<std::weak_ptr<Component>> now;
  std::vector<std::shared_ptr<TriggerArea>> entered;
  for (auto& b : bodies) {
    if (!b->IsActiveAndEnabled()) continue;
    Vec2 p = b->WorldPoint();
    now.clear();
    entered.clear();
    for (auto& la : areas) {
      if (!la.bounds.Contains(p)) continue;
      if (!la.area->ContainsLocal(la.toLocal.TransformPoint(p))) continue;
      now.push_back(la.area);
      if (!b->IsInside(la.area.get())) entered.push_back(la.area);
    }
    b->inside.swap(now);
    if (entered.empty()) continue;
    for (auto& a : entered) {
      if (!b->IsActiveAndEnabled()) break;
      if (a->IsActiveAndEnabled()) Deliver(*b, *a);
    }
    // The handlers may have destroyed or switched off areas: the later bodies no longer see those.
    std::erase_if(areas, [](const LiveArea& la) { return !la.area->IsActiveAndEnabled(); });
  }
}

void Physics2D::OverlapPoint(Vec2 world, std::vector<TriggerArea*>& out) {
  for (auto& h : S().areas)
    if (TriggerArea* a = h.Get(); a && a->IsActiveAndEnabled() && a->ContainsWorld(world)) out.push_back(a);
}

int Physics2D::AreaCount() {
  auto& list = S().areas;
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto& h) { return static_cast<bool>(h); }));
}

int Physics2D::BodyCount() {
  auto& list = S().bodies;
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto& h) { return static_cast<bool>(h); }));
}

void Physics2D::AddArea(TriggerArea* area) {
  Hook();
  Unlist(S().areas, area);
  S().areas.push_back(area->Self<TriggerArea>());
}

void Physics2D::RemoveArea(TriggerArea* area) {
  Unlist(S().areas, area);
}

void Physics2D::AddBody(TriggerBody* body) {
  Hook();
  Unlist(S().bodies, body);
  S().bodies.push_back(body->Self<TriggerBody>());
}

void Physics2D::RemoveBody(TriggerBody* body) {
  Unlist(S().bodies, body);
}

}  // namespace engine
