#pragma once
// The one-finger pan of a camera, as a component on the camera's node: each
// frame it turns the world drag of Gestures into a step in world units that
// moves the camera against the finger, so the content follows it. A camera
// controller reads Step() and moves its camera; with userPanning off the step
// is zero (panels and tutorials switch it off while they hold the screen).
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// Turns one-finger drags into camera steps while user panning is on.
class PanGesture : public Component {
 public:
  /// Whether the player's drags pan the camera.
  bool userPanning = true;
  /// World units one screen pixel of drag stands for.
  float unitsPerPixel = 0.03f;

  /// This frame's drag in world units, x right and y up, the way the finger went; zero while user panning
  /// is off or no single world touch moved. A camera moves by minus this to keep the content under the finger.
  Vec3 Step() const;
  /// Reads userPanning and unitsPerPixel.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;
};

}  // namespace engine
