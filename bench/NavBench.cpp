// Path-finding over a tower-sized grid: one A* search from the street to the far end of the top
// floor, and a headless frame (Update and one fixed step with its trigger check) of 2,000 agents
// with trigger bodies walking the floors among the tower's trigger areas; the other variants give
// every agent a figure (the game's Girl customer looping her walk): advanced only, as the headless
// game does (the null renderer poses and draws nothing), or drawn through a counting backend that
// takes every call as the window would (figures posed, pictures found in the picture cache), at the
// game's widest zoom or with the whole tower in view.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"

#include "DrawCounting.h"
#include "platform/core/Node.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/PathAgent.h"
#include "platform/nav/Separation.h"
#include "platform/physics/BoxArea.h"
#include "platform/physics/TriggerBody.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/resources/TextureCache.h"

namespace {

using engine::Node;
using engine::Vec2;

// The walking strips of a tower: the street, the lobby, six floors 11 units apart and one
// vertical shaft joining them, so a path from the street to the top floor is long.
struct Strip {
  float x0, x1, y;
};
const Strip kStreet{80.5f, 199.5f, -2};
const Strip kLobby{95, 185, 0};
Strip Floor(int k) {
  return {92, 188, 11.0f * static_cast<float>(k)};
}

Node* Area(const std::string& name, const std::string& tag, Vec2 at, Vec2 size, Node* parent) {
  Node* n = Node::Create(name);
  n->tag = tag;
  n->SetParent(parent);
  n->SetLocalPosition({at.x, at.y, 0});
  n->AddComponent<engine::BoxArea>()->SetSize(size);
  return n;
}

// The tower's grid and walkable areas, plus about 200 shop and door areas on the floors; returns
// the grid, scanned.
engine::NavGrid* BuildTower() {
  engine::World::Get().Reset();
  Node* building = Node::Create("Building");
  auto strip = [&](const Strip& s, const std::string& name) {
    Area(name, "Walkable", {(s.x0 + s.x1) / 2, s.y}, {s.x1 - s.x0, 2}, building);
  };
  strip(kStreet, "Street");
  strip(kLobby, "Lobby");
  for (int k = 1; k <= 6; ++k) strip(Floor(k), "Floor" + std::to_string(k));
  Area("Shaft", "Walkable", {140, 33}, {2, 70}, building);
  for (int k = 0; k <= 6; ++k)
    for (int i = 0; i < 28; ++i) {
      float x = 94 + static_cast<float>(i) * 3.4f;
      Area("Point" + std::to_string(k) + "_" + std::to_string(i), i % 7 == 0 ? "ElevatorDoor" : "ShopPoint",
           {x, 11.0f * static_cast<float>(k)}, {0.6f, 0.4f}, building);
    }
  Node* gridNode = Node::Create("Grid");
  auto* grid = gridNode->AddComponent<engine::NavGrid>();
  grid->cellSize = 0.5f;
  grid->center = {140, 20};
  grid->size = {120, 100};
  grid->Scan();
  return grid;
}

void BM_NavPathAcrossTower(benchmark::State& state) {
  engine::NavGrid* grid = BuildTower();
  engine::NavPath path;
  const Vec2 from{81, -2}, to{187.5f, 66};
  for (auto _ : state) {
    grid->FindPath(from, to, path);
    benchmark::DoNotOptimize(path.points.data());
  }
  if (path.error) state.SkipWithError(path.errorText.c_str());
  float length = 0;
  for (size_t i = 1; i < path.points.size(); ++i) length += (path.points[i] - path.points[i - 1]).Length();
  state.counters["cells"] = grid->Width() * grid->Height();
  state.counters["walkable"] = grid->WalkableCount();
  state.counters["length"] = length;
  state.counters["corners"] = static_cast<double>(path.points.size());
  state.counters["expanded"] = grid->LastExpanded();
  engine::World::Get().Reset();
}
BENCHMARK(BM_NavPathAcrossTower)->Unit(benchmark::kMicrosecond);

// One rescan of the tower grid after a floor strip moved (the game rescans when a shop opens or
// closes): every cell painted again.
void BM_NavScanTower(benchmark::State& state) {
  engine::NavGrid* grid = BuildTower();
  Node* floor = engine::World::Get().Roots()[0]->Find("Floor3");
  const float x = floor->LocalPosition().x;
  for (auto _ : state) {
    floor->SetLocalPosition(floor->LocalPosition().WithX(floor->LocalPosition().x == x ? x + 0.25f : x));
    grid->Scan();
  }
  state.counters["walkable"] = grid->WalkableCount();
  engine::World::Get().Reset();
}
BENCHMARK(BM_NavScanTower)->Unit(benchmark::kMicrosecond);

// A rescan that finds every area where it was (the lift doors rescan on every trip).
void BM_NavRescanUnchangedTower(benchmark::State& state) {
  engine::NavGrid* grid = BuildTower();
  for (auto _ : state) grid->Scan();
  state.counters["walkable"] = grid->WalkableCount();
  engine::World::Get().Reset();
}
BENCHMARK(BM_NavRescanUnchangedTower)->Unit(benchmark::kMicrosecond);

// Whether the segment from a to b (in cell units) passes through no blocked cell's inside: between
// every two grid lines it crosses, its middle lies in a walkable cell (on a grid line, beside one).
bool OpenClear(const engine::NavGrid& grid, Vec2 a, Vec2 b) {
  auto walkable = [&](double x, double y) {
    return x >= 0 && y >= 0 && x < grid.Width() && y < grid.Height() &&
           grid.IsWalkable(grid.CellCenter(static_cast<int>(x), static_cast<int>(y)));
  };
  std::vector<double> ts{0, 1};
  for (int k = 0; k < 2; ++k) {
    double p = k ? a.y : a.x, q = k ? b.y : b.x;
    for (double v = std::ceil(std::min(p, q)); v <= std::max(p, q); ++v)
      if (q != p) ts.push_back((v - p) / (q - p));
  }
  std::sort(ts.begin(), ts.end());
  for (size_t i = 1; i < ts.size(); ++i) {
    if (ts[i] - ts[i - 1] < 1e-12) continue;
    double t = (ts[i] + ts[i - 1]) / 2;
    double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
    bool onX = x == std::floor(x), onY = y == std::floor(y);
    bool ok = walkable(std::floor(x), std::floor(y)) || (onX && walkable(x - 1, std::floor(y))) ||
              (onY && walkable(std::floor(x), y - 1));
    if (!ok) return false;
  }
  return true;
}

// The straight-line optimum: the shortest path for a point that may touch but not enter blocked
// cells, by Dijkstra over the visibility graph of the two ends and the convex corners of the walkable
// region (grid points with exactly one blocked cell of the four around them), where such a path turns.
float Optimum(const engine::NavGrid& grid, Vec2 from, Vec2 to) {
  const Vec2 origin = grid.CellCenter(0, 0) - Vec2{grid.cellSize / 2, grid.cellSize / 2};
  auto toCells = [&](Vec2 w) { return (w - origin) * (1 / grid.cellSize); };
  auto walkable = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < grid.Width() && y < grid.Height() && grid.IsWalkable(grid.CellCenter(x, y));
  };
  std::vector<Vec2> nodes{toCells(from), toCells(to)};
  for (int y = 1; y < grid.Height(); ++y)
    for (int x = 1; x < grid.Width(); ++x) {
      int open = walkable(x - 1, y - 1) + walkable(x, y - 1) + walkable(x - 1, y) + walkable(x, y);
      if (open == 3) nodes.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
  std::vector<float> dist(nodes.size(), std::numeric_limits<float>::infinity());
  std::vector<bool> done(nodes.size(), false);
  dist[0] = 0;
  for (size_t round = 0; round < nodes.size(); ++round) {
    size_t u = nodes.size();
    for (size_t i = 0; i < nodes.size(); ++i)
      if (!done[i] && (u == nodes.size() || dist[i] < dist[u])) u = i;
    if (u == nodes.size() || std::isinf(dist[u]) || u == 1) break;
    done[u] = true;
    for (size_t v = 0; v < nodes.size(); ++v)
      if (!done[v] && dist[u] + (nodes[v] - nodes[u]).Length() < dist[v] && OpenClear(grid, nodes[u], nodes[v]))
        dist[v] = dist[u] + (nodes[v] - nodes[u]).Length();
  }
  return dist[1] * grid.cellSize;
}

float PathLength(const std::vector<Vec2>& pts) {
  float sum = 0;
  for (size_t i = 1; i < pts.size(); ++i) sum += (pts[i] - pts[i - 1]).Length();
  return sum;
}

// The tower's routes (street and lobby to the floors, floor to floor, along one floor): the pulled
// path's length against the grid path's and against the straight-line optimum. One iteration
// searches and pulls every route.
void BM_NavTowerRouteLengths(benchmark::State& state) {
  engine::NavGrid* grid = BuildTower();
  const std::vector<std::pair<Vec2, Vec2>> routes = {
      {{81, -2}, {187.5f, 66}},    // the street's far end to the top floor's far end
      {{100, -2}, {120, 33}},      // the street to a shop on the third floor
      {{96, 0}, {180, 22}},        // the lobby to the second floor's far end
      {{93, 11}, {186, 55}},       // the first floor's left end to the fifth floor's right end
      {{110, 44}, {170, 44}},      // along the fourth floor
      {{150, 66}, {81, -2}},       // the top floor home to the street
      {{139.5f, 30}, {92.5f, 33}}  // from the shaft onto the third floor
  };
  engine::NavPath path;
  for (auto _ : state)
    for (auto& [from, to] : routes) {
      grid->FindPath(from, to, path);
      benchmark::DoNotOptimize(path.points.data());
    }
  double raw = 0, pulled = 0, best = 0, worstRaw = 0, worstPulled = 0, gridPoints = 0, pulledPoints = 0;
  for (auto& [from, to] : routes) {
    engine::NavPath r = grid->FindGridPath(from, to), p = grid->FindPath(from, to);
    if (r.error || p.error) {
      state.SkipWithError("a tower route has no path");
      return;
    }
    // The optimum between the very points the paths start and end at (the ends snapped to cells).
    double o = Optimum(*grid, p.points.front(), p.points.back());
    raw += PathLength(r.points), pulled += PathLength(p.points), best += o;
    gridPoints += static_cast<double>(r.points.size()), pulledPoints += static_cast<double>(p.points.size());
    worstRaw = std::max(worstRaw, PathLength(r.points) / o);
    worstPulled = std::max(worstPulled, PathLength(p.points) / o);
  }
  state.counters["routes"] = static_cast<double>(routes.size());
  state.counters["gridVsBest"] = raw / best;
  state.counters["pulledVsBest"] = pulled / best;
  state.counters["worstGrid"] = worstRaw;
  state.counters["worstPulled"] = worstPulled;
  state.counters["gridPoints"] = gridPoints;
  state.counters["pulledPoints"] = pulledPoints;
  engine::World::Get().Reset();
}
BENCHMARK(BM_NavTowerRouteLengths)->Unit(benchmark::kMicrosecond);

// Snapping an end to the nearest walkable cell on a long thin grid (state.range(0) cells by 1) whose
// only walkable cell is at the far end: the rings are cut to the grid, so the cost grows with the
// length (it grew with its square).
void BM_NavSnapOnLongThinGrid(benchmark::State& state) {
  engine::World::Get().Reset();
  const float w = static_cast<float>(state.range(0));
  Area("End", "Walkable", {w - 0.5f, 0.5f}, {1, 1}, nullptr);
  auto* grid = Node::Create("Grid")->AddComponent<engine::NavGrid>();
  grid->cellSize = 1;
  grid->center = {w / 2, 0.5f};
  grid->size = {w, 1};
  grid->Scan();
  engine::NavPath path;
  for (auto _ : state) {
    grid->FindPath({0.5f, 0.5f}, {w - 0.5f, 0.5f}, path);
    benchmark::DoNotOptimize(path.points.data());
  }
  if (path.error) state.SkipWithError(path.errorText.c_str());
  state.counters["visits"] = grid->LastSnapVisits();
  engine::World::Get().Reset();
}
BENCHMARK(BM_NavSnapOnLongThinGrid)->Arg(16000)->Arg(4000000)->Unit(benchmark::kMicrosecond);

// Walks its agent back and forth between two points of its floor.
class Patrol : public engine::Component {
 public:
  Vec2 a, b;
  bool toB = true;

