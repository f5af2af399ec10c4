#pragma once
// Base of every panel: four hooks the panel manager calls, each empty here.
// While another panel stands over it on the stack the panel is paused, and a
// paused panel takes no pointer events: its subtree lets the pointer through,
// as a canvas group without blocksRaycasts does, whatever its own OnPause does.
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

class UIManager;

/// A full-screen or modal panel shown through the panel stack.
class BasePanel : public engine::Component, public engine::IRaycastFilter {
 public:
  /// The panel is being shown and is about to become the top.
  virtual void OnEnter() {}
  /// Another panel is about to be pushed over it.
  virtual void OnPause() {}
  /// The panel above it has been popped; it is the top again.
  virtual void OnResume() {}
  /// The panel has been popped.
  virtual void OnExit() {}
  /// For close buttons in templates: pops the top panel.
  void OnCloseButtonClick();
  /// Closes the panel as its own close button does, with the same animation and events (Escape, or a flow
  /// that ends with the panel); here, for a panel without a close button of its own, OnCloseButtonClick.
  virtual void RequestClose() { OnCloseButtonClick(); }

  /// Whether another panel stands over this one on the stack.
  bool IsPaused() const { return paused; }
  /// No point of a paused panel takes the pointer.
  bool IsRaycastLocationValid(engine::Vec2, const engine::Node*) const override { return !paused; }

 private:
  friend class UIManager;
  bool paused = false;
};
