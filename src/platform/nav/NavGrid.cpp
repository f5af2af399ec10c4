#include "platform/nav/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Affine.h"
#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/log/Log.h"
#include "platform/nav/NavSmoothing.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/TriggerArea.h"

namespace engine {

namespace {

uint64_t nextGridId = 1;

// The enabled grids, oldest first; the last one is the active grid. OnEnable lists a grid, OnDisable
// and its destructor unlist it, so a listed pointer is always a live, switched-on grid.
std::vector<NavGrid*>& Grids() {
  static std::vector<NavGrid*> grids;
  return grids;
}

// A number for a message, as short as it reads.
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// Every enabled area on an active node of the scene, with what it means to the grid. A node queued for
// destruction (a shop closing this frame) no longer counts, though it goes only at the frame's end.
// The trigger areas' list holds exactly the enabled areas on active nodes, so no walk of the whole
// tree; the order does not matter, since every walkable area paints the same and obstacles go last.
void CollectAreas(std::vector<const TriggerArea*>& all, std::vector<const TriggerArea*>& walk,
                  std::vector<const TriggerArea*>& obs) {
  all.clear();
  Physics2D::EnabledAreas(all);
  for (const TriggerArea* a : all) {
    const Node* node = a->GetNode();
    bool isWalk = node->tag == "Walkable", isObs = node->name == "Obs";
    if ((isWalk || isObs) && !node->DestroyQueued()) (isObs ? obs : walk).push_back(a);
  }
}

}  // namespace

NavGrid::NavGrid() : id(nextGridId++) {}

NavGrid::~NavGrid() {
  std::erase(Grids(), this);
}

NavGrid* NavGrid::Active() {
  // Every agent asks each frame: no walk up the tree, the list says it.
  auto& grids = Grids();
  if (grids.empty()) return nullptr;
  MT_INVARIANT(grids.back()->IsActiveAndEnabled(), "a listed nav grid is switched off");
  return grids.back();
}

void NavGrid::OnEnable() {
  std::erase(Grids(), this);
  Grids().push_back(this);
}

void NavGrid::OnDisable() {
  std::erase(Grids(), this);
}

void NavGrid::Start() {
  if (scanCount == 0) Scan();
}

void NavGrid::Scan() {
  ++scanCount;
  walkAreas.clear();
  obsAreas.clear();
  CollectAreas(allAreas, walkAreas, obsAreas);
  // The lift doors rescan on every trip although they move no area: when nothing that decides a
  // cell has changed since the last scan, the cells are the ones already there.
  std::vector<float> now = std::move(shapeScratch);
  Fingerprint(now);
  shapeScratch = std::move(shapes);
  shapes = std::move(now);
  if (version != 0 && shapes == shapeScratch) return;

  // Paths stay good when the scan finds the grid it already had, so the version (what agents
  // watch) moves only on a change.
  const std::vector<uint8_t> before = std::move(walkable);
  const int beforeWidth = width, beforeHeight = height;
  const Vec2 beforeOrigin = origin;
  ScanCells();
  if (version == 0 || walkable != before || width != beforeWidth || height != beforeHeight ||
      origin.x != beforeOrigin.x || origin.y != beforeOrigin.y) {
    LabelRegions();
    ++version;
  }
}

void NavGrid::Fingerprint(std::vector<float>& out) const {
  out.clear();
  out.insert(out.end(), {cellSize, center.x, center.y, size.x, size.y, static_cast<float>(walkAreas.size())});
  for (const auto* list : {&walkAreas, &obsAreas})
    for (const TriggerArea* a : *list) {
      Affine m = a->GetNode()->WorldMatrix();
      out.insert(out.end(), {m.a, m.b, m.c, m.d, m.tx, m.ty});
      // Shapes differ in how many numbers they take: each goes after its count.
      size_t at = out.size();
      out.push_back(0);
      a->AppendShape(out);
      out[at] = static_cast<float>(out.size() - at - 1);
    }
}

void NavGrid::ScanCells() {
  width = height = walkableCount = 0;
  walkable.clear();
  cell = cellSize;
  if (!std::isfinite(cellSize) || cellSize <= 0 || !Finite(center) || !Finite(size) || size.x <= 0 || size.y <= 0) {
    Log::Error("NavGrid " + Where() + ": cellSize must be above 0 and center and size finite, size above 0 (cellSize " +
               Num(cellSize) + ", size " + Num(size.x) + " x " + Num(size.y) + "); the grid stays empty");
    return;
  }
  double w = std::ceil(static_cast<double>(size.x) / cell), h = std::ceil(static_cast<double>(size.y) / cell);
  if (!(w * h <= static_cast<double>(kMaxCells))) {
    Log::Error("NavGrid " + Where() + ": " + Num(w) + " x " + Num(h) + " cells is more than " +
               std::to_string(kMaxCells) + "; the grid stays empty");
    return;
  }
  width = std::max(1, static_cast<int>(w));
  height = std::max(1, static_cast<int>(h));
  origin = center - size * 0.5f;
  walkable.assign(static_cast<size_t>(width + 2) * static_cast<size_t>(height + 2), 0);
  for (auto* a : walkAreas) Paint(*a, 1);
  for (auto* a : obsAreas) Paint(*a, 0);
  walkableCount = static_cast<int>(std::count(walkable.begin(), walkable.end(), uint8_t{1}));
}

std::string NavGrid::Where() const {
  return GetNode() ? GetNode()->Path() : std::string("(no node)");
}

void NavGrid::Paint(const TriggerArea& area, uint8_t value) {
  Affine m = area.GetNode()->WorldMatrix();
  if (!m.Invertible()) return;
  Affine toLocal = m.Inverse();
  Rect b = area.WorldBoundsUnder(m);
  if (!std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.w) || !std::isfinite(b.h)) return;
  // Cells whose centres may lie in the bounds, one more each side for rounding; the shape decides.
  auto column = [&](float x) { return std::floor((static_cast<double>(x) - origin.x) / cell - 0.5); };
  auto row = [&](float y) { return std::floor((static_cast<double>(y) - origin.y) / cell - 0.5); };
  double x0 = column(b.x), x1 = column(b.x + b.w) + 2, y0 = row(b.y), y1 = row(b.y + b.h) + 2;
  int cx0 = static_cast<int>(std::clamp(x0, 0.0, static_cast<double>(width - 1)));
  int cx1 = static_cast<int>(std::clamp(x1, -1.0, static_cast<double>(width - 1)));
  int cy0 = static_cast<int>(std::clamp(y0, 0.0, static_cast<double>(height - 1)));
  int cy1 = static_cast<int>(std::clamp(y1, -1.0, static_cast<double>(height - 1)));
  for (int y = cy0; y <= cy1; ++y)
    for (int x = cx0; x <= cx1; ++x)
      if (area.ContainsLocal(toLocal.TransformPoint(CellCenter(x, y)))) walkable[Index(x, y)] = value;
}

