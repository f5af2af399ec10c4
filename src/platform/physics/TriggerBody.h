#pragma once
// A body: the point (its node's world position) that trigger areas watch. After
// each fixed step an area the body has newly come inside sends one enter event
// to the components of the body's node (ITriggerEnterHandler); staying inside
// sends nothing, and leaving and coming back sends it again. A body switched
// off forgets the areas it was in.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class TriggerArea;

/// A point that enters trigger areas.
class TriggerBody : public Component {
 public:
  /// The point areas test: the node's world position, x and y.
  Vec2 WorldPoint() const;
  /// Whether the body is inside the area as of the last check.
  bool IsInside(const TriggerArea* area) const;
  /// Number of areas the body was inside at the last check.
  int AreasInside() const { return static_cast<int>(inside.size()); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2D;
  std::vector<uint64_t> inside;  // serials of the areas the body was inside at the last check, in order
  // The node's world version when the last check tested the body: with the same areas and the same
  // version the body is in the very same areas.
  bool tested = false;
  uint64_t testedVersion = 0;
};

}  // namespace engine
