#pragma once
// The rectangle the camera must stay within: the building's "BG" box, stored
// here at start-up by the camera controller for whoever else asks.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

/// Holds the scene's bounds box.
class SceneBounds : public engine::Component {
 public:
  /// The registered instance (taken on creation only if empty).
  static SceneBounds* Instance() { return instance.Get(); }
  /// The bounds: centre (0, 0) and size 10 × 10 until the building's box replaces them.
  engine::Rect _sceneBounds{-5, -5, 10, 10};

 protected:
  void Awake() override;

 private:
  static inline engine::Handle<SceneBounds> instance;
};