void NavGrid::LabelRegions() {
  region.assign(walkable.size(), 0);
  std::vector<int32_t> queue;
  const int stride = width + 2;
  const int steps[4] = {1, -1, stride, -stride};
  int label = 0;
  for (size_t i = 0; i < walkable.size(); ++i) {
    if (!walkable[i] || region[i]) continue;
    // A diagonal step needs both straight cells beside it free, so the parts are those of the
    // four straight neighbours.
    region[i] = ++label;
    queue.assign(1, static_cast<int32_t>(i));
    while (!queue.empty()) {
      int c = queue.back();
      queue.pop_back();
      for (int s : steps)
        if (walkable[c + s] && !region[c + s]) {
          region[c + s] = label;
          queue.push_back(c + s);
        }
    }
  }
}

Vec2 NavGrid::CellCenter(int x, int y) const {
  return {origin.x + (static_cast<float>(x) + 0.5f) * cell, origin.y + (static_cast<float>(y) + 0.5f) * cell};
}

bool NavGrid::IsWalkable(Vec2 p) const {
  if (width == 0 || !Finite(p)) return false;
  double fx = std::floor((static_cast<double>(p.x) - origin.x) / cell);
  double fy = std::floor((static_cast<double>(p.y) - origin.y) / cell);
  if (fx < 0 || fy < 0 || fx >= width || fy >= height) return false;
  return walkable[Index(static_cast<int>(fx), static_cast<int>(fy))] != 0;
}

