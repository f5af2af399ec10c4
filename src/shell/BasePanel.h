#pragma once
// Base of every panel: four hooks the panel manager calls, each empty here.
#include "platform/core/Component.h"

/// A full-screen or modal panel shown through the panel stack.
class BasePanel : public engine::Component {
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
};
