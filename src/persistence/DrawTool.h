#pragma once
// Editor drawing helpers; the game build draws nothing with them.
#include "platform/core/Math.h"

/// Debug drawing (no-op in the game).
class DrawTool {
 public:
  /// Does nothing.
  static void DrawHandlesBounds(engine::Rect /*bounds*/, engine::Color /*color*/) {}
};
