#include "platform/nav/NavSearch.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

constexpr float kDiagonal = 1.41421356f;

// The octile distance in cells: diagonal steps while both axes differ, straight ones after.
float Octile(int dx, int dy) {
  dx = std::abs(dx);
  dy = std::abs(dy);
  int lo = std::min(dx, dy), hi = std::max(dx, dy);
  return static_cast<float>(hi - lo) + kDiagonal * static_cast<float>(lo);
}

}  // namespace

bool NavSearch::Run(const uint8_t* walkable, int stride, int cellCount, int start, int goal,
                    std::vector<int32_t>& cells) {
  cells.clear();
  expanded = 0;
  if (start < 0 || goal < 0 || start >= cellCount || goal >= cellCount || !walkable[start] || !walkable[goal])
    return false;
  if (records.size() != static_cast<size_t>(cellCount) || searchStamp > std::numeric_limits<uint32_t>::max() - 4) {
    records.assign(static_cast<size_t>(cellCount), Record{});
    searchStamp = 0;
  }
  searchStamp += 2;
  const uint32_t seen = searchStamp + 1, closed = searchStamp + 2;
  const int gx = goal % stride, gy = goal / stride;

  auto guide = [gx, gy](int x, int y) { return Octile(x - gx, y - gy); };

  // Open entries come off lowest f first; among equal f the one nearer the goal, then the lower cell.
  auto later = [](const Open& a, const Open& b) {
    if (a.f != b.f) return a.f > b.f;
    if (a.h != b.h) return a.h > b.h;
    return a.cell > b.cell;
  };
  open.clear();
  Record* rec = records.data();
  rec[start] = {0, -1, seen};
  float h0 = guide(start % stride, start / stride);
  open.push_back({h0, h0, start});

  // Jump point search: from a cell the search runs straight or diagonally over the cells that no
  // cheaper way could reach, and stops (a jump point) only at the goal, where a side opens behind a
  // corner (a forced neighbour) or, on a diagonal, where a straight run from it would stop. Only jump
  // points enter the open list, so long corridors cost a scan of cells instead of a heap entry each.
  // With a diagonal step allowed only between two free cells the rules are those of the
  // "no corner cutting" variant; the legs between jump points are straight or diagonal.
  auto free = [walkable](int c) { return walkable[c] != 0; };
  // A straight run from c (excluded) by step d; side is the step across it. The jump point or -1.
  auto runStraight = [&](int c, int d, int side) {
    for (int n = c + d;; n += d) {
      if (!free(n)) return -1;
      if (n == goal) return n;
      if ((free(n + side) && !free(n - d + side)) || (free(n - side) && !free(n - d - side))) return n;
    }
  };
  // A diagonal run from c (excluded) by dx and dy (dy a whole row), each step between two free cells.
  auto runDiagonal = [&](int c, int dx, int dy) {
    for (int n = c;;) {
      if (!free(n + dx) || !free(n + dy)) return -1;
      n += dx + dy;
      if (!free(n)) return -1;
      if (n == goal) return n;
      if (runStraight(n, dx, stride) >= 0 || runStraight(n, dy, 1) >= 0) return n;
    }
  };
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  auto reach = [&](int from, int fx, int fy, float g, int to) {
    if (to < 0) return;
    int tx = to % stride, ty = to / stride;
    Record& r = rec[to];
    if (r.stamp == closed) return;
    float ng = g + Octile(tx - fx, ty - fy);
    if (r.stamp == seen && ng >= r.g) return;
    r = {ng, from, seen};
    float h = guide(tx, ty);
    open.push_back({ng + h, h, to});
    std::push_heap(open.begin(), open.end(), later);
  };
  // The runs worth making from a cell: every direction at the start, else those its arrival leaves open.
  auto expand = [&](int cell, int cx, int cy, float g, int parent) {
    auto straight = [&](int dx, int dy) {
      reach(cell, cx, cy, g, runStraight(cell, dx + dy * stride, dx ? stride : 1));
    };
    auto diagonal = [&](int dx, int dy) {
      if (free(cell + dx) && free(cell + dy * stride)) reach(cell, cx, cy, g, runDiagonal(cell, dx, dy * stride));
    };
    if (parent < 0) {
      straight(1, 0), straight(-1, 0), straight(0, 1), straight(0, -1);
      diagonal(1, 1), diagonal(-1, 1), diagonal(1, -1), diagonal(-1, -1);
      return;
    }
    int dx = sign(cx - parent % stride), dy = sign(cy - parent / stride);
    if (dx && dy) {
      straight(dx, 0), straight(0, dy), diagonal(dx, dy);
    } else if (dx) {
      straight(dx, 0), straight(0, 1), straight(0, -1);
      diagonal(dx, 1), diagonal(dx, -1);
    } else {
      straight(0, dy), straight(1, 0), straight(-1, 0);
      diagonal(1, dy), diagonal(-1, dy);
    }
  };

  while (!open.empty()) {
    std::pop_heap(open.begin(), open.end(), later);
    int cell = open.back().cell;
    open.pop_back();
    Record& r = rec[cell];
    if (r.stamp == closed) continue;  // an older entry of a cell reached more cheaply since
    r.stamp = closed;
    ++expanded;
    if (cell == goal) break;
    expand(cell, cell % stride, cell / stride, r.g, r.parent);
  }
  if (rec[goal].stamp != closed) return false;
  for (int c = goal; c >= 0; c = rec[c].parent) cells.push_back(c);
  std::reverse(cells.begin(), cells.end());
  return true;
}

}  // namespace engine
