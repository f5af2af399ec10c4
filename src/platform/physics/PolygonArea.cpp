/*
 * Keeps a polygon's corners and their bounding rectangle in step and answers point tests in local
 * space. Corners arrive through SetPoints, called directly or by Read once a whole JSON list has
 * passed its checks; it recomputes the bounds before ShapeChanged raises the version counters.
 */
#include "platform/physics/PolygonArea.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/ReadContext.h"

namespace engine {

namespace {
// Whether p lies on the segment a-b (within a small tolerance for float corners).
bool OnSegment(Vec2 p, Vec2 a, Vec2 b) {
  float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  float len = (b - a).Length();
  // The cross product is the distance from p to the line times the edge length, so the limit
  // scales with the length: on an edge 10 long it is 1e-4, which lets p lie 1e-5 off the line.
  // Edges shorter than 1 use the limit for length 1.
  if (std::abs(cross) > 1e-5f * std::max(len, 1.0f)) return false;
  return p.x >= std::min(a.x, b.x) - 1e-6f && p.x <= std::max(a.x, b.x) + 1e-6f && p.y >= std::min(a.y, b.y) - 1e-6f &&
         p.y <= std::max(a.y, b.y) + 1e-6f;
}
}  // namespace

void PolygonArea::SetPoints(std::vector<Vec2> corners) {
  points = std::move(corners);
  bounds = {};
  if (!points.empty()) {
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (Vec2 p : points) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    bounds = {x0, y0, x1 - x0, y1 - y0};
  }
  ShapeChanged();
}

Rect PolygonArea::LocalBounds() const {
  return bounds;
}

void PolygonArea::AppendShape(std::vector<float>& out) const {
  out.push_back(2);
  for (Vec2 p : points) out.insert(out.end(), {p.x, p.y});
}

bool PolygonArea::ContainsLocal(Vec2 p) const {
  size_t n = points.size();
  if (n < 3) return false;
  bool inside = false;
  // j trails i by one and starts at the last corner, so the closing edge is tested too. The strict
  // > on both ends skips horizontal edges, which keeps the division from meeting zero, and counts
  // a corner level with p once for two edges passing through it.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    Vec2 a = points[i], b = points[j];
    if (OnSegment(p, a, b)) return true;
    // Even-odd: count the edges a ray to the right of p crosses.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

void PolygonArea::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ReadLayers(fields, ctx);
  auto it = fields.find("points");
  if (it == fields.end()) return;
  // Corners are gathered aside, so a bad entry midway leaves the current points and bounds as they
  // were.
  std::vector<Vec2> read;
  bool ok = it->is_array();
  for (size_t i = 0; ok && i < it->size(); ++i) {
    const auto& pt = (*it)[i];
    ok = pt.is_array() && pt.size() == 2 && pt[0].is_number() && pt[1].is_number();
    if (ok) read.push_back({pt[0].get<float>(), pt[1].get<float>()});
  }
  if (!ok) {
    ctx.Fail("", "'points' must be a list of [x, y] corners");
    return;
  }
  SetPoints(std::move(read));
}

}  // namespace engine
