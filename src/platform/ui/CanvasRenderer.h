#pragma once
// Draws the UI over the world: every active root canvas in sortingOrder (then
// creation order), each scaled to fit the output, letterboxed and centred, and
// each graphic under the alpha of the CanvasGroups around it, clipped to the
// RectMasks above it.
namespace engine {

class RenderContext;

/// The UI layer of a frame.
class CanvasRenderer {
 public:
  /// Draws every active root canvas into the context.
  static void DrawAll(RenderContext& rc);
  /// Plugs DrawAll into the frame renderer as the layer "ui" (safe to call more than once).
  static void Install();
};

}  // namespace engine
