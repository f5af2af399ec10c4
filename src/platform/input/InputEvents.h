#pragma once
// The raw input of one frame, in the order it arrived, for the event system:
// pointer presses, moves and releases, and what was typed.
#include <string>

#include "platform/core/Math.h"

namespace engine {

/// One pointer change.
struct PointerEvent {
  enum class Kind { Down, Move, Up, Cancel };
  Kind kind = Kind::Down;
  /// The touch's fingerId.
  int fingerId = 0;
  /// Screen pixels.
  Vec2 position;
};

/// One piece of typing: committed text, an input method's composition, or a key press (repeats included).
struct TypingEvent {
  enum class Kind { Text, Composition, Key };
  Kind kind = Kind::Text;
  /// UTF-8 text (Text, Composition) or the key's name (Key).
  std::string text;
  /// Cursor inside the composition, in characters.
  int cursor = 0;
};

}  // namespace engine
