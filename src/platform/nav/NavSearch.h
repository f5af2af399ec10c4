#pragma once
// A* over a grid of cells, with its state kept between searches: per-cell
// records stamped with the search's number (so a new search clears nothing)
// and one open list whose storage is reused. Eight neighbours; a diagonal step
// needs both cells beside it walkable; ties go to the entry nearer the goal,
// then to the lower cell index, so the same grid always gives the same path.
// It jumps (jump point search): only cells where the way may turn enter the
// open list, which keeps long floors and shafts cheap.
// The octile distance guides it; it never overestimates, so the first path
// found is the cheapest.
#include <cstdint>
#include <vector>

namespace engine {

/// Reusable A* state for one grid.
class NavSearch {
 public:
  /// The cheapest path from start to goal over a padded grid (stride cells per row, a border of blocked
  /// cells all round); cells gets its turning cells (jump points), start first and goal last, joined by
  /// straight or diagonal legs. false when the goal cannot be reached.
  bool Run(const uint8_t* walkable, int stride, int cellCount, int start, int goal, std::vector<int32_t>& cells);
  /// Cells taken off the open list by the last search.
  int Expanded() const { return expanded; }

 private:
  struct Record {
    float g = 0;
    int32_t parent = -1;
    uint32_t stamp = 0;  // 2 * search + 1 once seen, 2 * search + 2 once closed
  };
  struct Open {
    float f, h;
    int32_t cell;
  };
  std::vector<Record> records;
  std::vector<Open> open;
  uint32_t searchStamp = 0;
  int expanded = 0;
};

}  // namespace engine
