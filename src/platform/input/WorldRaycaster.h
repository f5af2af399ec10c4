#pragma once
// What lies under a screen point in the world: the topmost node with a trigger
// area (box or polygon) under the point that has a pointer handler (down, up or
// click) on itself or an ancestor. The point goes through the main camera from
// screen to world. Nodes are on top by the sorting order of the sprite on the
// same node (0 without one), then by hierarchy order, as they are drawn. An
// area with no pointer handler above it lets the tap through to what is below.
// The event system asks the UI first; only a tap the UI does not take reaches
// the world.
#include "platform/core/Math.h"

namespace engine {

class Node;

/// Raycasts screen points into the world's areas.
class WorldRaycaster {
 public:
  /// The topmost pickable node under a screen point; nullptr with no main camera or nothing there.
  static Node* Raycast(Vec2 screen);
};

}  // namespace engine
