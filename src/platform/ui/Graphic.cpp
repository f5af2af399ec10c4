/*
 * Supplies what drawable elements have in common: finding their rect, testing a point against it
 * and reading the shared fields.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
  return GetNode() ? GetNode()->GetComponent<RectTransform>() : nullptr;
}

bool Graphic::HitTest(Vec2 canvasPt) const {
  if (!raycastTarget) return false;
  RectTransform* rt = GetRectTransform();
  // Without a RectTransform there is no area, so nothing can hit.
  return rt && rt->ContainsCanvasPoint(canvasPt);
}

void Graphic::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "color", color);
  ctx.Get(fields, "raycastTarget", raycastTarget);
}

}  // namespace engine
