/*
 * Moves a content node by changing its anchoredPosition and pulls it back so that it keeps
 * covering the viewport on the enabled axes. Rects and pointer positions are in canvas units,
 * while anchoredPosition and velocity are in units of the content's parent, so ParentScale
 * converts between the two. Drag, wheel and glide get their correction from OffsetToFit, directly
 * or through Clamp. The drag handlers only place the content; LateUpdate samples its speed during
 * the drag and spends it as a glide afterwards.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Time.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
float Min(const Rect& r, int axis) {
  return axis == 0 ? r.x : r.y;
}
float Len(const Rect& r, int axis) {
  return axis == 0 ? r.w : r.h;
}
float& At(Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
}  // namespace

RectTransform* ScrollRect::ContentRect() const {
  return content ? content->GetComponent<RectTransform>() : nullptr;
}

Rect ScrollRect::ViewRect() const {
  Node* v = viewport ? viewport.Get() : GetNode();
  auto* rt = v ? v->GetComponent<RectTransform>() : nullptr;
  return rt ? rt->CanvasRect() : Rect{};
}

// Canvas units per unit of the content's parent (the space anchoredPosition lives in).
Vec2 ScrollRect::ParentScale() const {
  RectTransform* rt = ContentRect();
  RectTransform* parent = rt ? rt->ParentRect() : nullptr;
  if (!parent) return {1, 1};
  Rect r = parent->CanvasRect();
  Vec2 size = parent->RectSize();
  // A parent 200 units wide that covers 100 canvas units gives 0.5. A parent size of zero gives 1
  // instead of a division by zero.
  return {size.x > 0 ? r.w / size.x : 1, size.y > 0 ? r.h / size.y : 1};
}

// How far (canvas units) the content, moved by `move`, must go back to sit inside the viewport.
Vec2 ScrollRect::OffsetToFit(Vec2 move) const {
  RectTransform* rt = ContentRect();
  if (!rt) return {};
  Rect c = rt->CanvasRect();
  Rect v = ViewRect();
  Vec2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    float cmin = Min(c, axis) + At(move, axis), cmax = cmin + Len(c, axis);
    float vmin = Min(v, axis), vmax = vmin + Len(v, axis);
    // A content smaller than the view counts as filling it around its pivot.
    if (Len(c, axis) < Len(v, axis)) {
      // With a view of 0..100, content at 30..90 and pivot 1, the span becomes -10..90. The offset
      // is then +10 and the content lands on 40..100, its top on the view's top.
      float excess = Len(v, axis) - Len(c, axis);
      cmin -= excess * At(rt->pivot, axis);
      cmax += excess * (1 - At(rt->pivot, axis));
    }
    // The span is now at least as long as the view, so a gap can be open at one end only.
    if (cmin > vmin)
      At(offset, axis) = vmin - cmin;
    else if (cmax < vmax)
      At(offset, axis) = vmax - cmax;
  }
  return offset;
}

// A view scaled to nothing (a window growing in from scale 0) has no bounds to keep, and dividing
// by its scale would leave the content at NaN for good: the content stays where it is.
bool ScrollRect::Collapsed(Vec2 s) {
  return !(s.x > 0) || !(s.y > 0);
}

void ScrollRect::Clamp() {
  RectTransform* rt = ContentRect();
  if (!rt) return;
  Vec2 s = ParentScale();
  if (Collapsed(s)) return;
  Vec2 off = OffsetToFit({});
  rt->anchoredPosition = rt->anchoredPosition + Vec2{off.x / s.x, off.y / s.y};
  // A corrected axis has reached its edge, so its glide ends there; the other axis keeps its
  // speed.
  if (off.x != 0) velocity.x = 0;
  if (off.y != 0) velocity.y = 0;
}

void ScrollRect::SetContentPosition(Vec2 anchoredPosition) {
  if (RectTransform* rt = ContentRect()) {
    // Clamp measures the content where it currently is, so the new position must be written first.
    rt->anchoredPosition = anchoredPosition;
    Clamp();
  }
}

float ScrollRect::NormalizedOnAxis(int axis) const {
  RectTransform* rt = ContentRect();
  if (!rt) return 0;
  Rect c = rt->CanvasRect(), v = ViewRect();
  float hidden = Len(c, axis) - Len(v, axis);
  // Nothing is hidden, so there is no fraction to compute and the answer is one end or the other.
  if (hidden <= 0) return Min(v, axis) > Min(c, axis) ? 1.0f : 0.0f;
  // For a view of 0..100, content at -200..100 gives 200 / 200 = 1 and content at 0..300 gives 0.
  return (Min(v, axis) - Min(c, axis)) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
  RectTransform* rt = ContentRect();
  if (!rt) return;
  Rect c = rt->CanvasRect(), v = ViewRect();
  float hidden = Len(c, axis) - Len(v, axis);
  if (hidden <= 0) return;
  if (Collapsed(ParentScale())) return;
  // With 200 units hidden and the view starting at 0, a value of 0.25 wants the content to start
  // at -50. From -200 that is +150 canvas units, or 75 parent units at scale 2.
  float wantMin = Min(v, axis) - std::clamp(value, 0.0f, 1.0f) * hidden;
  At(rt->anchoredPosition, axis) += (wantMin - Min(c, axis)) / At(ParentScale(), axis);
  At(velocity, axis) = 0;
}

float ScrollRect::VerticalNormalizedPosition() const {
  return NormalizedOnAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
  SetNormalizedOnAxis(1, v);
}
float ScrollRect::HorizontalNormalizedPosition() const {
  return NormalizedOnAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  SetNormalizedOnAxis(0, v);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  // Drops the speed of an earlier glide, so it does not blend into the speed sampled from the new
  // drag.
  velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* rt = ContentRect();
  if (!rt) return;
  dragging = true;
  pointerStart = e.canvasPosition;
  contentStart = previousPosition = rt->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* rt = ContentRect();
  if (!rt || !dragging) return;
  Vec2 s = ParentScale();
  if (Collapsed(s)) return;
  Vec2 moved = e.canvasPosition - pointerStart;
  // The target is measured from the start of the drag, not from the last event. A pointer that
  // overshoots an edge therefore has to come back the same distance before the content leaves that
  // edge.
  Vec2 pos = contentStart + Vec2{horizontal ? moved.x / s.x : 0, vertical ? moved.y / s.y : 0};
  Vec2 step = pos - rt->anchoredPosition;
  // OffsetToFit adds the move to the content's current rect, so it needs the step from the current
  // position, in canvas units.
  Vec2 off = OffsetToFit({step.x * s.x, step.y * s.y});
  rt->anchoredPosition = pos + Vec2{off.x / s.x, off.y / s.y};
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  RectTransform* rt = ContentRect();
  if (!rt) return;
  // Wheel up shows what is above: the content moves down.
  Vec2 d{e.scrollDelta.x, -e.scrollDelta.y};
  if (vertical && !horizontal) {
    // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel also
    // scrolls a vertical view.
    if (std::abs(d.x) > std::abs(d.y)) d.y = d.x;
    d.x = 0;
  } else if (horizontal && !vertical) {
    if (std::abs(d.y) > std::abs(d.x)) d.x = d.y;
    d.y = 0;
  }
  Vec2 s = ParentScale();
  if (Collapsed(s)) return;
  SetContentPosition(rt->anchoredPosition + Vec2{d.x * scrollSensitivity / s.x, d.y * scrollSensitivity / s.y});
}

bool ScrollRect::IsRaycastLocationValid(Vec2 canvasPoint, const Node* hitNode) const {
  Node* c = content.Get();
  // Walks up from the hit node: the content and its descendants count only inside the view, while
  // other nodes, such as a scrollbar beside it, pass.
  for (const Node* n = hitNode; n && c; n = n->Parent())
    if (n == c) return ViewRect().Contains(canvasPoint);
  return true;
}

void ScrollRect::LateUpdate() {
  RectTransform* rt = ContentRect();
  if (!rt) return;
  // Bounds come from the content's size, so lay it out first.
  if (auto* layout = content->GetComponent<LayoutGroup>(); layout && layout->IsActiveAndEnabled()) layout->LayoutNow();
  double now = Time::unscaledTime();
  // The first update has no earlier time to compare with, so it counts as zero seconds and moves
  // nothing.
  float dt = lastTime < 0 ? 0 : static_cast<float>(now - lastTime);
  lastTime = now;
  if (!dragging && dt > 0 && (velocity.x != 0 || velocity.y != 0)) {
    if (inertia) {
      // Raising the rate to dt makes the slowdown independent of the frame rate: two half-second
      // steps at 0.135 each keep about 0.367, together 0.135.
      float keep = std::pow(decelerationRate, dt);
      velocity = velocity * keep;
      if (std::abs(velocity.x) < 1) velocity.x = 0;
      if (std::abs(velocity.y) < 1) velocity.y = 0;
      rt->anchoredPosition =
          rt->anchoredPosition + Vec2{horizontal ? velocity.x * dt : 0, vertical ? velocity.y * dt : 0};
    } else {
      velocity = {};
    }
  }
  // Runs without a glide too, so content whose size or view changed is brought back into bounds.
  if (!dragging) Clamp();
  if (dragging && inertia && dt > 0) {
    Vec2 dragVelocity = (rt->anchoredPosition - previousPosition) * (1 / dt);
    // Blends toward the latest drag speed to smooth out jitter: a frame of 0.02 s moves the
    // estimate 20% of the way, and one of 0.1 s or longer replaces it.
    float t = std::min(1.0f, dt * 10);
    velocity = velocity + (dragVelocity - velocity) * t;
  }
  // Must come after the speed sample, which needs the position of the previous update.
  previousPosition = rt->anchoredPosition;
}

void ScrollRect::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.GetNode(fields, "content", content);
  ctx.GetNode(fields, "viewport", viewport);
  ctx.Get(fields, "horizontal", horizontal);
  ctx.Get(fields, "vertical", vertical);
  ctx.Get(fields, "inertia", inertia);
  ctx.Get(fields, "decelerationRate", decelerationRate);
  ctx.Get(fields, "scrollSensitivity", scrollSensitivity);
}

}  // namespace engine
