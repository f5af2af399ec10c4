#pragma once
// String-pulling over the walkable grid: a path found cell to cell (straight and
// 45-degree legs) is pulled tight wherever a straight line between two of its
// points stays on walkable cells, as navigation libraries do after a grid search.
// The line test is conservative: a line touching a blocked cell, or passing
// through a corner beside one, is not clear, so a pulled path never squeezes
// where the grid's own diagonal steps may not.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// The cells of a grid as the line test reads them.
struct GridCells {
  const uint8_t* walkable;  // padded: (width + 2) * (height + 2), a blocked border all round
  int width, height;
  Vec2 origin;  // lower-left corner in world units
  float cell;   // side of a cell in world units

  /// Whether every point of the segment from a to b lies on walkable cells, the segment touching no
  /// blocked cell (corners included).
  bool LineClear(Vec2 a, Vec2 b) const;
};

/// Pulls the path tight: drops every point the line of sight lets it skip, greedily from the start.
/// The ends stay; the result is never longer than the path given and each new leg is LineClear. scratch
/// is storage reused between calls.
void StringPull(const GridCells& grid, std::vector<Vec2>& points, std::vector<Vec2>& scratch);

}  // namespace engine
