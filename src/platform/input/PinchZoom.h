#pragma once
// The two-finger zoom of an orthographic camera, as a component on the
// camera's node. Step() turns this frame's pinch into a new orthographic size:
// spreading the fingers lowers the size (zooms in), closing them raises it,
// and the result stays within the minimum and maximum zoom amounts. A pinch
// starts from where the fingers are (Gestures gives no amount in the frame a
// finger goes down), so a second finger joining a drag causes no jump.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"

namespace engine {

/// Turns two-finger pinches into orthographic sizes.
class PinchZoom : public Component {
 public:
  /// Whether the player's pinches zoom.
  bool userZooming = true;
  /// Orthographic size change per screen pixel of pinch distance.
  float unitsPerPixel = 0.03f;
  /// The size the view is meant to rest at (0: none); the camera controller may return to it.
  float idealZoomAmount = 0;
  /// Smallest size a pinch may ask for (0: no lower limit).
  float minimumZoomAmount = 0;
  /// Largest size a pinch may ask for (0: no upper limit).
  float maximumZoomAmount = 0;

  /// The size after this frame's pinch, starting from size. A size already outside the limits is only
  /// moved into them when a pinch happens; with no pinch, or zooming off, size comes back unchanged.
  float Step(float size) const;
  /// Reads the fields above by their names.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;
};

}  // namespace engine
