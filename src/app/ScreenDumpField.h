#pragma once
// The dump's "screen" field: every text a player can see now, where it is on the screen and which node
// draws it. A text counts when its node is active, its Text is enabled and not empty, it is not fully
// transparent (its colour and the canvas groups above it), not clipped away by a mask (a scroll view's
// viewport), not covered whole by opaque pictures drawn over it, and at least partly on the screen.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"

namespace engine {
class Text;
}

/// One visible text.
struct ScreenText {
  /// The text without its colour markup.
  std::string text;
  /// The node's path from its scene root.
  std::string path;
  /// The part of the screen its lines cover, in screen pixels (x, y the top-left corner), clipped to its
  /// masks and the screen, less a band an opaque picture over it covers (a text half under a panel's edge).
  engine::Rect rect;
  /// The text element's own box in screen pixels (not clipped).
  engine::Rect box;
  /// The lines' extent before clipping, in screen pixels: what must fit in box.
  engine::Rect ink;
  const engine::Text* element = nullptr;
};

/// The visible texts in draw order, back to front.
std::vector<ScreenText> VisibleScreenTexts();
/// The "screen" field: [{text, rect [x, y, w, h], box [x, y, w, h], path}].
nlohmann::json ScreenDumpField();
