/*
 * Places and animates the tutorial overlay on a node or a world point. Both ApertureGuidance calls
 * store the target and go through Point, which resets the hole, shows the overlay, places its
 * parts and restarts the pulses. From then on Update shrinks the hole, while LateUpdate repeats
 * the placement from the stored target. The positions are worked out in canvas units and turned
 * into each part's own anchored units at the end.
 */
#include "people/GuidanceController.h"

#include <nlohmann/json.hpp>

#include "platform/core/ReadContext.h"
#include "platform/core/Time.h"
#include "platform/input/UiRaycaster.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// The canvas point under a rect's pivot.
engine::Vec2 PivotPoint(const engine::RectTransform& rt) {
  // With x 100, width 50 and pivot 0.5 the point is at 125.
  engine::Rect r = rt.CanvasRect();
  return {r.x + rt.pivot.x * r.w, r.y + rt.pivot.y * r.h};
}

// Moves a rect so that its pivot lies on a canvas point.
void PlacePivot(engine::Node* what, engine::Vec2 at) {
  auto* rt = what ? what->GetComponent<engine::RectTransform>() : nullptr;
  if (!rt) return;
  engine::Vec2 now = PivotPoint(*rt);
  // Canvas units per unit of anchoredPosition: the scale of the parents.
  float sx = 1, sy = 1;
  if (auto* parent = rt->ParentRect()) {
    engine::Vec2 size = parent->RectSize();
    engine::Rect r = parent->CanvasRect();
    // A parent 200 units wide that covers 100 on the canvas gives 0.5, so a shift of 10 canvas
    // units becomes 20 units of anchoredPosition. A parent of zero size keeps the factor 1.
    if (size.x > 0) sx = r.w / size.x;
    if (size.y > 0) sy = r.h / size.y;
  }
  // A parent scaled to 0 has no usable factor; the rect stays where it is instead of being divided
  // by 0.
  if (sx == 0 || sy == 0) return;
  // Adding the difference, rather than setting a position, makes the result independent of the
  // rect's anchors.
  rt->anchoredPosition.x += (at.x - now.x) / sx;
  rt->anchoredPosition.y += (at.y - now.y) / sy;
}

}  // namespace

void GuidanceController::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.GetNode(fields, "Aperture", Aperture);
  ctx.GetNode(fields, "Finger", Finger);
  ctx.GetNodes(fields, "Click", Click);
  if (!Aperture) ctx.Fail("Aperture", "must name the hole's node");
  if (auto* t = ctx.ComponentAt<engine::Text>(fields.value("GuidanceText", std::string())))
    GuidanceText = t->Self<engine::Text>();
  else
    ctx.Fail("GuidanceText", "must name a node with a Text");
}

