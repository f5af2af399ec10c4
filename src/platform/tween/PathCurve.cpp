/*
 * Samples a path through given points by share of distance, so equal shares cover roughly equal
 * lengths. The constructor adds up short chords along the curve; At searches those running lengths
 * and has OnSegment compute the position.
 */
#include "platform/tween/PathCurve.h"

#include <algorithm>

namespace engine {

PathCurve::PathCurve(std::vector<Vec3> points_, PathType type_, int resolution)
    : points(std::move(points_)), type(type_), steps(type_ == PathType::Linear ? 1 : std::max(1, resolution)) {
  // Without at least one point the segment count below would wrap around.
  if (points.empty()) points.push_back({});
  size_t segments = points.size() - 1;
  cumulative.reserve(segments * steps + 1);
  cumulative.push_back(0);
  Vec3 prev = points.front();
  for (size_t s = 0; s < segments; ++s) {
    for (int k = 1; k <= steps; ++k) {
      Vec3 p = OnSegment(s, static_cast<double>(k) / steps);
      cumulative.push_back(cumulative.back() + (p - prev).Length());
      prev = p;
    }
  }
}

Vec3 PathCurve::OnSegment(size_t seg, double u) const {
  const Vec3& a = points[seg];
  const Vec3& b = points[seg + 1];
  auto t = static_cast<float>(u);
  if (type == PathType::Linear) return Vec3::Lerp(a, b, t);
  // Missing neighbours at the ends are mirrored, so the curve leaves and arrives straight.
  Vec3 before = seg > 0 ? points[seg - 1] : a * 2 - b;
  Vec3 after = seg + 2 < points.size() ? points[seg + 2] : b * 2 - a;
  float t2 = t * t, t3 = t2 * t;
  // Uniform Catmull-Rom: t = 0 yields a and t = 1 yields b, so neighbouring segments join.
  return (a * 2 + (b - before) * t + (before * 2 - a * 5 + b * 4 - after) * t2 +
          (a * 3 - before - b * 3 + after) * t3) *
         0.5f;
}

Vec3 PathCurve::At(double share) const {
  if (share >= 1 || points.size() == 1) return points.back();
  if (share <= 0) return points.front();
  double total = Length();
  if (total <= 0) return points.back();
  double want = share * total;
  // The last entry not above want starts the piece, which passes over zero-length pieces from
  // repeated points.
  auto it = std::upper_bound(cumulative.begin(), cumulative.end(), want);
  size_t piece = static_cast<size_t>(std::distance(cumulative.begin(), it)) - 1;
  piece = std::min(piece, cumulative.size() - 2);
  double len = cumulative[piece + 1] - cumulative[piece];
  double within = len > 0 ? (want - cumulative[piece]) / len : 0;
  // With 4 steps, piece 6 and within 0.5 give segment 1 and u = (2 + 0.5) / 4 = 0.625.
  size_t seg = piece / steps;
  double u = (static_cast<double>(piece % steps) + within) / steps;
  return OnSegment(seg, u);
}

}  // namespace engine
