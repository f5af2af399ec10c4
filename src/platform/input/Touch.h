#pragma once
// One finger on the screen, as game code polls it every frame. The mouse's left
// button is a touch too, and a turned mouse wheel shows up as a two-finger pinch.
#include "platform/core/Math.h"

namespace engine {

/// Where a touch is in its life, as seen from the current frame.
enum class TouchPhase {
  Began,       // went down this frame
  Moved,       // moved since the previous frame
  Stationary,  // held still since the previous frame
  Ended,       // lifted this frame; the touch is gone next frame
  Canceled     // taken away by the system (focus lost) this frame
};

/// The state of one touch in the current frame.
struct Touch {
  /// Stable for the touch's whole life; the lowest number free when it went down.
  int fingerId = -1;
  /// Screen pixels, origin at the top-left, y down.
  Vec2 position;
  /// Movement since the previous frame, in screen pixels.
  Vec2 deltaPosition;
  /// The phase in the current frame.
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
