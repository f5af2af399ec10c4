#pragma once
// The gestures a camera controller reads once per frame, after the event
// system has run (see the frame order in Input.h): the drag of a single
// touch, the pinch of two touches (the mouse wheel's pinch pair counts, at
// Input::kPinchPerWheelTick pixels a tick), and whether the pointer is the
// UI's. A touch that went down on the UI stays the UI's while it is held, so
// dragging a list or pressing a button never moves the camera, while a drag
// that began on the world keeps panning when it passes under a panel. Each
// value is this frame's amount only; nothing is smoothed or remembered, so a
// reader that sums the values every frame gets the whole gesture.
#include "platform/core/Math.h"

namespace engine {

/// Drag and pinch amounts of the current frame, for camera controllers (static).
class Gestures {
 public:
  /// The single touch's movement this frame in screen pixels (x right, y down); zero unless exactly one
  /// touch is down, it is the world's (not the UI's) and it was not taken away by the system.
  static Vec2 DragDelta();
  /// How much the distance between the two touches changed this frame in screen pixels (positive when they
  /// spread); zero unless exactly two touches are down and neither is the UI's, and zero in the frame a
  /// touch of the pair goes down (a pinch starts from where the fingers are).
  static float PinchDistanceDelta();
  /// This frame's distance between the two touches divided by last frame's (above 1 when they spread);
  /// 1 whenever PinchDistanceDelta is zero.
  static float PinchScaleDelta();
  /// Whether the pointer is over the UI: any current touch is the UI's, or with no touch the mouse is over a
  /// UI element (EventSystem::IsPointerOverUI).
  static bool IsPointerOverUI();
};

}  // namespace engine
