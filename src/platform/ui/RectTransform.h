#pragma once
// The layout box of a UI node, in canvas units (origin at the canvas's
// lower-left, y up). It is placed inside the nearest ancestor RectTransform:
// the anchors pick a point or an area of the parent rect, the pivot is the
// point of this rect that anchoredPosition moves, and sizeDelta is the size
// beyond the anchor area. The node's localScale then scales the rect about its
// pivot, and applies to everything below it.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// Position and size of a UI element relative to its parent rect.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  /// The rectangle in canvas units, after the parents' rects and every localScale on the way.
  Rect CanvasRect() const;
  /// The unscaled size of the rect (what children lay themselves out in).
  Vec2 RectSize() const;
  /// Whether a canvas point lies inside CanvasRect (edges included).
  bool ContainsCanvasPoint(Vec2 p) const;
  /// The nearest RectTransform above this node, or nullptr.
  RectTransform* ParentRect() const;
  /// Sum of the z rotations (degrees) of this node and the RectTransform nodes above it.
  float CanvasRotation() const;

  /// Reads anchorMin, anchorMax, pivot, anchoredPosition and sizeDelta.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;

 private:
  // Maps this node's local units (origin at its pivot) to canvas units.
  struct Frame {
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
    Rect local;  // the rect in local units, relative to the pivot
  };
  Frame ComputeFrame() const;
};

}  // namespace engine
