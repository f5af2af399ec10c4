#pragma once
// A raycast filter that lets the pointer through an area: hits on this node and
// everything below it count everywhere except inside the rect of another node
// (passArea). With a full-screen layer that takes the pointer, a touch inside
// the area reaches whatever lies under the layer (another panel's button, or
// the world), and every other touch is swallowed by the layer.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/ui/EventHandlers.h"

namespace engine {

/// Lets the pointer through the rect of passArea.
class RaycastPassArea : public Component, public IRaycastFilter {
 public:
  /// The node whose rect lets the pointer through; without one (or when it is inactive) nothing passes.
  Handle<Node> passArea;

  /// False inside passArea's rect (the hit goes to what lies below), true elsewhere.
  bool IsRaycastLocationValid(Vec2 canvasPoint, const Node* hitNode) const override;
  /// Reads passArea (a node path).
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;
};

}  // namespace engine
