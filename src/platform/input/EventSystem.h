#pragma once
// Pointer and typing events for the UI. Once per frame Process() takes the
// frame's pointer events from Input, raycasts each press to the topmost UI
// element (UiRaycaster), and sends, Unity style:
//   down   OnPointerDown to the hit node or its nearest ancestor with a handler;
//          the nearest select handler becomes the selected node;
//   move   OnBeginDrag (past a 10 px threshold) and OnDrag to the nearest drag
//          handler; when the drag handler is not the pressed node, the pressed
//          node hears OnPointerUp at once and loses its click;
//   up     OnPointerUp to the pressed node, OnPointerClick when the release is
//          over the same node that took the press, then OnEndDrag.
// A press the UI does not take goes to the topmost world area with a pointer
// handler (WorldRaycaster), through the main camera. A world press whose
// pointer travels farther than the world click slop from where it went down is
// a drag of the view, not a tap: it loses its click, and its release carries
// eligibleForClick false for handlers that act on the release.
// Typing goes to the selected node, the wheel to the nearest scroll handler
// under the pointer. Nodes below a canvas group that is not interactable still
// catch the pointer but hear nothing. A node queued for destruction (Destroy)
// is gone for the pointer at once: it is not hit and hears nothing more, also
// later in the same frame, so two taps in one frame never run a one-shot
// action twice.
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/EventHandlers.h"

namespace engine {

class Node;

/// The UI's pointer and keyboard dispatch (static; one per process).
class EventSystem {
 public:
  /// Distance in screen pixels a press must travel before it becomes a drag.
  static constexpr float kDragThreshold = 10;

  /// How far, in screen pixels, a press on the world may travel and still be a tap (0, the default: any
  /// distance). Kept across Reset.
  static void SetWorldClickSlop(float px);
  static float WorldClickSlop();

  /// Dispatches the input that arrived since the last call this frame (see the frame order in Input.h).
  static void Process();
  /// Whether a touch belongs to the UI: it went down on a UI element (and stays the UI's while held); the
  /// wheel's pinch pair by the pointer it is centred on.
  static bool IsPointerOverUI(int fingerId);
  /// Whether any current touch belongs to the UI; with no touch, whether the mouse is over a UI element.
  static bool IsPointerOverUI();
  /// The topmost UI element under a screen point, or nullptr.
  static Node* RaycastNode(Vec2 screen);

  /// The node typing goes to, or nullptr.
  static Node* Selected();
  /// Makes a node (or nobody) the selected one; the old one hears OnDeselect, the new one OnSelect.
  static void SetSelected(Node* node);

  /// Whether a script may operate the node now: active and not queued for destruction, a pointer handler of
  /// its own, its controls interactable, no canvas group above it blocking, and no raycast filter above it
  /// refusing the centre of its rect (where a script's tap lands).
  static bool Interactable(Node* node);
  /// Whether a real touch could reach the node: the point where a script presses it (Tap, Press, Release; for
  /// a UI node the centre of its part on screen, else a point of that part a finger could still see) is on
  /// screen and the topmost element that takes the pointer there, UI first and then the world, has the node as
  /// its nearest pointer handler. When it could not, why names what covers the node's point.
  static bool ReachableByTouch(Node* node, std::string* why = nullptr);
  /// Down, up and click straight to the node's own handlers; false (and nothing sent) when not interactable.
  /// A press whose handler destroys the node ends the tap there (true).
  static bool Tap(Node* node);
  /// Down to the node's own handlers; false when not interactable.
  static bool Press(Node* node);
  /// Up to the node's own handlers, then a click when the node was pressed with Press; false when not
  /// interactable (a node pressed before still hears its release).
  static bool Release(Node* node);

  /// Forgets presses, drags and the selection (tests, scene changes).
  static void Reset();
};

}  // namespace engine
