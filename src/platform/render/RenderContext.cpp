/*
 * Turns canvas and world shapes into output pixels and passes to the backend only draws that may
 * show. A canvas draw runs through CanvasToScreen, Clip and Admit; a world draw skips Clip, so the
 * canvas clip has no effect on it. Mappings, clip and group alpha stay in force until they are set
 * again, so they must be set before the draws they should affect. World mapping asks the backend
 * for its output size on each call, while canvas mapping uses the stored area.
 */
#include "platform/render/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RenderContext::SetCanvasMapping(Rect screenArea, float pixelsPerUnit) {
  canvasArea = screenArea;
  canvasScale = pixelsPerUnit;
}

Rect RenderContext::CanvasToScreen(Rect r) const {
  // The top edge r.y + r.h becomes the pixel y because the y axis flips. With an area at y 0,
  // height 960 and scale 2, a rectangle at y 10 of height 20 lands at 960 - 30 * 2 = 900, 40
  // pixels high.
  return {canvasArea.x + r.x * canvasScale, canvasArea.y + canvasArea.h - (r.y + r.h) * canvasScale, r.w * canvasScale,
          r.h * canvasScale};
}

Vec2 RenderContext::SnapCanvasPoint(Vec2 pt) const {
  // A scale of zero would divide by zero below.
  if (canvasScale <= 0) return pt;
  // Rounds with the area's offset included, since the area itself may start between pixels. With
  // offset 0 and scale 2, x 3.3 becomes 6.6, rounds to 7 and returns as 3.5.
  float px = std::round(canvasArea.x + pt.x * canvasScale);
  float py = std::round(canvasArea.y + canvasArea.h - pt.y * canvasScale);
  return {(px - canvasArea.x) / canvasScale, (canvasArea.y + canvasArea.h - py) / canvasScale};
}

void RenderContext::SetWorldMapping(Vec2 viewCentre, float pixelsPerUnit) {
  worldCentre = viewCentre;
  worldScale = pixelsPerUnit;
}

Rect RenderContext::WorldToScreen(Rect r) const {
  PixelSize out = backend.OutputSize();
  float cx = static_cast<float>(out.width) * 0.5f;
  float cy = static_cast<float>(out.height) * 0.5f;
  // worldCentre lands in the middle of the output: at width 540, scale 100 and centre x 0, world x
  // 1 becomes 270 + 100 = 370.
  return {cx + (r.x - worldCentre.x) * worldScale, cy - (r.y + r.h - worldCentre.y) * worldScale, r.w * worldScale,
          r.h * worldScale};
}

bool RenderContext::Visible(Rect px, float rotationDeg) const {
  if (px.w <= 0 || px.h <= 0) return false;
  PixelSize out = backend.OutputSize();
  // A rotated rect can reach out to its half diagonal from the centre.
  float grow = rotationDeg != 0 ? std::sqrt(px.w * px.w + px.h * px.h) * 0.5f : 0;
  // Adding the half diagonal to the edges, not the centre, errs towards drawing; a turned 30 by 40
  // rectangle gets 25 pixels of slack per side.
  return px.x + px.w + grow >= 0 && px.y + px.h + grow >= 0 && px.x - grow <= static_cast<float>(out.width) &&
         px.y - grow <= static_cast<float>(out.height);
}

// Every draw call ends here: faded by the group alpha, skipped when invisible or off screen.
bool RenderContext::Admit(Rect px, Color& c, float rotationDeg) {
  // Changes the caller's colour in place, so the tint it then hands to the backend is already
  // faded.
  c = Faded(c);
  if (c.a <= 0 || !Visible(px, rotationDeg)) return false;
  ++drawCalls;
  return true;
}

void RenderContext::SetCanvasClip(std::optional<Rect> canvasClip) {
  // The clip is converted with the mapping in force now; a later SetCanvasMapping does not move
  // it.
  if (canvasClip)
    clipPx = CanvasToScreen(*canvasClip);
  else
    clipPx.reset();
}

