/*
 * Fills a rectangle with one colour except for an ellipse, by building triangles around the hole
 * instead of masking it. Draw fetches both rects in canvas units, has Cover turn them into a
 * triangle list, then maps every corner to screen pixels and submits them in one untextured call.
 * Cover works from its arguments alone, so it needs neither a node nor a render context.
 */
#include "platform/ui/ApertureImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "platform/core/ReadContext.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

void Quad(std::vector<Vec2>& out, Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

std::vector<Vec2> ApertureImage::Cover(Rect o, Rect hole, int slices) {
  std::vector<Vec2> tris;
  // y points up here, so B (o.y) is the lower edge and T the upper one.
  const float L = o.x, R = o.x + o.w, B = o.y, T = o.y + o.h;
  if (o.w <= 0 || o.h <= 0) return tris;
  const float a = hole.w * 0.5f, b = hole.h * 0.5f;
  const float cx = hole.x + a, cy = hole.y + b;
  // No hole, or one wholly outside: the full rect.
  if (a <= 0 || b <= 0 || hole.x >= R || hole.x + hole.w <= L || hole.y >= T || hole.y + hole.h <= B) {
    Quad(tris, {L, B}, {R, B}, {R, T}, {L, T});
    return tris;
  }
  // Only the band from lo to hi meets the ellipse; what lies below and above is covered by
  // full-width strips. For a rect from y 0 to 100 and a hole from 30 to 50, the strips are 0 to 30
  // and 50 to 100.
  const float lo = std::max(B, cy - b), hi = std::min(T, cy + b);
  if (lo > B) Quad(tris, {L, B}, {R, B}, {R, lo}, {L, lo});
  if (hi < T) Quad(tris, {L, hi}, {R, hi}, {R, T}, {L, T});
  // Two slices give half-widths 0, a, 0, which is a diamond. A single slice would have width 0 at
  // both ends and the hole would close.
  slices = std::clamp(slices, 2, 512);
  auto clampX = [&](float x) { return std::clamp(x, L, R); };
  // Slice k spans the ellipse between the angles pi*k/n and pi*(k+1)/n from its bottom, so the
  // slices are thin where the outline is steep; the outline is straight within a slice.
  for (int k = 0; k < slices; ++k) {
    const double t0 = std::numbers::pi * k / slices, t1 = std::numbers::pi * (k + 1) / slices;
    const float y0 = cy - b * static_cast<float>(std::cos(t0)), y1 = cy - b * static_cast<float>(std::cos(t1));
    const float w0 = a * static_cast<float>(std::sin(t0)), w1 = a * static_cast<float>(std::sin(t1));
    const float s = std::max(y0, lo), e = std::min(y1, hi);
    if (e <= s) continue;
    // Interpolates along the slice's straight edge, so a slice cut short by the rect keeps the
    // same outline. A slice of no height would divide by zero, hence the test.
    auto width = [&](float y) { return y1 > y0 ? w0 + (w1 - w0) * (y - y0) / (y1 - y0) : w0; };
    const float ws = width(s), we = width(e);
    // Where the ellipse passes the rect's side, the clamp shrinks the quad to no width instead of
    // letting it leave the rect.
    Quad(tris, {L, s}, {clampX(cx - ws), s}, {clampX(cx - we), e}, {L, e});
    Quad(tris, {clampX(cx + ws), s}, {R, s}, {R, e}, {clampX(cx + we), e});
  }
  return tris;
}

Rect ApertureImage::HoleRect() const {
  Node* n = aperture.Get();
  // An inactive aperture counts as no hole, so Cover fills the whole rect.
  auto* rt = n && n->ActiveInHierarchy() ? n->GetComponent<RectTransform>() : nullptr;
  return rt ? rt->CanvasRect() : Rect{};
}

void ApertureImage::Draw(RenderContext& rc) {
  RectTransform* rt = GetRectTransform();
  if (!rt) return;
  std::vector<Vec2> tris = Cover(rt->CanvasRect(), HoleRect(), slices);
  if (tris.empty()) return;
  Color c{color.r, color.g, color.b, color.a * rc.GroupAlpha()};
  if (c.a <= 0) return;
  px.resize(tris.size());
  indices.resize(tris.size());
  for (size_t i = 0; i < tris.size(); ++i) {
    Rect p = rc.CanvasToScreen({tris[i].x, tris[i].y, 0, 0});
    px[i] = {{p.x, p.y}, c, {0, 0}};
    // Corners are not shared between triangles, so the indices simply count up.
    indices[i] = static_cast<int>(i);
  }
  rc.Backend().DrawGeometry(nullptr, px.data(), static_cast<int>(px.size()), indices.data(),
                            static_cast<int>(indices.size()));
}

void ApertureImage::Read(const nlohmann::json& fields, ReadContext& ctx) {
  Graphic::Read(fields, ctx);
  ctx.GetNode(fields, "aperture", aperture);
  ctx.Get(fields, "slices", slices);
  if (slices < 2 || slices > 512) ctx.Fail("slices", "must be between 2 and 512");
}

}  // namespace engine
