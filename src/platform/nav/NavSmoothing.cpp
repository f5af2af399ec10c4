#include "platform/nav/NavSmoothing.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Crossings closer than this (in cells along the line's parameter) count as one: the line passes a corner.
constexpr double kCornerSlack = 1e-9;

}  // namespace

bool GridCells::LineClear(Vec2 a, Vec2 b) const {
  if (width <= 0 || height <= 0 || !(cell > 0)) return false;
  const double ax = (static_cast<double>(a.x) - origin.x) / cell, ay = (static_cast<double>(a.y) - origin.y) / cell;
  const double bx = (static_cast<double>(b.x) - origin.x) / cell, by = (static_cast<double>(b.y) - origin.y) / cell;
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return false;
  auto free = [this](long long x, long long y) {
    return x >= 0 && y >= 0 && x < width && y < height &&
           walkable[static_cast<size_t>((x + 1) + (y + 1) * (width + 2))] != 0;
  };
  long long x = static_cast<long long>(std::floor(ax)), y = static_cast<long long>(std::floor(ay));
  const long long xe = static_cast<long long>(std::floor(bx)), ye = static_cast<long long>(std::floor(by));
  const double dx = bx - ax, dy = by - ay;
  const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
  // A line running along a grid line touches the cells on both sides of it.
  const bool alongX = sy == 0 && ay == std::floor(ay), alongY = sx == 0 && ax == std::floor(ax);
  // A point on a cell's lower or left edge also touches the cell below or to the left.
  auto clear = [&](long long cx, long long cy) {
    return free(cx, cy) && (!alongX || free(cx, cy - 1)) && (!alongY || free(cx - 1, cy));
  };
  if (!clear(x, y)) return false;
  const double inf = std::numeric_limits<double>::infinity();
  double tx = sx ? (sx > 0 ? std::floor(ax) + 1 - ax : ax - std::floor(ax)) / std::abs(dx) : inf;
  double ty = sy ? (sy > 0 ? std::floor(ay) + 1 - ay : ay - std::floor(ay)) / std::abs(dy) : inf;
  // Starting on a cell's left or lower edge going left or down, the first crossing is at once.
  const double stepX = sx ? 1 / std::abs(dx) : inf, stepY = sy ? 1 / std::abs(dy) : inf;
  // Every crossing moves one cell nearer the end: at most this many, whatever rounding does.
  long long budget = std::abs(xe - x) + std::abs(ye - y) + 2;
  while ((x != xe || y != ye) && budget-- > 0) {
    if (std::abs(tx - ty) <= kCornerSlack) {
      // Through a corner: both cells beside it must be free, as for a diagonal step of a search.
      if (!clear(x + sx, y) || !clear(x, y + sy)) return false;
      x += sx, y += sy, tx += stepX, ty += stepY;
    } else if (tx < ty) {
      x += sx, tx += stepX;
    } else {
      y += sy, ty += stepY;
    }
    if (!clear(x, y)) return false;
  }
  return x == xe && y == ye;
}

void StringPull(const GridCells& grid, std::vector<Vec2>& points, std::vector<Vec2>& scratch) {
  if (points.size() < 3) return;
  scratch.clear();
  scratch.push_back(points.front());
  size_t anchor = 0;
  while (anchor + 1 < points.size()) {
    // The farthest point in a row still in plain sight of the anchor; the next one at least, so a
    // leg of the grid's own path stays as it was where the line test is stricter than the search.
    size_t far = anchor + 1;
    while (far + 1 < points.size() && grid.LineClear(points[anchor], points[far + 1])) ++far;
    scratch.push_back(points[far]);
    anchor = far;
  }
  points.swap(scratch);
}

}  // namespace engine
