#include "platform/render/RenderContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RenderContext::SetCanvasMapping(Rect screenArea, float pixelsPerUnit) {
  canvasArea = screenArea;
  canvasScale = pixelsPerUnit;
}

Rect RenderContext::CanvasToScreen(Rect r) const {
  return {canvasArea.x + r.x * canvasScale, canvasArea.y + canvasArea.h - (r.y + r.h) * canvasScale, r.w * canvasScale,
          r.h * canvasScale};
}

Vec2 RenderContext::SnapCanvasPoint(Vec2 pt) const {
  if (canvasScale <= 0) return pt;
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
  return {cx + (r.x - worldCentre.x) * worldScale, cy - (r.y + r.h - worldCentre.y) * worldScale, r.w * worldScale,
          r.h * worldScale};
}

bool RenderContext::Visible(Rect px, float rotationDeg) const {
  if (px.w <= 0 || px.h <= 0) return false;
  PixelSize out = backend.OutputSize();
  // A rotated rect can reach out to its half diagonal from the centre.
  float grow = rotationDeg != 0 ? std::sqrt(px.w * px.w + px.h * px.h) * 0.5f : 0;
  return px.x + px.w + grow >= 0 && px.y + px.h + grow >= 0 && px.x - grow <= static_cast<float>(out.width) &&
         px.y - grow <= static_cast<float>(out.height);
}

// Every draw call ends here: faded by the group alpha, skipped when invisible or off screen.
bool RenderContext::Admit(Rect px, Color& c, float rotationDeg) {
  c = Faded(c);
  if (c.a <= 0 || !Visible(px, rotationDeg)) return false;
  ++drawCalls;
  return true;
}

void RenderContext::DrawTexture(const Texture& texture, Rect srcUv, Rect dstCanvas, Color tint, float rotationDeg) {
  Rect px = CanvasToScreen(dstCanvas);
  if (Admit(px, tint, rotationDeg)) backend.DrawTexture(texture, srcUv, px, tint, rotationDeg, false);
}

void RenderContext::FillRect(Rect dstCanvas, Color color) {
  Rect px = CanvasToScreen(dstCanvas);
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
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  bool anyAlpha = false;
  for (size_t i = 0; i < worldVertices.size(); ++i) {
    const Vertex& w = worldVertices[i];
    Vertex& p = geometryPx[i];
    p.position = {cx + (w.position.x - worldCentre.x) * worldScale, cy - (w.position.y - worldCentre.y) * worldScale};
    p.color = Faded(w.color);
    p.uv = w.uv;
    anyAlpha = anyAlpha || p.color.a > 0;
    minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
    minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
  }
  // Bounds of zero width (a sliver) still count as on screen when they touch it.
  bool onScreen =
      maxX >= 0 && maxY >= 0 && minX <= static_cast<float>(out.width) && minY <= static_cast<float>(out.height);
  if (!anyAlpha || !onScreen) return;
  ++drawCalls;
  backend.DrawGeometry(texture, geometryPx.data(), static_cast<int>(geometryPx.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace engine
