#pragma once
// Where the centre of an orthographic view may go so that the view never shows
// anything outside a bounds box: half the view's width and height in from each
// edge. On an axis where the view is as large as the box or larger, the centre
// is locked to the box's centre, so the box stays centred on screen.
#include "platform/core/Math.h"

namespace engine {

/// The allowed range of a view's centre inside a bounds box.
struct ViewLimits {
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  /// False for a box of zero size: then nothing is clamped.
  bool active = false;

  /// The limits for a view of half-height orthoSize and width/height aspect inside box.
  static ViewLimits Of(Rect box, float orthoSize, float aspect);
  /// The point moved into the limits (unchanged when not active).
  Vec2 Clamp(Vec2 centre) const;
};

}  // namespace engine
