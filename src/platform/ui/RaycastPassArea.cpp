/*
 * Filters pointer hits by testing the point against another node's rect, looked up anew on each
 * call.
 */
#include "platform/ui/RaycastPassArea.h"

#include <nlohmann/json.hpp>

#include "platform/core/ReadContext.h"
#include "platform/ui/RectTransform.h"

namespace engine {

bool RaycastPassArea::IsRaycastLocationValid(Vec2 canvasPoint, const Node*) const {
  Node* area = passArea.Get();
  auto* rt = area && area->ActiveInHierarchy() ? area->GetComponent<RectTransform>() : nullptr;
  // An area node without a RectTransform lets nothing through either.
  return !(rt && rt->ContainsCanvasPoint(canvasPoint));
}

void RaycastPassArea::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.GetNode(fields, "passArea", passArea);
}

}  // namespace engine
