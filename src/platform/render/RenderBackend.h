#pragma once
// Where a frame's drawing goes. Everything arrives in output pixels (origin at
// the top-left, y down); the render context does the canvas and world mapping.
#include "platform/core/Math.h"

namespace engine {

class Texture;

/// Output size in pixels.
struct PixelSize {
  int width = 0;
  int height = 0;
};

/// One corner of a drawn triangle: output pixels (top-left origin, y down), a colour multiplying the
/// texture, and a texture coordinate in 0..1 with the origin at the picture's lower-left.
struct Vertex {
  Vec2 position;
  Color color;
  Vec2 uv;
};

/// A drawing target: an SDL renderer, or nothing at all.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// True for a backend that draws nothing, so the frame can skip all its work.
  virtual bool DrawsNothing() const { return false; }
  /// Size of the output in pixels.
  virtual PixelSize OutputSize() const = 0;
  /// Starts a frame by filling the whole output with a colour.
  virtual void Clear(Color color) = 0;
  /// Fills a rectangle (pixels, top-left origin), blending by the colour's alpha.
  virtual void FillRect(Rect dstPx, Color color) = 0;
  /// Draws part of a texture: srcUv in 0..1 with the origin at the picture's lower-left,
  /// dstPx in pixels with a top-left origin, tinted, rotated counter-clockwise about its centre.
  virtual void DrawTexture(const Texture& texture, Rect srcUv, Rect dstPx, Color tint, float rotationDeg,
                           bool flipX) = 0;
  /// Draws triangles, three indices each, textured (or flat in the vertex colours when texture is
  /// nullptr); a count that is not a multiple of three or an index outside the vertices draws nothing.
  virtual void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount) = 0;
  /// Ends the frame (shows it in a window).
  virtual void Present() = 0;
};

}  // namespace engine
