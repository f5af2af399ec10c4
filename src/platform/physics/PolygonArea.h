#pragma once
// A polygon trigger area: corners in the node's local space, in order (either
// way round). Fewer than three corners make an area that contains nothing.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/physics/TriggerArea.h"

namespace engine {

/// A polygon-shaped area.
class PolygonArea : public TriggerArea {
 public:
  /// The corners, local units.
  const std::vector<Vec2>& Points() const { return points; }
  /// Replaces the corners.
  void SetPoints(std::vector<Vec2> corners);

  /// Inside the polygon (even-odd rule; points on an edge count as inside).
  bool ContainsLocal(Vec2 p) const override;
  /// The rectangle around the corners.
  Rect LocalBounds() const override;
  /// The kind, then the corners.
  void AppendShape(std::vector<float>& out) const override;
  /// Reads points as [[x, y], ...]; a malformed list fails the load and keeps no corner.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;

 private:
  std::vector<Vec2> points;
  Rect bounds;  // around the corners, worked out when they change
};

}  // namespace engine
