#pragma once
// What a Graphic or a sprite draws through during a frame. It knows how canvas
// units and world units map to output pixels and the alpha of the CanvasGroups
// around the graphic being drawn, and forwards pixel rectangles to the backend.
//
// Canvas and world rectangles have their origin at the lower-left with y up;
// output pixels have theirs at the top-left with y down.
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderBackend.h"

namespace engine {

class Texture;
class TextureSource;

/// Drawing calls and coordinate mapping for one frame.
class RenderContext {
 public:
  /// A context drawing into backend; textures may be nullptr (no pictures).
  RenderContext(RenderBackend& backend, TextureSource* textures) : backend(backend), textures(textures) {}

  /// The backend being drawn to.
  RenderBackend& Backend() const { return backend; }
  /// The picture source, or nullptr.
  TextureSource* Textures() const { return textures; }

  /// Sets the canvas mapping: the output area the canvas covers (pixels, top-left) and pixels per unit.
  void SetCanvasMapping(Rect screenArea, float pixelsPerUnit);
  /// Output pixels per canvas unit.
  float CanvasScale() const { return canvasScale; }
  /// A canvas rectangle as output pixels.
  Rect CanvasToScreen(Rect canvasRect) const;

  /// The canvas point nearest to pt that falls on a whole output pixel (crisp text).
  Vec2 SnapCanvasPoint(Vec2 pt) const;

  /// Sets the world mapping: the world point at the centre of the output and pixels per world unit.
  void SetWorldMapping(Vec2 viewCentre, float pixelsPerUnit);
  /// Output pixels per world unit.
  float WorldScale() const { return worldScale; }
  /// A world rectangle as output pixels.
  Rect WorldToScreen(Rect worldRect) const;

  /// Alpha of the CanvasGroups around what is being drawn; multiplies every tint.
  float GroupAlpha() const { return groupAlpha; }
  /// Sets the group alpha (the canvas renderer does this per graphic).
  void SetGroupAlpha(float alpha) { groupAlpha = alpha; }

  /// Clips the canvas drawing that follows to a canvas rectangle (a UI mask), or not at all (nullopt).
  /// Axis-aligned pictures and fills are cut at its edges; a rotated picture is drawn whole when it
  /// touches the clip and skipped when it lies wholly outside.
  void SetCanvasClip(std::optional<Rect> canvasClip);

  /// Draws part of a texture (srcUv in 0..1, lower-left origin) into a canvas rectangle.
  void DrawTexture(const Texture& texture, Rect srcUv, Rect dstCanvas, Color tint, float rotationDeg = 0);
  /// Fills a canvas rectangle.
  void FillRect(Rect dstCanvas, Color color);
  /// Draws part of a texture into a world rectangle.
  void DrawTextureWorld(const Texture& texture, Rect srcUv, Rect dstWorld, Color tint, float rotationDeg = 0,
                        bool flipX = false);
  /// Fills a world rectangle.
  void FillRectWorld(Rect dstWorld, Color color);
  /// Draws triangles whose vertex positions are world points (a skeleton's attachments); the vertex
  /// colours fade with the group alpha; skipped when every vertex is off screen.
  void DrawGeometryWorld(const Texture* texture, const std::vector<Vertex>& worldVertices,
                         const std::vector<int>& indices);
  /// Number of draw calls sent to the backend so far (tests, benchmarks).
  int DrawCalls() const { return drawCalls; }

 private:
  bool Visible(Rect px, float rotationDeg) const;
  bool Admit(Rect px, Color& c, float rotationDeg);
  // Cuts an axis-aligned draw to the clip, its picture part with it; false when nothing is left.
  bool Clip(Rect& px, Rect* srcUv, float rotationDeg) const;
  Color Faded(Color c) const { return {c.r, c.g, c.b, c.a * groupAlpha}; }

  RenderBackend& backend;
  TextureSource* textures;
  Rect canvasArea;
  float canvasScale = 1;
  Vec2 worldCentre;
  float worldScale = 100;
  float groupAlpha = 1;
  std::optional<Rect> clipPx;  // the canvas clip in output pixels
  int drawCalls = 0;
  std::vector<Vertex> geometryPx;  // the last geometry draw in output pixels, reused
};

}  // namespace engine
