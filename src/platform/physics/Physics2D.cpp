#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Affine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/TriggerArea.h"
#include "platform/physics/TriggerBody.h"
#include "platform/physics/TriggerHandlers.h"

namespace engine {

namespace {

template <class T>
void Unlist(std::vector<Handle<T>>& list, const T* item) {
  std::erase_if(list, [item](const Handle<T>& h) {
    auto s = h.Weak().lock();
    return !s || s.get() == item;
  });
}

// An area as the check sees it this step: its inverse transform and world bounds, computed once.
// An area a handler destroys or switches off is dead for the rest of the check.
struct LiveArea {
  std::shared_ptr<TriggerArea> area;
  Affine toLocal;
  Rect bounds;
  bool dead = false;
};

// A uniform grid over the areas' bounds, built each check: a body tests only the areas whose
// bounds touch its cell. Each cell lists its areas in the check's order (the order they were
// switched on), so a body in two areas still hears them in that order.
class AreaGrid {
 public:
  void Build(const std::vector<LiveArea>& areas) {
    for (auto& c : cells) c.clear();
    bool any = false;
    for (const LiveArea& la : areas) {
      const Rect& b = la.bounds;
      float bx1 = b.x + b.w, by1 = b.y + b.h;
      if (!Usable(b)) continue;
      x0 = any ? std::min(x0, b.x) : b.x, x1 = any ? std::max(x1, bx1) : bx1;
      y0 = any ? std::min(y0, b.y) : b.y, y1 = any ? std::max(y1, by1) : by1;
      any = true;
    }
    empty = !any;
    if (empty) return;
    int side = std::clamp(static_cast<int>(std::sqrt(static_cast<float>(areas.size()))), 1, kMaxSide);
    nx = ny = side;
    ix = Inverse(x1 - x0, nx), iy = Inverse(y1 - y0, ny);
    if (cells.size() < static_cast<size_t>(nx * ny)) cells.resize(static_cast<size_t>(nx * ny));
    for (size_t i = 0; i < areas.size(); ++i) {
      const Rect& b = areas[i].bounds;
      if (!Usable(b)) continue;
      int cx0 = Cell(b.x, x0, ix, nx), cx1 = Cell(b.x + b.w, x0, ix, nx);
      int cy0 = Cell(b.y, y0, iy, ny), cy1 = Cell(b.y + b.h, y0, iy, ny);
      for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) cells[static_cast<size_t>(cy * nx + cx)].push_back(static_cast<int>(i));
    }
  }
  /// The areas (indices into the list built from) whose bounds may hold p; nullptr when none can.
  const std::vector<int>* Near(Vec2 p) const {
    // Every area's bounds lie inside the grid's, so a point outside (or not a number) is in none.
    if (empty || !(p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1)) return nullptr;
    return &cells[static_cast<size_t>(Cell(p.y, y0, iy, ny) * nx + Cell(p.x, x0, ix, nx))];
  }

 private:
  static constexpr int kMaxSide = 32;
  // Bounds with a NaN edge hold no point, so they stay out of the grid.
  static bool Usable(const Rect& b) {
    return !std::isnan(b.x) && !std::isnan(b.y) && !std::isnan(b.x + b.w) && !std::isnan(b.y + b.h);
  }
  static float Inverse(float extent, int n) {
    return extent > 0 && std::isfinite(extent) ? static_cast<float>(n) / extent : 0.0f;
  }
  // The column (or row) of a coordinate: never decreasing in v, so an area's range of cells holds
  // the cell of every point inside its bounds.
  static int Cell(float v, float lo, float inv, int n) {
    float f = (v - lo) * inv;
    if (!(f > 0)) return 0;
    if (f >= static_cast<float>(n)) return n - 1;
    return static_cast<int>(f);
  }

  std::vector<std::vector<int>> cells;
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0, ix = 0, iy = 0;
  int nx = 1, ny = 1;
  bool empty = true;
};

struct State {
  std::vector<Handle<TriggerArea>> areas;
  std::vector<Handle<TriggerBody>> bodies;
  bool hooked = false;
  // Room the check reuses from one fixed step to the next.
  std::vector<LiveArea> liveAreas;
  std::vector<std::shared_ptr<TriggerBody>> liveBodies;
  std::vector<std::weak_ptr<Component>> now;
  std::vector<std::shared_ptr<TriggerArea>> entered;
  std::unique_ptr<AreaGrid> grid;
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
  // The lists are kept between checks so that a check allocates nothing once warm; a handler
  // that runs a check of its own inside this one finds them taken and uses fresh ones.
  std::vector<LiveArea> areas = std::move(s.liveAreas);
  std::vector<std::shared_ptr<TriggerBody>> bodies = std::move(s.liveBodies);
  std::unique_ptr<AreaGrid> grid = std::move(s.grid);
  if (!grid) grid = std::make_unique<AreaGrid>();
  areas.clear();
  bodies.clear();
  for (auto& h : s.areas) {
    auto a = h.Lock();
    if (!a || !a->IsActiveAndEnabled()) continue;
    Affine m = a->GetNode()->WorldMatrix();
    if (m.Invertible()) areas.push_back({a, m.Inverse(), a->WorldBoundsUnder(m)});
  }
  for (auto& h : s.bodies)
    if (auto b = h.Lock()) bodies.push_back(std::move(b));
  grid->Build(areas);

  // Whether the body was inside the area at the last check: the same object, found without locking.
  auto wasInside = [](const TriggerBody& body, const std::shared_ptr<TriggerArea>& area) {
    for (auto& w : body.inside)
      if (!w.owner_before(area) && !area.owner_before(w)) return true;
    return false;
  };
  std::vector<std::weak_ptr<Component>> now = std::move(s.now);
  std::vector<std::shared_ptr<TriggerArea>> entered = std::move(s.entered);
  for (auto& b : bodies) {
    if (!b->IsActiveAndEnabled()) continue;
    Vec2 p = b->WorldPoint();
    now.clear();
    entered.clear();
    if (const std::vector<int>* near = grid->Near(p)) {
      for (int i : *near) {
        LiveArea& la = areas[static_cast<size_t>(i)];
        if (la.dead || !la.bounds.Contains(p)) continue;
        if (!la.area->ContainsLocal(la.toLocal.TransformPoint(p))) continue;
        now.push_back(la.area);
        if (!wasInside(*b, la.area)) entered.push_back(la.area);
      }
    }
    b->inside.swap(now);
    if (entered.empty()) continue;
    for (auto& a : entered) {
      if (!b->IsActiveAndEnabled()) break;
      if (a->IsActiveAndEnabled()) Deliver(*b, *a);
    }
    // The handlers may have destroyed or switched off areas: the later bodies no longer see those,
    // even should a later handler switch one on again (it takes part from the next check).
    for (LiveArea& la : areas)
      if (!la.dead && !la.area->IsActiveAndEnabled()) la.dead = true;
  }
  entered.clear();
  now.clear();
  // Let go of the strong references now; keep the lists' room for the next check.
  areas.clear();
  bodies.clear();
  if (s.liveAreas.capacity() < areas.capacity()) s.liveAreas = std::move(areas);
  if (s.liveBodies.capacity() < bodies.capacity()) s.liveBodies = std::move(bodies);
  if (s.now.capacity() < now.capacity()) s.now = std::move(now);
  if (s.entered.capacity() < entered.capacity()) s.entered = std::move(entered);
  if (!s.grid) s.grid = std::move(grid);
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
