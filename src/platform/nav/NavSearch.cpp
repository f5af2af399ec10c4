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

bool NavSearch::Run(const uint8_t* walkable, int stride, int cellCount, int start, int goal, NavLandmarks landmarks,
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

  // The landmarks that reach the goal and bound the start's cost best, with the goal's distances.
  const int k = landmarks.dist ? std::min(landmarks.count, kMaxLandmarks) : 0, ks = landmarks.stride;
  int used[kActiveLandmarks], goalDist[kActiveLandmarks], n = 0;
  {
    struct Candidate {
      int bound, index;
    };
    Candidate all[kMaxLandmarks];
    int m = 0;
    for (int i = 0; i < k; ++i) {
      int32_t dg = landmarks.dist[static_cast<size_t>(goal) * ks + i];
      int32_t ds = landmarks.dist[static_cast<size_t>(start) * ks + i];
      if (dg >= 0 && ds >= 0) all[m++] = {std::abs(dg - ds), i};
    }
    std::sort(all, all + m, [](const Candidate& a, const Candidate& b) {
      return a.bound != b.bound ? a.bound > b.bound : a.index < b.index;
    });
    for (int i = 0; i < m && n < kActiveLandmarks; ++i) {
      used[n] = all[i].index;
      goalDist[n++] = landmarks.dist[static_cast<size_t>(goal) * ks + all[i].index];
    }
  }
  auto guide = [&](int cell, int x, int y) {
    float h = Octile(x - gx, y - gy);
    if (n == 0) return h;
    const int32_t* row = landmarks.dist + static_cast<size_t>(cell) * ks;
    int best = 0;
    for (int i = 0; i < n; ++i) best = std::max(best, std::abs(goalDist[i] - row[used[i]]));
    return std::max(h, static_cast<float>(best));
  };

  // Open entries come off lowest f first; among equal f the one nearer the goal, then the lower cell.
  auto later = [](const Open& a, const Open& b) {
    if (a.f != b.f) return a.f > b.f;
    if (a.h != b.h) return a.h > b.h;
    return a.cell > b.cell;
  };
  open.clear();
  Record* rec = records.data();
  rec[start] = {0, -1, seen};
  float h0 = guide(start, start % stride, start / stride);
  open.push_back({h0, h0, start});

  // Straight neighbours first, then the diagonals with the two straight cells each one passes.
  struct Step {
    int dx, dy;
  };
  const Step straight[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  const Step diagonal[4] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

  auto relax = [&](int from, int to, int x, int y, float g) {
    Record& r = rec[to];
    if (r.stamp == closed) return;
    if (r.stamp == seen && g >= r.g) return;
    r = {g, from, seen};
    float h = guide(to, x, y);
    open.push_back({g + h, h, to});
    std::push_heap(open.begin(), open.end(), later);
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
    const float g = r.g;
    const int cx = cell % stride, cy = cell / stride;
    for (Step s : straight) {
      int to = cell + s.dx + s.dy * stride;
      if (walkable[to]) relax(cell, to, cx + s.dx, cy + s.dy, g + 1);
    }
    for (Step s : diagonal) {
      int to = cell + s.dx + s.dy * stride;
      if (walkable[to] && walkable[cell + s.dx] && walkable[cell + s.dy * stride])
        relax(cell, to, cx + s.dx, cy + s.dy, g + kDiagonal);
    }
  }
  if (rec[goal].stamp != closed) return false;
  for (int c = goal; c >= 0; c = rec[c].parent) cells.push_back(c);
  std::reverse(cells.begin(), cells.end());
  return true;
}

}  // namespace engine
