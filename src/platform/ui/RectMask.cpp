/*
 * Computes the clip rect for drawing and filters pointer hits for a masked subtree. ClipAt climbs
 * from a node to the root, narrowing the rect at each enabled mask, while IsRaycastLocationValid
 * tests its own node's rect alone.
 */
#include "platform/ui/RectMask.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rects that merely touch count as apart. The zero size stays zero through further
  // intersections.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<Rect> RectMask::ClipAt(const Node* node) {
  std::optional<Rect> clip;
  for (const Node* n = node; n; n = n->Parent()) {
    auto* mask = n->GetComponent<RectMask>();
    if (!mask || !mask->Enabled()) continue;
    auto* rt = n->GetComponent<RectTransform>();
    if (!rt) continue;
    const Rect r = rt->CanvasRect();
    clip = clip ? Intersect(*clip, r) : r;
  }
  return clip;
}

bool RectMask::IsRaycastLocationValid(Vec2 canvasPoint, const Node* /*hitNode*/) const {
  auto* rt = GetNode() ? GetNode()->GetComponent<RectTransform>() : nullptr;
  return !rt || rt->ContainsCanvasPoint(canvasPoint);
}

void RectMask::Read(const nlohmann::json& /*fields*/, ReadContext& /*ctx*/) {}

}  // namespace engine
