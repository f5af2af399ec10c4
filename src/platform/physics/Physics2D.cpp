#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Affine.h"
#include "platform/core/Invariant.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/TriggerArea.h"
#include "platform/physics/TriggerBody.h"
#include "platform/physics/TriggerHandlers.h"

namespace engine {

namespace {

bool Same(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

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
  TriggerArea* area;  // listed, hence alive, until a removal during the check names its serial
  uint64_t serial;
  Affine toLocal;
  Rect bounds;
  Rect local;  // the shape's local bounds
  bool fills;  // the shape is its local bounds (a box): no call to ask it
  TriggerLayers layers;
  bool dead = false;
};

// A uniform grid over the areas' bounds, built each check: a body tests only the areas whose
// bounds touch its cell. Each cell lists its areas in the check's order (the order they were
// switched on), so a body in two areas still hears them in that order.
class AreaGrid {
 public:
  /// Lays the areas out; with changed false the areas and their bounds are those of the last build,
  /// and the grid stands as it is (the cells depend on nothing else).
  void Build(const std::vector<LiveArea>& areas, bool changed) {
    if (built && !changed) return;
    built = true;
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
    int side = std::clamp(static_cast<int>(2 * std::sqrt(static_cast<float>(areas.size()))), 1, kMaxSide);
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
  bool built = false;
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0, ix = 0, iy = 0;
  int nx = 1, ny = 1;
  bool empty = true;
};

// An enabled area in the list: OnDisable unlists it, and so does its destructor should no
// OnDisable have come, so a listed pointer is always alive.
struct AreaEntry {
  TriggerArea* area;
  uint64_t serial;
  Node* node;  // the area's node, watched while listed: a component never changes node while switched on
  // What the last check worked out for it, kept while its node's world version and its shape version
  // stay the same (and when new versions bring the very same matrix, bounds and layers).
  bool known = false;
  uint64_t version = 0;
  uint64_t shapeVersion = 0;
  Affine world;
  Rect local;
  TriggerLayers layers;
  Affine toLocal;
  Rect bounds;
};

// A body switched off or destroyed while inside areas: they hear its exits at the next check.
struct Departure {
  std::shared_ptr<TriggerBody> body;
  std::vector<uint64_t> serials;
  uint64_t resets;  // the world's reset count then: a reset ends everything without a word
};

// An area unlisted while bodies may be inside it, held until every body has been told.
struct GoneArea {
  uint64_t serial;
  std::shared_ptr<TriggerArea> area;
  uint64_t check;  // the number of the last check begun when it went
  uint64_t resets;
};

struct State {
  std::vector<AreaEntry> areas;  // in the order they were switched on
  std::vector<Handle<TriggerBody>> bodies;
  bool hooked = false;
  // An area listed or unlisted since the last check: the list of areas is not the grid's any more.
  bool listChanged = true;
  // The watched-node moves and shape edits the areas were last brought up to date with.
  uint64_t seenMoves = 0, seenEdits = 0;
  // A check is running; a check asked for meanwhile (from a handler) runs right after it.
  bool checking = false;
  bool again = false;
  std::vector<Departure> departures;
  std::vector<GoneArea> gone;
  // Room the check reuses from one fixed step to the next. The areas as the last check saw them,
  // with the grid built over them, stand for the next check while liveValid: no area changed or was
  // listed or unlisted since.
  std::vector<LiveArea> liveAreas;
  bool liveValid = false;
  uint64_t checks = 0;
  std::vector<std::shared_ptr<TriggerBody>> liveBodies;
  std::vector<int> hits;
  std::vector<uint64_t> left;
  std::vector<std::pair<uint64_t, std::shared_ptr<TriggerArea>>> entered;
  std::vector<Departure> departing;
  AreaGrid grid;
};

// Never destroyed: areas unlist themselves from their destructors, also at exit.
State& S() {
  static State* s = new State;
  return *s;
}

// The world runs the check after every fixed step from the first area or body on.
void Hook() {
  if (S().hooked) return;
  S().hooked = true;
  World::Get().AfterFixedStep([] { Physics2D::Step(); });
}

// The enter event to every handler on the body's node, then to every handler on the area's node, while
// body and area stay live.
void DeliverEnter(TriggerBody& body, TriggerArea& area) {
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

// The exit event to every live handler on the body's node, then on the area's node. Either side may be
// switched off or destroyed already (a destroyed one has no node and no live handler); the pair is over
// whatever a handler does, so every live handler hears it.
void DeliverExit(TriggerBody& body, TriggerArea& area) {
  Node* n = body.GetNode();
  Node* an = area.GetNode();
  std::shared_ptr<Node> keep = n ? n->shared_from_this() : nullptr;
  std::shared_ptr<Node> keepArea = an ? an->shared_from_this() : nullptr;
  std::vector<std::shared_ptr<Component>> snapshot;
  if (n) {
    snapshot.assign(n->Components().begin(), n->Components().end());
    for (auto& c : snapshot) {
      auto* h = dynamic_cast<ITriggerExitHandler*>(c.get());
      if (h && c->IsActiveAndEnabled() && c->GetNode() == n) h->OnTriggerExit(area);
    }
  }
  if (an) {
    snapshot.assign(an->Components().begin(), an->Components().end());
    for (auto& c : snapshot) {
      auto* h = dynamic_cast<IAreaExitHandler*>(c.get());
      if (h && c->IsActiveAndEnabled() && c->GetNode() == an) h->OnBodyExit(area, body);
    }
  }
}

// The area with the serial: a listed one, or one gone since the last check; nullptr when it was freed
// without being switched off (teardown). The strong reference lasts through the exit's handlers.
std::shared_ptr<TriggerArea> FindArea(uint64_t serial) {
  State& s = S();
  for (const AreaEntry& e : s.areas)
    if (e.serial == serial) return e.area->Self<TriggerArea>().Weak().lock();
  for (const GoneArea& g : s.gone)
    if (g.serial == serial) return g.area;
  return nullptr;
}

}  // namespace

// One trigger check: the exits of bodies switched off since the last one, then every body against the
// areas.
void Physics2D::Check() {
  State& s = S();
  const uint64_t resets = World::Get().ResetCount();
  std::erase_if(s.departures, [resets](const Departure& d) { return d.resets != resets; });
  std::erase_if(s.gone, [resets](const GoneArea& g) { return g.resets != resets; });
  if (s.bodies.empty() && s.departures.empty()) {
    s.gone.clear();  // no body is inside anything
    return;
  }
  std::vector<LiveArea>& areas = s.liveAreas;
  std::vector<std::shared_ptr<TriggerBody>>& bodies = s.liveBodies;
  std::vector<int>& hits = s.hits;
  std::vector<uint64_t>& left = s.left;
  auto& entered = s.entered;
  const uint64_t check = ++s.checks;
  bool handled = false;

  // Bodies switched off or destroyed since the last check leave their areas first. Their handlers may
  // switch more bodies off: those leave at the next check.
  if (!s.departures.empty()) {
    s.departing.swap(s.departures);
    for (Departure& d : s.departing)
      for (uint64_t serial : d.serials)
        if (auto a = FindArea(serial)) {
          DeliverExit(*d.body, *a);
          handled = true;
        }
    s.departing.clear();
  }

  const bool reuse = s.liveValid;
  s.liveValid = false;
  bool anyDead = false;
  bodies.clear();
  bool changed = s.listChanged;
  s.listChanged = false;
  // Mostly no area's node has moved and no shape has changed since the last check: then nothing
  // here needs a look, and the list and grid stand as they are.
  const bool still =
      reuse && !changed && Node::WatchedMoves() == s.seenMoves && TriggerArea::ShapeEdits() == s.seenEdits;
  s.seenMoves = Node::WatchedMoves(), s.seenEdits = TriggerArea::ShapeEdits();
  for (size_t i = 0; !still && i < s.areas.size(); ++i) {
    AreaEntry& e = s.areas[i];
    TriggerArea* a = e.area;
    // Listed means switched on: OnEnable lists, OnDisable unlists, so no walk up the tree here.
    MT_INVARIANT(a->IsActiveAndEnabled(), "a listed trigger area is switched off");
    // An area that stood still keeps its inverse and bounds: the versions say so without a walk up.
    if (e.known && e.node->WorldVersion() == e.version && a->ShapeVersion() == e.shapeVersion) continue;
    Affine m = e.node->WorldMatrix();
    Rect local = a->LocalBounds();
    e.version = e.node->WorldVersion();
    e.shapeVersion = a->ShapeVersion();
    // New versions may bring the very same matrix, bounds and layers (a node set where it stood).
    if (e.known && m == e.world && Same(local, e.local) && a->Layers() == e.layers) continue;
    e.known = true, e.world = m, e.local = local, e.layers = a->Layers();
    changed = true;
    e.toLocal = m.Inverse();
    e.bounds = TriggerArea::BoundsUnder(local, m);
  }
  if (changed || !reuse) {
    changed = true;
    areas.clear();
    for (const AreaEntry& e : s.areas)
      if (e.world.Invertible())
        areas.push_back({e.area, e.serial, e.toLocal, e.bounds, e.local, e.area->FillsItsBounds(), e.layers});
  }
  for (auto& h : s.bodies)
    if (auto b = h.Lock()) bodies.push_back(std::move(b));
  s.grid.Build(areas, changed);

  // Areas taken away by a handler of this check: the later bodies no longer see them, even should a
  // later handler switch one on again (it takes part from the next check). What handlers moved, the
  // later bodies' points see through their nodes' kept transforms.
  auto markDead = [&] {
    for (const GoneArea& g : s.gone) {
      if (g.check != check) continue;
      for (LiveArea& la : areas)
        if (!la.dead && la.serial == g.serial) la.dead = anyDead = true;
    }
  };
  if (handled) markDead();

  // Listed bodies are switched on until a handler runs: from then on each is asked again.
  for (auto& b : bodies) {
    MT_INVARIANT(handled || b->IsActiveAndEnabled(), "a listed trigger body is switched off");
    if (handled && !b->IsActiveAndEnabled()) continue;
    // A body that has not moved among areas that have not changed stands in the very same areas; once
    // a handler has run, every body is tested (an area may be dead for the rest of the check).
    const Node* bn = b->GetNode();
    if (!changed && !handled && b->tested && bn->WorldVersion() == b->testedVersion) continue;
    b->tested = true;
    b->testedVersion = bn->WorldVersion();
    Vec2 p = b->WorldPoint();
    const TriggerLayers bl = b->Layers();
    hits.clear();
    if (const std::vector<int>* near = s.grid.Near(p)) {
      for (int i : *near) {
        const LiveArea& la = areas[static_cast<size_t>(i)];
        if (la.dead || !la.bounds.Contains(p) || !TriggerLayers::Meet(la.layers, bl)) continue;
        Vec2 q = la.toLocal.TransformPoint(p);
        if (la.fills ? la.local.Contains(q) : la.area->ContainsLocal(q)) hits.push_back(i);
      }
    }
    // Mostly a body stands in the very areas it stood in at the last check: nothing to tell.
    bool same = hits.size() == b->inside.size();
    for (size_t k = 0; same && k < hits.size(); ++k) {
      uint64_t serial = areas[static_cast<size_t>(hits[k])].serial;
      same = std::find(b->inside.begin(), b->inside.end(), serial) != b->inside.end();
    }
    if (same) continue;
    left.clear();
    for (uint64_t serial : b->inside) {
      bool stays = false;
      for (int i : hits) stays = stays || areas[static_cast<size_t>(i)].serial == serial;
      if (!stays) left.push_back(serial);
    }
    entered.clear();
    for (int i : hits) {
      const LiveArea& la = areas[static_cast<size_t>(i)];
      if (std::find(b->inside.begin(), b->inside.end(), la.serial) == b->inside.end())
        entered.emplace_back(la.serial, la.area->Self<TriggerArea>().Lock());
    }
    handled = true;
    // Exits first, each taken off the body's list before its handlers run: should one switch the body
    // off, the areas still on the list hear their exits at the next check, and none hears two.
    for (uint64_t serial : left) {
      if (!b->IsActiveAndEnabled()) break;
      std::erase(b->inside, serial);
      if (auto a = FindArea(serial)) DeliverExit(*b, *a);
    }
    // Then enters, each put on the list before its handlers run, for the same reason.
    for (auto& [serial, a] : entered) {
      if (!b->IsActiveAndEnabled()) break;
      if (!a || !a->IsActiveAndEnabled()) continue;
      b->inside.push_back(serial);
      DeliverEnter(*b, *a);
    }
    entered.clear();
    markDead();
  }
  // Let go of the strong references now; keep the lists' room for the next check. The areas and their
  // grid stand for the next check unless a handler took an area away (the list changed anyway).
  bodies.clear();
  s.liveValid = !anyDead;
  // Every body still inside an area gone before this check was tested in it and has heard the exit;
  // areas gone during it wait for the bodies tested before they went.
  std::erase_if(s.gone, [check](const GoneArea& g) { return g.check != check; });
}

void Physics2D::Step() {
  State& s = S();
  // A check asked for from one of the check's own handlers runs once the check is over, so no event is
  // sent twice; a handler that keeps asking gets a few more, then waits for the next fixed step.
  if (s.checking) {
    s.again = true;
    return;
  }
  // Asked for from an OnDisable or OnDestroy hook: areas further on in that walk are already off
  // but still listed until their own OnDisable, so the check waits for the next fixed step.
  if (Node::SwitchingOff()) return;
  constexpr int kMaxChecks = 4;
  s.checking = true;
  for (int i = 0; i < kMaxChecks; ++i) {
    s.again = false;
    Check();
    if (!s.again) break;
  }
  s.again = false;
  s.checking = false;
}

void Physics2D::BodiesInside(const TriggerArea* area, std::vector<TriggerBody*>& out) {
  if (!area || !area->IsActiveAndEnabled()) return;
  for (auto& h : S().bodies)
    if (TriggerBody* b = h.Get(); b && b->IsInside(area)) out.push_back(b);
}

void Physics2D::OverlapPoint(Vec2 world, std::vector<TriggerArea*>& out) {
  for (const AreaEntry& e : S().areas)
    if (e.area->IsActiveAndEnabled() && e.area->ContainsWorld(world)) out.push_back(e.area);
}

void Physics2D::EnabledAreas(std::vector<const TriggerArea*>& out) {
  for (const AreaEntry& e : S().areas) out.push_back(e.area);
}

int Physics2D::AreaCount() {
  return static_cast<int>(S().areas.size());
}

int Physics2D::BodyCount() {
  auto& list = S().bodies;
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto& h) { return static_cast<bool>(h); }));
}

