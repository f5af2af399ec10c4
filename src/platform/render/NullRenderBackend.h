#pragma once
// The backend of headless runs that want speed: it draws nothing, and reports
// the Screen size as its output.
#include "platform/render/RenderBackend.h"

namespace engine {

/// Draws nothing.
class NullRenderBackend : public RenderBackend {
 public:
  /// Always true: the frame renderer skips the frame.
  bool DrawsNothing() const override { return true; }
  /// The Screen size.
  PixelSize OutputSize() const override;
  /// Does nothing.
  void Clear(Color) override {}
  /// Does nothing.
  void FillRect(Rect, Color) override {}
  /// Does nothing.
  void DrawTexture(const Texture&, Rect, Rect, Color, float, bool) override {}
  /// Does nothing.
  void DrawGeometry(const Texture*, const Vertex*, int, const int*, int) override {}
  /// Does nothing.
  void Present() override {}
};

}  // namespace engine