bool RenderContext::Clip(Rect& px, Rect* srcUv, float rotationDeg) const {
  if (!clipPx) return true;
  const Rect& c = *clipPx;
  // A rotated draw leaves px and srcUv as they were, because a turned picture cannot be cut by
  // shrinking its rectangle.
  if (rotationDeg != 0) {
    // The rotated picture stays within its half diagonal of its centre.
    const float r = std::sqrt(px.w * px.w + px.h * px.h) * 0.5f;
    const float cx = px.x + px.w * 0.5f, cy = px.y + px.h * 0.5f;
    return cx + r > c.x && cx - r < c.x + c.w && cy + r > c.y && cy - r < c.y + c.h;
  }
  const float x0 = std::max(px.x, c.x), y0 = std::max(px.y, c.y);
  const float x1 = std::min(px.x + px.w, c.x + c.w), y1 = std::min(px.y + px.h, c.y + c.h);
  // Past this line the overlap is positive, so px.w and px.h are above zero for the divisions
  // below.
  if (x1 <= x0 || y1 <= y0 || px.w <= 0 || px.h <= 0) return false;
  if (srcUv) {
    // Output pixels run top-down, the picture's v bottom-up.
    const float left = (x0 - px.x) / px.w, right = (x1 - px.x) / px.w;
    // For px.y 100 and height 200 cut to 150..300, top is 0.25 and bottom 1, so a full uv keeps v
    // 0 to 0.75 and loses the picture's top quarter.
    const float top = (y0 - px.y) / px.h, bottom = (y1 - px.y) / px.h;
    const Rect uv = *srcUv;
    *srcUv = {uv.x + left * uv.w, uv.y + (1 - bottom) * uv.h, (right - left) * uv.w, (bottom - top) * uv.h};
  }
  px = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

void RenderContext::DrawTexture(const Texture& texture, Rect srcUv, Rect dstCanvas, Color tint, float rotationDeg) {
  Rect px = CanvasToScreen(dstCanvas);
  // Clipping comes first so that Admit tests and counts only what is left of the rectangle.
  if (!Clip(px, &srcUv, rotationDeg)) return;
  if (Admit(px, tint, rotationDeg)) backend.DrawTexture(texture, srcUv, px, tint, rotationDeg, false);
}

void RenderContext::FillRect(Rect dstCanvas, Color color) {
  Rect px = CanvasToScreen(dstCanvas);
  if (!Clip(px, nullptr, 0)) return;
  if (Admit(px, color, 0)) backend.FillRect(px, color);
}

void RenderContext::DrawTextureWorld(const Texture& texture, Rect srcUv, Rect dstWorld, Color tint, float rotationDeg,
                                     bool flipX) {
  Rect px = WorldToScreen(dstWorld);
  if (Admit(px, tint, rotationDeg)) backend.DrawTexture(texture, srcUv, px, tint, rotationDeg, flipX);
}

void RenderContext::FillRectWorld(Rect dstWorld, Color color) {
  Rect px = WorldToScreen(dstWorld);
  if (Admit(px, color, 0)) backend.FillRect(px, color);
}

void RenderContext::DrawGeometryWorld(const Texture* texture, const std::vector<Vertex>& worldVertices,
                                      const std::vector<int>& indices) {
  if (worldVertices.empty() || indices.empty()) return;
  PixelSize out = backend.OutputSize();
  float cx = static_cast<float>(out.width) * 0.5f;
  float cy = static_cast<float>(out.height) * 0.5f;
  geometryPx.resize(worldVertices.size());
  // The bounds start inside out, so the first vertex sets both ends.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  bool anyAlpha = false;
  for (size_t i = 0; i < worldVertices.size(); ++i) {
    const Vertex& w = worldVertices[i];
    Vertex& p = geometryPx[i];
    p.position = {cx + (w.position.x - worldCentre.x) * worldScale, cy - (w.position.y - worldCentre.y) * worldScale};
    p.color = Faded(w.color);
    p.uv = w.uv;
    // One vertex with some alpha is enough to draw, as colours blend across a triangle.
    anyAlpha = anyAlpha || p.color.a > 0;
    minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
    minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
  }
  // Bounds of zero width (a sliver) still count as on screen when they touch it.
  bool onScreen =
      maxX >= 0 && maxY >= 0 && minX <= static_cast<float>(out.width) && minY <= static_cast<float>(out.height);
  // Tests the bounding box, so a shape that surrounds the output with every vertex outside it is
  // still drawn.
  if (!anyAlpha || !onScreen) return;
  ++drawCalls;
  backend.DrawGeometry(texture, geometryPx.data(), static_cast<int>(geometryPx.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace engine
