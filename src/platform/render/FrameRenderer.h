#pragma once
// Draws a whole frame: clear, the world's sprites through Camera::Main, then
// the layers plugged in above the world, in order. The UI facility plugs in
// its canvases as a layer (render cannot depend on the UI). A screenshot draws
// the same frame with SDL's software renderer into a surface of the output
// size, so it works headless and whatever the live backend is.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace engine {

class RenderContext;
class SpriteRenderer;
class WorldDrawable;

/// Renders frames to a backend and takes PNG screenshots.
class FrameRenderer {
 public:
  /// Something drawn over the world every frame.
  using Layer = std::function<void(RenderContext&)>;

  /// A renderer over backend (nullptr: the null backend).
  explicit FrameRenderer(std::unique_ptr<RenderBackend> backend);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  /// The most recently created renderer still alive, or nullptr.
  static FrameRenderer* Current();
  /// Adds or replaces the layer called name; layers draw in increasing order. An empty draw removes it.
  static void SetLayer(const std::string& name, int order, Layer draw);
  /// Clears, draws the world sprites and every layer into the context (no present).
  static void DrawFrame(RenderContext& rc);
  /// Active, enabled sprites of the scene in draw order: sortingOrder, then hierarchy.
  static void CollectSprites(std::vector<const SpriteRenderer*>& out);
  /// Everything of the world sprite pass (sprites, skeleton figures) in draw order: sorting order, then hierarchy.
  static void CollectWorldDrawables(std::vector<const WorldDrawable*>& out);

  /// The live backend.
  RenderBackend& Backend() const { return *backend; }
  /// Replaces the live backend (nullptr: the null backend).
  void SetBackend(std::unique_ptr<RenderBackend> backend);
  /// Draws and presents one frame; the Screen size follows the backend's output size.
  void Render();
  /// Draws the current frame into a PNG at the output size; false, logged, on failure.
  bool SaveScreenshot(const std::string& pngPath) const;
  /// Draws the current frame and encodes it as PNG bytes in memory; false, logged, on failure.
  bool EncodeScreenshot(std::string& png) const;
  /// Draw calls of the last Render (0 on the null backend).
  int LastDrawCalls() const { return lastDrawCalls; }

 private:
  std::unique_ptr<RenderBackend> backend;
  int lastDrawCalls = 0;
};

}  // namespace engine
