/*
 * Draws a sprite through the context's world mapping, as a picture or, with no path set, as a flat
 * rectangle. WorldRect gives the unrotated rectangle around the node, and Draw adds rotation, tint
 * and mirroring. WorldRect asks the installed TextureSource for a natural size, while Draw takes
 * the picture from the context's source.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Affine.h"
#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/render/Material.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureSource.h"

namespace engine {

Rect SpriteRenderer::WorldRect() const {
  Vec2 s = size;
  // One axis at or below zero discards both given values. A 200 by 50 picture then gives 2 by 0.5
  // units; if it is missing, size stands.
  if ((s.x <= 0 || s.y <= 0) && !sprite.empty()) {
    Vec2 natural;
    TextureSource* src = TextureSource::Current();
    if (src && src->NaturalSize(sprite, natural)) s = natural * (1 / pixelsPerUnit);
  }
  Node* n = GetNode();
  Vec3 pos = n ? n->WorldPosition() : Vec3{};
  Vec3 scale = n ? n->WorldScale() : Vec3{1, 1, 1};
  // The absolute value keeps a mirrored node's rectangle positive; Draw reads the sign itself.
  float w = s.x * std::abs(scale.x);
  float h = s.y * std::abs(scale.y);
  return {pos.x - w * 0.5f, pos.y - h * 0.5f, w, h};
}

Color SpriteRenderer::DrawnColor() const {
  return material ? material->Apply(color) : color;
}

void SpriteRenderer::Draw(RenderContext& rc) const {
  Rect r = WorldRect();
  if (r.w <= 0 || r.h <= 0) return;
  float rot = GetNode() ? GetNode()->WorldRotation() : 0;
  Color tint = DrawnColor();
  if (sprite.empty()) {
    // Half turns leave a flat rectangle unchanged, so the plain fill, which takes no rotation,
    // will do.
    if (std::fmod(rot, 180.0f) == 0) {
      rc.FillRectWorld(r, tint);
      return;
    }
    // A turned flat rectangle: its corners turned about the centre, as two triangles.
    Affine turn = Affine::FromTrs({r.x + r.w * 0.5f, r.y + r.h * 0.5f}, rot, {1, 1});
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    std::vector<Vertex> quad{{turn.TransformPoint({-hw, -hh}), tint, {0, 0}},
                             {turn.TransformPoint({hw, -hh}), tint, {1, 0}},
                             {turn.TransformPoint({hw, hh}), tint, {1, 1}},
                             {turn.TransformPoint({-hw, hh}), tint, {0, 1}}};
    // Both triangles share the diagonal from corner 0 to corner 2.
    rc.DrawGeometryWorld(nullptr, quad, {0, 1, 2, 0, 2, 3});
    return;
  }
  TextureSource* src = rc.Textures();
  if (!src) return;
  Rect px = rc.WorldToScreen(r);
  // Rounds up so that the size asked for is not below the drawn size: 40.2 asks for 41.
  auto tex = src->Find(sprite, static_cast<int>(std::ceil(px.w)), static_cast<int>(std::ceil(px.h)));
  if (!tex) return;
  // A negative x scale mirrors the sprite just as flipX does.
  bool mirrored = flipX != (GetNode() && GetNode()->WorldScale().x < 0);
  // When flipX and a negative scale meet, they cancel out.
  rc.DrawTextureWorld(*tex, {0, 0, 1, 1}, r, tint, rot, mirrored);
}

void SpriteRenderer::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "sprite", sprite);
  ctx.Get(fields, "color", color);
  ctx.Get(fields, "sortingOrder", sortingOrder);
  ctx.Get(fields, "size", size);
  ctx.Get(fields, "flipX", flipX);
  std::string materialName;
  ctx.Get(fields, "material", materialName);
  // Without a name the current material stays.
  if (!materialName.empty()) material = Material::Named(materialName);
}

void SpriteRenderer::Describe(nlohmann::json& out) const {
  out["sprite"] = sprite;
  out["sortingOrder"] = sortingOrder;
  if (material) out["material"] = material->name;
}

}  // namespace engine
