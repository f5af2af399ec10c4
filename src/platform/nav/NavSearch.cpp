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
  // Open entries come off lowest f first; among equal f the one nearer the goal, then the lower cell.
  auto later = [](const Open& a, const Open& b) {
    if (a.f != b.f) return a.f > b.f;
    if (a.h != b.h) return a.h > b.h;
    return a.cell > b.cell;
  };
  open.clear();
  Record* rec = records.data();
  rec[start] = {0, -1, seen};
  float h0 = Octile(start % stride - gx, start / stride - gy);
  open.push_back({h0, h0, start});

  // Straight neighbours first, then the diagonals with the two straight cells each one passes.
  const int straight[4] = {1, -1, stride, -stride};
  struct Diagonal {
    int offset, sideA, sideB;
  };
  const Diagonal diagonals[4] = {
      {1 + stride, 1, stride}, {-1 + stride, -1, stride}, {1 - stride, 1, -stride}, {-1 - stride, -1, -stride}};

  auto relax = [&](int from, int to, float g) {
    Record& r = rec[to];
    if (r.stamp == closed) return;
    if (r.stamp == seen && g >= r.g) return;
    r = {g, from, seen};
    float h = Octile(to % stride - gx, to / stride - gy);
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
    float g = r.g;
    for (int off : straight)
      if (walkable[cell + off]) relax(cell, cell + off, g + 1);
    for (const Diagonal& d : diagonals)
      if (walkable[cell + d.offset] && walkable[cell + d.sideA] && walkable[cell + d.sideB])
        relax(cell, cell + d.offset, g + kDiagonal);
  }
  if (rec[goal].stamp != closed) return false;
  for (int c = goal; c >= 0; c = rec[c].parent) cells.push_back(c);
  std::reverse(cells.begin(), cells.end());
  return true;
}

}  // namespace engine
