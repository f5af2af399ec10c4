#pragma once
// The way a path tween travels: straight segments between points, or a
// Catmull-Rom curve through them. The curve is walked at constant speed: a
// share of the tween is a share of the path's length. Curved paths measure
// their length on `resolution` pieces per segment; straight ones need no pieces.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// How a path joins its points.
enum class PathType { Linear, CatmullRom };

/// A path through points, walked by share of its length.
class PathCurve {
 public:
  /// A path through the points in order (at least one; none gives the origin).
  PathCurve(std::vector<Vec3> points, PathType type = PathType::Linear, int resolution = 10);

  /// The point at a share of the length (clamped to 0..1); the last point exactly at 1.
  Vec3 At(double share) const;
  /// Length of the path as measured.
  double Length() const { return cumulative.empty() ? 0 : cumulative.back(); }

 private:
  // Point of segment `seg` at parameter u (0..1).
  Vec3 OnSegment(size_t seg, double u) const;

  std::vector<Vec3> points;
  PathType type;
  int steps;                       // pieces per segment
  std::vector<double> cumulative;  // length at each piece boundary
};

}  // namespace engine
