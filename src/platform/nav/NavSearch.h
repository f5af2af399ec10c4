#pragma once
// A* over a grid of cells, with its state kept between searches: per-cell
// records stamped with the search's number (so a new search clears nothing)
// and one open list whose storage is reused. Eight neighbours; a diagonal step
// needs both cells beside it walkable; ties go to the entry nearer the goal,
// then to the lower cell index, so the same grid always gives the same path.
//
// The guide is the larger of the octile distance and a landmark bound: for a
// few landmark cells the grid knows every cell's step count from the landmark
// (steps of 1, diagonals too, which never exceeds the true cost), and by the
// triangle rule |d(L, goal) - d(L, cell)| never overestimates what is left.
// In a tower of long floors joined by one shaft the octile distance alone lets
// the search flood every floor; the landmarks see that the way runs through
// the shaft. Both bounds are consistent, so the first path found is the cheapest.
#include <cstdint>
#include <vector>

namespace engine {

/// Step counts from a few landmark cells: dist[cell * stride + i] for landmark i < count, -1 where unreached.
struct NavLandmarks {
  const int32_t* dist = nullptr;
  int stride = 0;
  int count = 0;
};

/// Reusable A* state for one grid.
class NavSearch {
 public:
  /// Most landmarks a grid places.
  static constexpr int kMaxLandmarks = 16;
  /// Landmarks one search uses: those that bound the cost from start to goal best.
  static constexpr int kActiveLandmarks = 4;
  /// The cheapest cell path from start to goal over a padded grid (stride cells per row, a border of
  /// blocked cells all round); cells gets the path, start first. false when the goal cannot be reached.
  bool Run(const uint8_t* walkable, int stride, int cellCount, int start, int goal, NavLandmarks landmarks,
           std::vector<int32_t>& cells);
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
