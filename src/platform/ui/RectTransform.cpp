/*
 * Resolves anchors, pivot and localScale into a rect in canvas units. ComputeFrame recurses up
 * through ParentRect and then builds offset, scale and local rect level by level on the way back.
 * Nothing is cached, so a changed field shows in the next call, at the price of a full climb each
 * time. Rotation stays out of the frame: CanvasRect gives the unrotated box and CanvasRotation
 * sums the angles separately.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {
// The rect children of a canvas-less tree are laid out in.
Vec2 FallbackCanvasSize() {
  Canvas* c = Canvas::Main();
  return c ? c->referenceSize : Vec2{1440, 2560};
}
}  // namespace

RectTransform* RectTransform::ParentRect() const {
  // Nodes without a RectTransform are skipped, so their scale does not enter the frame.
  for (Node* n = GetNode() ? GetNode()->Parent() : nullptr; n; n = n->Parent())
    if (auto* rt = n->GetComponent<RectTransform>()) return rt;
  return nullptr;
}

RectTransform::Frame RectTransform::ComputeFrame() const {
  Node* node = GetNode();
  RectTransform* parentRt = ParentRect();
  Frame f;
  if (!parentRt) {
    // A root canvas covers the whole reference area, whatever its own fields say.
    if (Canvas* canvas = node ? node->GetComponent<Canvas>() : nullptr) {
      f.local = {0, 0, canvas->referenceSize.x, canvas->referenceSize.y};
      return f;
    }
  }
  Frame parent;
  if (parentRt) {
    parent = parentRt->ComputeFrame();
  } else {
    Vec2 size = FallbackCanvasSize();
    parent.local = {0, 0, size.x, size.y};
  }
  const Rect& pr = parent.local;
  // Anchors 0 to 1 in a 1000 wide parent with sizeDelta.x -40 give 960; equal anchors leave
  // sizeDelta alone as the size.
  float w = (anchorMax.x - anchorMin.x) * pr.w + sizeDelta.x;
  float h = (anchorMax.y - anchorMin.y) * pr.h + sizeDelta.y;
  // Unity's anchor reference point: the pivot's fraction of the anchor area.
  float refX = pr.x + pr.w * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x);
  float refY = pr.y + pr.h * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y);
  Vec2 pivotInParent{refX + anchoredPosition.x, refY + anchoredPosition.y};
  Vec2 s = node ? Vec2{node->LocalScale().x, node->LocalScale().y} : Vec2{1, 1};
  // The pivot's position is in the parent's units, so only the parent's scale applies to it:
  // offset 100, scale 2 and position 30 give 160.
  f.offset = {parent.offset.x + parent.scale.x * pivotInParent.x, parent.offset.y + parent.scale.y * pivotInParent.y};
  f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  // The origin is the pivot, which is why scaling leaves that point in place: width 200 with pivot
  // 0.5 runs from -100 to 100.
  f.local = {-pivot.x * w, -pivot.y * h, w, h};
  return f;
}

Rect RectTransform::CanvasRect() const {
  Frame f = ComputeFrame();
  float x0 = f.offset.x + f.scale.x * f.local.x;
  float y0 = f.offset.y + f.scale.y * f.local.y;
  float x1 = f.offset.x + f.scale.x * (f.local.x + f.local.w);
  float y1 = f.offset.y + f.scale.y * (f.local.y + f.local.h);
  // A negative scale mirrors the rect; report it with a positive size.
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

Vec2 RectTransform::RectSize() const {
  Rect r = ComputeFrame().local;
  return {r.w, r.h};
}

bool RectTransform::ContainsCanvasPoint(Vec2 p) const {
  return CanvasRect().Contains(p);
}

float RectTransform::CanvasRotation() const {
  float deg = 0;
  for (const RectTransform* rt = this; rt; rt = rt->ParentRect())
    if (Node* n = rt->GetNode()) deg += n->LocalRotation().z;
  return deg;
}

void RectTransform::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "anchorMin", anchorMin);
  ctx.Get(fields, "anchorMax", anchorMax);
  ctx.Get(fields, "pivot", pivot);
  ctx.Get(fields, "anchoredPosition", anchoredPosition);
  ctx.Get(fields, "sizeDelta", sizeDelta);
}

}  // namespace engine
