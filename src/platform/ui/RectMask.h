#pragma once
// A rectangular clipping mask for a UI subtree (a scrolling list's viewport):
// every graphic on the mask's node and below it is drawn only inside the
// mask's rect, and a pointer outside that rect reaches none of them. Masks
// nest: what shows is the intersection of every enabled mask above a graphic.
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EventHandlers.h"

namespace engine {

class Node;

/// Clips drawing and pointer hits of its subtree to its node's RectTransform.
class RectMask : public Component, public IRaycastFilter {
 public:
  /// The canvas rect a graphic on this node may draw in: the intersection of every enabled mask on the
  /// node and above it (empty when they do not overlap); nullopt when no mask is above it.
  static std::optional<Rect> ClipAt(const Node* node);
  /// A hit counts only inside the mask's rect.
  bool IsRaycastLocationValid(Vec2 canvasPoint, const Node* hitNode) const override;
  /// No fields.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;
};

/// The overlap of two rects (zero size when they do not overlap).
Rect Intersect(Rect a, Rect b);

}  // namespace engine
