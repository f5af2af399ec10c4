/*
 * Turns a node's canvas rect into a single flat or textured quad each time Draw runs. The rect may
 * first shrink to the picture's proportions, the picture is then looked up at its size in output
 * pixels, and the fill cuts rect and uv last. A missing RectTransform, texture source or texture
 * means that call draws nothing.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/ReadContext.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureSource.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Image::Quad Image::FillQuad(Rect dst, float fillAmount, FillMethod method) {
  float f = std::clamp(fillAmount, 0.0f, 1.0f);
  switch (method) {
    case FillMethod::Horizontal:
      return {{dst.x, dst.y, dst.w * f, dst.h}, {0, 0, f, 1}};
    case FillMethod::Vertical:
      return {{dst.x, dst.y, dst.w, dst.h * f}, {0, 0, 1, f}};
    case FillMethod::None:
      break;
  }
  return {dst, {0, 0, 1, 1}};
}

// The smaller ratio makes both sides fit: a 200 x 100 picture in a 100 x 100 rect gets s = 0.5, so
// 100 x 50, moved up by 25. Sizes of zero or less return dst unchanged, before any division.
Rect Image::FitAspect(Rect dst, Vec2 pic) {
  if (pic.x <= 0 || pic.y <= 0 || dst.w <= 0 || dst.h <= 0) return dst;
  float s = std::min(dst.w / pic.x, dst.h / pic.y);
  float w = pic.x * s, h = pic.y * s;
  return {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
}

std::optional<FillMethod> Image::ParseFillMethod(std::string_view name) {
  if (name == "None") return FillMethod::None;
  if (name == "Horizontal") return FillMethod::Horizontal;
  if (name == "Vertical") return FillMethod::Vertical;
  return std::nullopt;
}

void Image::Draw(RenderContext& rc) {
  RectTransform* rt = GetRectTransform();
  if (!rt) return;
  Rect r = rt->CanvasRect();
  float rot = rt->CanvasRotation();
  if (sprite.empty()) {
    rc.FillRect(FillQuad(r, fillAmount, fillMethod).dst, color);
    return;
  }
  TextureSource* src = rc.Textures();
  if (!src) return;
  if (preserveAspect) {
    Vec2 natural;
    if (src->NaturalSize(sprite, natural)) r = FitAspect(r, natural);
  }
  // Rasterised for the whole rect, so a changing fill never asks for a new size. A rect of no size
  // (a panel scaled up from nothing) draws nothing and asks for no picture, which would otherwise
  // come at its own full size.
  if (r.w <= 0 || r.h <= 0) return;
  float s = rc.CanvasScale();
  // Rounding up means a side of 100.2 pixels asks for 101, never for fewer pixels than it covers.
  auto tex = src->Find(sprite, static_cast<int>(std::ceil(r.w * s)), static_cast<int>(std::ceil(r.h * s)));
  if (!tex) return;
  Quad q = FillQuad(r, fillAmount, fillMethod);
  if (q.dst.w <= 0 || q.dst.h <= 0) return;
  rc.DrawTexture(*tex, q.uv, q.dst, color, rot);
}

void Image::Read(const nlohmann::json& fields, ReadContext& ctx) {
  Graphic::Read(fields, ctx);
  ctx.Get(fields, "sprite", sprite);
  ctx.Get(fields, "fillAmount", fillAmount);
  ctx.Get(fields, "preserveAspect", preserveAspect);
  std::string method;
  ctx.Get(fields, "fillMethod", method);
  // An unknown name is reported and leaves fillMethod as it was.
  if (!method.empty()) {
    if (auto m = ParseFillMethod(method))
      fillMethod = *m;
    else
      ctx.Fail("", "'fillMethod' must be \"None\", \"Horizontal\" or \"Vertical\", not \"" + method + "\"");
  }
}

void Image::Describe(nlohmann::json& out) const {
  out["sprite"] = sprite;
  if (fillMethod != FillMethod::None) out["fillAmount"] = fillAmount;
}

}  // namespace engine
