/*
 * Keeps a value within a range and mirrors it in the anchors or fill amount of its visuals.
 * Pointer input becomes a fraction of the track in FollowPointer, then goes through
 * SetNormalizedValue to Set, where it is clamped, stored, drawn and announced. Read stores the
 * value without drawing or announcing it; OnEnable draws it.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
float& At(Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float At(const Rect& r, int axis) {
  return axis == 0 ? r.x : r.y;
}
float Size(const Rect& r, int axis) {
  return axis == 0 ? r.w : r.h;
}
RectTransform* RectOf(const Handle<Node>& h) {
  return h ? h->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

std::optional<Slider::Direction> Slider::ParseDirection(std::string_view name) {
  if (name == "LeftToRight") return Direction::LeftToRight;
  if (name == "RightToLeft") return Direction::RightToLeft;
  if (name == "BottomToTop") return Direction::BottomToTop;
  if (name == "TopToBottom") return Direction::TopToBottom;
  return std::nullopt;
}

float Slider::Clamped(float v) const {
  // std::clamp requires ordered bounds, and minValue may be the larger one.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  // A backwards range works because both differences change sign: from 10 to 0, the value 7.5
  // gives -2.5 / -10 = 0.25.
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
  // A NaN fraction reaches SetValue as NaN and is refused there.
  SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) {
    Log::Error("Slider on " + GetNode()->name + ": a NaN value is ignored; the value stays " + std::to_string(value));
    return;
  }
  float next = Clamped(v);
  // Compared after clamping and rounding, so dragging past an end or within one whole step
  // notifies nobody.
  if (next == value) return;
  value = next;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals() {
  int axis = Axis();
  float n = NormalizedValue();
  if (RectTransform* fill = RectOf(fillRect)) {
    Vec2 lo{0, 0}, hi{1, 1};
    auto* image = fillRect->GetComponent<Image>();
    if (image && image->fillMethod != FillMethod::None) {
      // The image does the cutting, so the rect keeps its full 0..1 anchors.
      image->fillAmount = n;
    } else if (Reversed()) {
      // At 0.3 a reversed fill spans 0.7..1, growing from the far end.
      At(lo, axis) = 1 - n;
    } else {
      At(hi, axis) = n;
    }
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = RectOf(handleRect)) {
    Vec2 lo{0, 0}, hi{1, 1};
    // Equal anchors pin the handle to one point along the axis; across it the anchors span the
    // whole parent.
    At(lo, axis) = At(hi, axis) = Reversed() ? 1 - n : n;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

// The rect the value runs along: the handle's parent, else the fill's parent, else the slider itself.
RectTransform* Slider::TrackRect() const {
  // Anchors are fractions of the parent, so measuring the pointer in that same rect makes the
  // handle land under it.
  if (RectTransform* h = RectOf(handleRect); h && h->ParentRect()) return h->ParentRect();
  if (RectTransform* f = RectOf(fillRect); f && f->ParentRect()) return f->ParentRect();
  return GetNode()->GetComponent<RectTransform>();
}

void Slider::FollowPointer(const PointerEventData& e) {
  RectTransform* track = TrackRect();
  if (!track) return;
  Rect r = track->CanvasRect();
  int axis = Axis();
  if (Size(r, axis) <= 0) return;
  Vec2 p = e.canvasPosition;
  // On a track starting at 100 and 200 long, a pointer at 150 gives 0.25, or 0.75 when reversed.
  float n = (At(p, axis) - grabOffset - At(r, axis)) / Size(r, axis);
  SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPress(PointerEventData& e) {
  grabOffset = 0;
  // A press on the handle keeps the handle where it is under the finger instead of jumping.
  if (RectTransform* handle = RectOf(handleRect); handle && handle->ContainsCanvasPoint(e.canvasPosition)) {
    Rect h = handle->CanvasRect();
    Vec2 p = e.canvasPosition;
    // A press at 156 on a handle centred at 150 stores 6, which FollowPointer subtracts for the
    // whole drag.
    grabOffset = At(p, Axis()) - (At(h, Axis()) + Size(h, Axis()) * 0.5f);
  }
  FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  // Checked on each move, since the control can be switched off in mid-drag.
  if (IsInteractable()) FollowPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
  e.useDragThreshold = false;
}

void Slider::Read(const nlohmann::json& fields, ReadContext& ctx) {
  Selectable::Read(fields, ctx);
  ctx.Get(fields, "minValue", minValue);
  ctx.Get(fields, "maxValue", maxValue);
  ctx.Get(fields, "wholeNumbers", wholeNumbers);
  float v = value;
  ctx.Get(fields, "value", v);
  // The range and wholeNumbers must be read before this, because Clamped uses them.
  value = Clamped(v);
  std::string dir;
  ctx.Get(fields, "direction", dir);
  if (!dir.empty()) {
    if (auto d = ParseDirection(dir))
      direction = *d;
    else
      ctx.Fail("", "'direction' must be \"LeftToRight\", \"RightToLeft\", \"BottomToTop\" or \"TopToBottom\", not \"" +
                       dir + "\"");
  }
  ctx.GetNode(fields, "fillRect", fillRect);
  ctx.GetNode(fields, "handleRect", handleRect);
}

}  // namespace engine
