#pragma once
// The base of the controls a player operates (Button, Slider, InputField): the
// interactable switch, and a tint on a target graphic while pressed. A control
// acts only while it is interactable, enabled, on an active node, and no canvas
// group above it says otherwise.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EventHandlers.h"

namespace engine {

class Graphic;

/// A control that can be pressed and selected.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  /// The control's own switch.
  bool interactable = true;
  /// The node whose Graphic is tinted while pressed; empty means the control's own node.
  Handle<Node> targetGraphic;
  /// Multiplies the target graphic's colour while pressed.
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};

  /// Whether the control acts now: interactable, active and enabled, and allowed by the canvas groups above it.
  bool IsInteractable() const;
  /// Whether a press on the control is in progress.
  bool IsPressed() const { return pressed; }
  /// The graphic tinted while pressed, or nullptr.
  Graphic* TargetGraphic() const;

  /// Starts the press (tint, then OnPress) when the control is interactable.
  void OnPointerDown(PointerEventData& e) final;
  /// Ends the press (tint off, then OnRelease).
  void OnPointerUp(PointerEventData& e) final;
  /// Becoming the selected node; subclasses hear it through Selected().
  void OnSelect() final { Selected(); }
  /// Losing the selection; subclasses hear it through Deselected().
  void OnDeselect() final { Deselected(); }

  /// Reads interactable, targetGraphic (a node path) and pressedColor.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;

 protected:
  /// A press began on an interactable control.
  virtual void OnPress(PointerEventData&) {}
  /// A press ended.
  virtual void OnRelease(PointerEventData&) {}
  /// The control became the selected node.
  virtual void Selected() {}
  /// The control stopped being the selected node.
  virtual void Deselected() {}
  /// The control was switched off or its node deactivated.
  virtual void Disabled() {}
  void OnDisable() final;

 private:
  void Untint();
  bool pressed = false;
  Handle<Component> tinted;  // the graphic carrying our tint
  Color savedColor;
  Color tintColor;
};

}  // namespace engine
