#pragma once
// A scroll view: dragging moves the content node inside the viewport, on the
// axes that are switched on, and the content never leaves the viewport's
// bounds (a content smaller than the viewport stays where its pivot puts it).
// A released drag keeps gliding and slows down when inertia is on; the wheel
// scrolls by scrollSensitivity canvas units a tick. Content outside the
// viewport cannot be hit by the pointer.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EventHandlers.h"

namespace engine {

class RectTransform;

/// Drag-to-scroll container.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public IRaycastFilter {
 public:
  /// The node that moves.
  Handle<Node> content;
  /// The visible area; empty means the scroll view's own rect.
  Handle<Node> viewport;
  bool horizontal = true;
  bool vertical = true;
  /// Whether a released drag keeps moving.
  bool inertia = true;
  /// Fraction of the speed left after one second of gliding.
  float decelerationRate = 0.135f;
  /// Canvas units one wheel tick scrolls.
  float scrollSensitivity = 60;

  /// The content's speed in its parent's units per second.
  Vec2 Velocity() const { return velocity; }
  /// Stops any gliding.
  void StopMovement() { velocity = {}; }
  /// Vertical position: 1 at the top of the content, 0 at the bottom.
  float VerticalNormalizedPosition() const;
  /// Scrolls to a vertical position (0 bottom, 1 top).
  void SetVerticalNormalizedPosition(float v);
  /// Horizontal position: 0 at the left of the content, 1 at the right.
  float HorizontalNormalizedPosition() const;
  /// Scrolls to a horizontal position (0 left, 1 right).
  void SetHorizontalNormalizedPosition(float v);
  /// Moves the content (anchoredPosition) and keeps it inside the bounds.
  void SetContentPosition(Vec2 anchoredPosition);
  /// Pulls the content back inside the bounds now.
  void Clamp();
  /// The viewport's rect in canvas units.
  Rect ViewRect() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  /// Scrolls by the wheel's ticks.
  void OnScroll(PointerEventData& e) override;
  /// Content outside the viewport does not take the pointer.
  bool IsRaycastLocationValid(Vec2 canvasPoint, const Node* hitNode) const override;

  /// Reads content, viewport, horizontal, vertical, inertia, decelerationRate and scrollSensitivity.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;

 protected:
  void LateUpdate() override;

 private:
  RectTransform* ContentRect() const;
  Vec2 ParentScale() const;
  // Whether a parent scale leaves the view with no size on some axis.
  static bool Collapsed(Vec2 s);
  Vec2 OffsetToFit(Vec2 move) const;
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(int axis, float v);

  bool dragging = false;
  Vec2 pointerStart;
  Vec2 contentStart;
  Vec2 velocity;
  Vec2 previousPosition;
  double lastTime = -1;
};

}  // namespace engine
