#pragma once
// A path found over the walkable grid: the corners to walk through, start first.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// The answer to a path search.
struct NavPath {
  /// True when no path was found (no grid, no walkable cell, or the ends are not connected).
  bool error = true;
  /// World points from the start to the end: the start, every corner, the end.
  std::vector<Vec2> points;
  /// Why the search failed; empty on success.
  std::string errorText;
};

}  // namespace engine