void GuidanceController::ReplaceUipos(engine::Node* what, engine::Node* target) {
  auto* trt = target ? target->GetComponent<engine::RectTransform>() : nullptr;
  if (!trt) return;
  // The middle of the target, wherever its pivot sits (a buy button's pivot is its right edge).
  engine::Rect r = trt->CanvasRect();
  PlacePivot(what, {r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

void GuidanceController::ReplaceUipos(engine::Node* what, engine::Vec3 world) {
  engine::Camera* cam = engine::Camera::Main();
  engine::Canvas* canvas = what ? engine::UiRaycaster::CanvasOf(what) : nullptr;
  // Without a main camera or a canvas the node keeps its last position.
  if (!cam || !canvas) return;
  engine::Vec3 s = cam->WorldToScreenPoint(world);
  PlacePivot(what, canvas->ScreenToCanvas({s.x, s.y}));
}

void GuidanceController::ApertureGuidance(engine::Node* target, const std::string& content) {
  // A null target clears the handle: the overlay still appears, but its parts are not moved.
  targetNode = target ? target->Self() : engine::Handle<engine::Node>();
  pointsAtWorld = false;
  Point(content);
}

void GuidanceController::ApertureGuidanceV3(engine::Vec3 world, const std::string& content) {
  targetNode = {};
  targetWorld = world;
  pointsAtWorld = true;
  Point(content);
}

// The order matters for what is seen first: the scale is reset before the node is switched on, and
// the parts are placed in the same call, not a frame later.
void GuidanceController::Point(const std::string& content) {
  engine::Node* node = GetNode();
  // An empty line hides the dialogue box, leaving only the hole, finger and rings.
  if (engine::Node* dialogue = node->Find("Dialogue")) dialogue->SetActive(!content.empty());
  scaleParam = kStartScale;
  if (engine::Node* hole = Aperture.Get()) hole->SetLocalScale({kStartScale, kStartScale, kStartScale});
  focusLocal = true;
  node->SetActive(true);
  StayOnTop();
  if (auto* t = GuidanceText.Get()) t->text = content;
  PlaceAll();
  Pulse();
}

void GuidanceController::Pulse() {
  if (engine::Node* f = Finger.Get()) {
    // The pulses loop without end, so the old one must be killed before the scale is reset, or two
    // tweens would write the same scale.
    engine::Tweens::Kill(f);
    f->SetLocalScale({0.9f, 0.9f, 0.9f});
    engine::Tweens::Scale(f, {1.3f, 1.3f, 1.3f}, kPulse)->SetDelay(kRingDelay)->SetLoops(-1, engine::LoopType::Restart);
  }
  for (size_t j = 0; j < Click.size(); ++j) {
    engine::Node* ring = Click[j].Get();
    if (!ring) continue;
    auto* image = ring->GetComponent<engine::Image>();
    engine::Tweens::Kill(ring);
    // The fade runs on the image and the growth on the node, so each needs its own kill.
    if (image) engine::Tweens::Kill(image);
    ring->SetLocalScale({0.9f, 0.9f, 0.9f});
    // Ring 0 starts at once, ring 1 after 0.6 s and ring 2 after 1.2 s, which makes the rings
    // follow one another.
    const float delay = static_cast<float>(j) * kRingDelay;
    engine::Tweens::Scale(ring, {1.3f, 1.3f, 1.3f}, kPulse)->SetDelay(delay)->SetLoops(-1, engine::LoopType::Restart);
    if (image)
      engine::Tweens::GraphicColor(image, engine::Color{1, 1, 1, 0.1f}, kPulse)
          ->SetDelay(delay)
          ->SetLoops(-1, engine::LoopType::Restart);
  }
}

// Parts that no longer exist are skipped, and when the target node is gone the parts stay at their
// last place.
void GuidanceController::PlaceAll() {
  std::vector<engine::Node*> moved{Aperture.Get(), Finger.Get()};
  for (auto& c : Click) moved.push_back(c.Get());
  for (engine::Node* n : moved) {
    if (!n) continue;
    if (pointsAtWorld)
      ReplaceUipos(n, targetWorld);
    else if (engine::Node* t = targetNode.Get())
      ReplaceUipos(n, t);
  }
}

void GuidanceController::Update() {
  if (!focusLocal) return;
  const float t = static_cast<float>(engine::Time::deltaTime()) * 10;
  // Each frame covers a share of the remaining distance: with 0.016 s the share is 0.16, so 5
  // becomes 4.44. The cap at 1 keeps a long frame from shrinking the hole past its end scale.
  scaleParam = scaleParam + (kEndScale - scaleParam) * std::min(1.0f, t);
  // Steps by a share only creep towards 1.5, so the last 0.02 is jumped to finish the shrink.
  if (scaleParam <= 1.52f) {
    focusLocal = false;
    scaleParam = kEndScale;
  }
  if (engine::Node* hole = Aperture.Get()) hole->SetLocalScale({scaleParam, scaleParam, scaleParam});
}

void GuidanceController::StayOnTop() {
  engine::Node* node = GetNode();
  engine::Node* parent = node->Parent();
  if (!parent) return;
  const int last = static_cast<int>(parent->Children().size()) - 1;
  // This runs every frame, so the order of the siblings is touched only when another node has come
  // after this one.
  if (node->SiblingIndex() != last) node->SetSiblingIndex(last);
}

void GuidanceController::LateUpdate() {
  // Panels opened while the overlay is on (the HUD after the intro) go under it.
  StayOnTop();
  PlaceAll();
}
