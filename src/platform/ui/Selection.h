#pragma once
// The selected node: the one typing goes to. A press selects the nearest
// select handler under the pointer (the event system does that); a control
// can also take the selection itself (an input field being focused by code).
namespace engine {

class Node;

/// The process-wide selection.
class Selection {
 public:
  /// The selected node, or nullptr (a destroyed node reads as nullptr).
  static Node* Current();
  /// Selects node (nullptr: nobody); the old node hears OnDeselect, then the new one OnSelect.
  static void Set(Node* node);
  /// Forgets the selection without telling anyone (tests, scene changes).
  static void Reset();
};

}  // namespace engine
