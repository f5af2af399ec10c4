#pragma once
// What the event system tells UI components, and the interfaces through which
// it tells them. A component takes an event by deriving from the matching
// interface; the event system finds handlers on the node that was hit and,
// where the event bubbles, on the nearest ancestor that has one. Only active,
// enabled components hear events.
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {

class Node;

/// One pointer's state as handed to handlers.
struct PointerEventData {
  /// The touch's fingerId.
  int pointerId = 0;
  /// Screen pixels, top-left origin.
  Vec2 position;
  /// Screen movement since the previous event of this pointer.
  Vec2 delta;
  /// Where the pointer went down, screen pixels.
  Vec2 pressPosition;
  /// position, delta and pressPosition in units of the canvas the receiving element is on.
  Vec2 canvasPosition;
  Vec2 canvasDelta;
  Vec2 canvasPressPosition;
  /// Wheel ticks (x right, y away from the user) for scroll events.
  Vec2 scrollDelta;
  /// The node under the pointer (the raycast hit), if any.
  Handle<Node> hit;
  /// The node that took the press, and the node that takes the drag.
  Handle<Node> pointerPress;
  Handle<Node> pointerDrag;
  /// Whether a drag has begun.
  bool dragging = false;
  /// Whether a release on the pressed node still counts as a click.
  bool eligibleForClick = false;
  /// A drag handler may clear this in OnInitializePotentialDrag to drag from the first pixel.
  bool useDragThreshold = true;
};

/// Hears the pointer going down on it.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  /// The pointer went down on this node or a child without a handler of its own.
  virtual void OnPointerDown(PointerEventData& e) = 0;
};

/// Hears the release of a press it took.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  /// A press this node took has ended (wherever the pointer is now).
  virtual void OnPointerUp(PointerEventData& e) = 0;
};

/// Hears a click: down and up on the same node.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  /// The pointer went down and up on this node.
  virtual void OnPointerClick(PointerEventData& e) = 0;
};

/// Hears that a drag may start (before the drag threshold is passed).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  /// The pointer went down over this drag handler.
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};

/// Hears a drag beginning.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  /// The pointer moved past the drag threshold.
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};

/// Hears a drag moving; implementing it is what makes a node draggable.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  /// The pointer moved during a drag.
  virtual void OnDrag(PointerEventData& e) = 0;
};

/// Hears a drag ending.
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  /// The pointer was lifted (or taken away) during a drag.
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

/// Hears the mouse wheel over it.
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  /// The wheel turned over this node; e.scrollDelta holds the ticks.
  virtual void OnScroll(PointerEventData& e) = 0;
};

/// Hears becoming the selected node (a press on it).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  /// This node is now the one typing goes to.
  virtual void OnSelect() = 0;
};

/// Hears losing the selection.
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  /// Another node (or none) is now selected.
  virtual void OnDeselect() = 0;
};

/// Hears typing while its node is selected.
class ITextInputHandler {
 public:
  virtual ~ITextInputHandler() = default;
  /// Committed UTF-8 text.
  virtual void OnTextInput(std::string_view utf8) = 0;
  /// An input method's unfinished composition (empty when it ends); cursor in characters.
  virtual void OnTextComposition(std::string_view utf8, int cursor) = 0;
  /// A key press, repeats included, by key name ("backspace", "return").
  virtual void OnKeyPress(std::string_view keyName) = 0;
};

/// Lets a component rule out hits on its node and everything below it (a scroll view's viewport).
class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;
  /// Whether a hit at this canvas point on hitNode (this node or one below it) counts.
  virtual bool IsRaycastLocationValid(Vec2 canvasPoint, const Node* hitNode) const = 0;
};

}  // namespace engine
