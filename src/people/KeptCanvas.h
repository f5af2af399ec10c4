#pragma once
// The canvas a UI node is drawn on (UiRaycaster::CanvasOf), kept for a frame
// hook that places the node every frame (a speech bubble over its speaker).
// The lookup searches every node up to the root for canvases; the kept answer
// is used while the canvas lives and the node still hangs under the same
// chain of live nodes it hung under when the canvas was found, so a destroyed
// or replaced canvas, a move of the node or of any node above it, and a scene
// load all look it up again. A canvas added above the kept one while it lives
// is not seen, as with KeptComponent. A node on no canvas of its own (the main
// canvas answers for it) is looked up every time.
#include <vector>

#include "platform/core/Handle.h"

namespace engine {
class Canvas;
class Node;
}  // namespace engine

/// The outermost canvas above a node, found once and kept while the node's place stays the same.
class KeptCanvas {
 public:
  /// UiRaycaster::CanvasOf(node): the outermost canvas on or above it, else the main canvas, else nullptr.
  engine::Canvas* Of(const engine::Node* node) const;

 private:
  bool ChainHolds(const engine::Node* node) const;

  mutable engine::Handle<engine::Canvas> canvas;
  // The node asked about and every node above it, when the canvas was found.
  mutable std::vector<engine::Handle<const engine::Node>> chain;
};