void Physics2D::AddArea(TriggerArea* area) {
  Hook();
  RemoveArea(area);
  Node* n = area->GetNode();
  n->Watch();
  S().areas.push_back({area, area->serial, n});
  S().listChanged = true;
}

void Physics2D::RemoveArea(TriggerArea* area) {
  State& s = S();
  auto it = std::find_if(s.areas.begin(), s.areas.end(), [area](const AreaEntry& e) { return e.area == area; });
  if (it == s.areas.end()) return;
  // Bodies inside it hear their exits at the next check, which needs the area till then. An area freed
  // without being switched off (only at teardown) cannot be held: its bodies just forget it.
  if (!s.bodies.empty() || !s.departures.empty())
    if (auto held = std::static_pointer_cast<TriggerArea>(area->weak_from_this().lock()))
      s.gone.push_back({it->serial, std::move(held), s.checks, World::Get().ResetCount()});
  // An area freed after its node let go of it has no node left to stop watching.
  if (area->GetNode()) it->node->Unwatch();
  s.areas.erase(it);
  s.listChanged = true;
}

void Physics2D::AddBody(TriggerBody* body) {
  Hook();
  Unlist(S().bodies, body);
  S().bodies.push_back(body->Self<TriggerBody>());
}

void Physics2D::RemoveBody(TriggerBody* body) {
  Unlist(S().bodies, body);
  if (body->inside.empty()) return;
  if (auto held = std::static_pointer_cast<TriggerBody>(body->weak_from_this().lock()))
    S().departures.push_back({std::move(held), body->inside, World::Get().ResetCount()});
}

}  // namespace engine
