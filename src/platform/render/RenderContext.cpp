#include "platform/render/RenderContext.h"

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

void RenderContext::DrawTexture(const Texture& texture, Rect srcUv, Rect dstCanvas, Color tint, float rotationDeg) {
  Color c = Faded(tint);
  Rect px = CanvasToScreen(dstCanvas);
  if (c.a <= 0 || !Visible(px, rotationDeg)) return;
  ++drawCalls;
  backend.DrawTexture(texture, srcUv, px, c, rotationDeg, false);
}

void RenderContext::FillRect(Rect dstCanvas, Color color) {
  Color c = Faded(color);
  Rect px = CanvasToScreen(dstCanvas);
  if (c.a <= 0 || !Visible(px, 0)) return;
  ++drawCalls;
  backend.FillRect(px, c);
}

void RenderContext::DrawTextureWorld(const Texture& texture, Rect srcUv, Rect dstWorld, Color tint, float rotationDeg,
                                     bool flipX) {
  Color c = Faded(tint);
  Rect px = WorldToScreen(dstWorld);
  if (c.a <= 0 || !Visible(px, rotationDeg)) return;
  ++drawCalls;
  backend.DrawTexture(texture, srcUv, px, c, rotationDeg, flipX);
}

void RenderContext::FillRectWorld(Rect dstWorld, Color color) {
  Color c = Faded(color);
  Rect px = WorldToScreen(dstWorld);
  if (c.a <= 0 || !Visible(px, 0)) return;
  ++drawCalls;
  backend.FillRect(px, c);
}

}  // namespace engine