int NavGrid::NearestWalkable(Vec2 p) const {
  if (walkableCount == 0 || !Finite(p)) return -1;
  // The cell holding p, or the edge cell nearest to it when p lies outside.
  double fx = std::floor((static_cast<double>(p.x) - origin.x) / cell);
  double fy = std::floor((static_cast<double>(p.y) - origin.y) / cell);
  int cx = static_cast<int>(std::clamp(fx, 0.0, static_cast<double>(width - 1)));
  int cy = static_cast<int>(std::clamp(fy, 0.0, static_cast<double>(height - 1)));
  if (fx == cx && fy == cy && walkable[Index(cx, cy)]) return Index(cx, cy);
  // Rings of cells around it, nearest first. Let q be p's nearest point of the grid (in the middle cell):
  // a cell of ring r is at least (r - 0.5) cells from q, and its squared distance from p is at least
  // |p - q|^2 plus the square of that, so the search ends once that bound exceeds the best found.
  double qx =
      std::clamp(static_cast<double>(p.x), static_cast<double>(origin.x), static_cast<double>(origin.x) + width * cell);
  double qy = std::clamp(static_cast<double>(p.y), static_cast<double>(origin.y),
                         static_cast<double>(origin.y) + height * cell);
  double off = (qx - p.x) * (qx - p.x) + (qy - p.y) * (qy - p.y);
  int best = -1;
  double bestD = std::numeric_limits<double>::infinity();
  auto consider = [&](int x, int y) {
    ++snapVisits;
    if (!walkable[Index(x, y)]) return;
    Vec2 c = CellCenter(x, y);
    double dx = static_cast<double>(c.x) - p.x, dy = static_cast<double>(c.y) - p.y;
    double d = dx * dx + dy * dy;
    if (d < bestD) bestD = d, best = Index(x, y);
  };
  // Each ring is cut to the grid, and the rings end at the grid's far edge: a long thin grid costs
  // its cells, not the square of its length.
  const int maxRing = std::max({cx, width - 1 - cx, cy, height - 1 - cy});
  for (int r = 0; r <= maxRing; ++r) {
    double ring = std::max(0.0, (r - 0.5) * cell);
    if (best >= 0 && off + ring * ring > bestD) break;
    if (r == 0) {
      consider(cx, cy);
      continue;
    }
    const int x0 = std::max(0, cx - r), x1 = std::min(width - 1, cx + r);
    if (cy - r >= 0)
      for (int x = x0; x <= x1; ++x) consider(x, cy - r);
    if (cy + r < height)
      for (int x = x0; x <= x1; ++x) consider(x, cy + r);
    const int y0 = std::max(0, cy - r + 1), y1 = std::min(height - 1, cy + r - 1);
    if (cx - r >= 0)
      for (int y = y0; y <= y1; ++y) consider(cx - r, y);
    if (cx + r < width)
      for (int y = y0; y <= y1; ++y) consider(cx + r, y);
  }
  return best;
}

Vec2 NavGrid::PointIn(int index, Vec2 p) const {
  const int stride = width + 2;
  int x = index % stride - 1, y = index / stride - 1;
  double fx = std::floor((static_cast<double>(p.x) - origin.x) / cell);
  double fy = std::floor((static_cast<double>(p.y) - origin.y) / cell);
  if (fx == x && fy == y) return p;
  return CellCenter(x, y);
}

NavPath NavGrid::FindPath(Vec2 from, Vec2 to) const {
  NavPath p;
  FindPath(from, to, p);
  return p;
}

bool NavGrid::FindPath(Vec2 from, Vec2 to, NavPath& out) const {
  if (!FindGridPath(from, to, out)) return false;
  StringPull(Cells(), out.points, pullScratch);
  return true;
}

NavPath NavGrid::FindGridPath(Vec2 from, Vec2 to) const {
  NavPath p;
  FindGridPath(from, to, p);
  return p;
}

bool NavGrid::FindGridPath(Vec2 from, Vec2 to, NavPath& out) const {
  out.points.clear();
  out.error = true;
  out.errorText.clear();
  snapVisits = 0;
  int start = NearestWalkable(from), goal = NearestWalkable(to);
  if (start < 0 || goal < 0) {
    out.errorText = walkableCount == 0 ? "the grid has no walkable cell" : "an end of the path is not a finite point";
    return false;
  }
  if (region[start] != region[goal]) {
    out.errorText = "the destination cannot be reached from the start";
    return false;
  }
  const int stride = width + 2;
  if (!search.Run(walkable.data(), stride, static_cast<int>(walkable.size()), start, goal, cellPath)) {
    out.errorText = "no path";
    return false;
  }
  // Corners only: a point stays when the leg into it and the leg out of it run in different directions.
  auto heading = [stride](int a, int b) {
    int dx = b % stride - a % stride, dy = b / stride - a / stride;
    return ((dx > 0) - (dx < 0)) + 3 * ((dy > 0) - (dy < 0));
  };
  out.points.push_back(PointIn(start, from));
  for (size_t i = 1; i + 1 < cellPath.size(); ++i) {
    if (heading(cellPath[i - 1], cellPath[i]) == heading(cellPath[i], cellPath[i + 1])) continue;
    int c = cellPath[i];
    out.points.push_back(CellCenter(c % stride - 1, c / stride - 1));
  }
  out.points.push_back(PointIn(goal, to));
  out.error = false;
  return true;
}

void NavGrid::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "cellSize", cellSize);
  ctx.Get(fields, "center", center);
  ctx.Get(fields, "size", size);
}

void NavGrid::Describe(nlohmann::json& out) const {
  out["cells"] = {width, height};
  out["walkable"] = walkableCount;
  out["scans"] = scanCount;
}

}  // namespace engine