 protected:
  void Update() override {
    auto* agent = GetNode()->GetComponent<engine::PathAgent>();
    if (!agent->ReachedDestination()) return;
    toB = !toB;
    agent->SetDestinationPoint(toB ? b : a);
  }
};

// What the figures of BM_NavWalkingAgents do: none, advanced only (the null renderer), advanced
// beside a Separation, drawn at the game's widest zoom, drawn with the whole tower in view.
enum Figures { kNoFigures, kAdvanced, kSeparated, kDrawnGameView, kDrawnWholeTower };

// state.range(0) agents spread over the floors, each with a trigger body and a patrol, and (state.range(1),
// a Figures) a child "Girl" whose figure loops the walk; one iteration is one frame of one fixed step
// and its render.
void BM_NavWalkingAgents(benchmark::State& state) {
  engine::Resources::SetRoot(std::string(MT_SOURCE_DIR) + "/Resources");
  BuildTower();
  const auto mode = static_cast<Figures>(state.range(1));
  const bool figures = mode != kNoFigures;
  const bool drawn = mode == kDrawnGameView || mode == kDrawnWholeTower;
  auto rig = figures ? engine::SkeletonData::Shared("Skeletons/Customer/Girl") : nullptr;
  if (figures && !rig) {
    state.SkipWithError("no Girl rig");
    return;
  }
  std::mt19937 rng(3);
  Node* crowd = Node::Create("Crowd");
  int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    Strip s = i % 8 == 0 ? kStreet : i % 8 == 1 ? kLobby : Floor(i % 8 - 1);
    std::uniform_real_distribution<float> x(s.x0 + 1, s.x1 - 1);
    Node* n = Node::Create("Npc" + std::to_string(i));
    n->SetParent(crowd);
    n->SetLocalPosition({x(rng), s.y, 0});
    auto* agent = n->AddComponent<engine::PathAgent>();
    n->AddComponent<engine::TriggerBody>();
    auto* patrol = n->AddComponent<Patrol>();
    patrol->a = {n->LocalPosition().x, s.y};
    patrol->b = {x(rng), s.y};
    agent->SetDestinationPoint(patrol->b);
    if (figures) {
      Node* girl = Node::Create("Girl");
      girl->SetParent(n);
      girl->SetLocalScale({0.35f, 0.35f, 0.35f});
      auto* fig = girl->AddComponent<engine::SkeletonAnimation>();
      fig->SetSkeletonData(rig);
      fig->Initialize(true);
      fig->State().SetAnimation(0, "walk", true);
      // People who started walking at different times.
      fig->State().GetCurrent(0)->trackTime = static_cast<float>(i % 97) / 97;
      if (mode == kSeparated) n->AddComponent<engine::Separation>()->figure = girl->Self();
    }
  }
  if (drawn) {
    Node* eye = Node::Create("Main Camera");
    // The game zooms out to 15 units half height; 110 shows the whole tower at 540 x 960.
    eye->SetLocalPosition({140, 32, -10});
    eye->AddComponent<engine::Camera>()->orthographicSize = mode == kDrawnGameView ? 15 : 110;
  }
  bench::CountingSource pictures(&engine::TextureCache::Shared());
  engine::TextureSource* oldSource = engine::TextureSource::Current();
  engine::TextureSource::Install(&pictures);
  auto* counting = drawn ? new bench::CountingBackend(540, 960) : nullptr;
  engine::FrameRenderer renderer(drawn ? std::unique_ptr<engine::RenderBackend>(counting)
                                       : std::make_unique<engine::NullRenderBackend>());
  auto& world = engine::World::Get();
  auto frame = [&] {
    world.Step(engine::Time::fixedDeltaTime());
    if (figures) renderer.Render();
  };
  for (int i = 0; i < 120; ++i) frame();  // every agent has its first path, every picture is cached
  const long long finds0 = pictures.finds, calls0 = counting ? counting->calls : 0;
  for (auto _ : state) frame();
  const double frames = static_cast<double>(state.iterations());
  int walking = 0;
  for (auto& n : crowd->Children())
    if (n->GetComponent<engine::PathAgent>()->DesiredVelocity().Length() > 0) ++walking;
  state.counters["agents"] = count;
  state.counters["walking"] = walking;
  if (drawn) {
    state.counters["drawCalls"] = static_cast<double>(counting->calls - calls0) / frames;
    state.counters["lookups"] = static_cast<double>(pictures.finds - finds0) / frames;
  }
  engine::TextureSource::Install(oldSource);
  world.Reset();
}
BENCHMARK(BM_NavWalkingAgents)
    ->ArgNames({"agents", "figures"})
    ->Args({2000, kNoFigures})
    ->Args({2000, kAdvanced})
    ->Args({2000, kSeparated})
    ->Args({2000, kDrawnGameView})
    ->Args({2000, kDrawnWholeTower})
    ->Args({5000, kAdvanced})
    ->Args({5000, kDrawnGameView})
    ->Args({5000, kDrawnWholeTower})
    ->Unit(benchmark::kMillisecond);

}  // namespace
