#pragma once
// What lies under a screen point in the UI: the topmost graphic that takes
// pointer events. Canvases are tried in drawing order (sortingOrder, then
// creation) and graphics in the canvas's drawing order, so the last hit is the
// one on top. A graphic counts when it is active and not queued for
// destruction, raycastTarget is on, the point is inside its rect, no canvas
// group above it lets the pointer through, and no raycast filter above it (a
// scroll view's viewport) rules the point out.
#include "platform/core/Math.h"

namespace engine {

class Canvas;
class Graphic;
class Node;

/// Raycasts screen points into the UI.
class UiRaycaster {
 public:
  /// The result of a raycast; node is nullptr when nothing was hit.
  struct Hit {
    Node* node = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
  };
  /// The topmost raycast target under a screen point.
  static Hit Raycast(Vec2 screen);
  /// Whether every raycast filter on the node and above it takes a hit on the node at a canvas point.
  static bool FiltersAllow(const Node* node, Vec2 canvasPoint);
  /// The outermost canvas a node is on (the main canvas for nodes outside any); nullptr when there is none.
  static Canvas* CanvasOf(const Node* node);
};

}  // namespace engine
