#pragma once
// A picture in the world, centred on its node. Its size is given in world
// units, or comes from the picture at 100 pixels per unit; the node's world
// scale applies on top. Sprites draw in increasing sortingOrder, then in
// hierarchy order. A sprite with a material draws in its colour multiplied by
// the material's (see Material.h).
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/WorldDrawable.h"

namespace engine {

class Material;
class RenderContext;

/// A world-space sprite.
class SpriteRenderer : public Component, public WorldDrawable {
 public:
  /// Picture resource path ("images/mall/floor"); empty draws a flat rectangle in color.
  std::string sprite;
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;
  /// Size in world units; zero takes the picture's size at 100 pixels per unit.
  Vec2 size{0, 0};
  bool flipX = false;
  /// The shared tint, or nullptr for none.
  std::shared_ptr<Material> material;

  /// Pixels of a picture per world unit when size is zero.
  static constexpr float pixelsPerUnit = 100;

  /// The world rectangle the sprite covers (zero size when it has no size and no picture).
  Rect WorldRect() const;
  /// The colour the sprite is drawn in: its own times its material's.
  Color DrawnColor() const;
  /// Draws the sprite through the context's world mapping.
  void Draw(RenderContext& rc) const;
  /// World sort key (sortingOrder).
  int WorldSortingOrder() const override { return sortingOrder; }
  /// Draws the sprite (as Draw).
  void DrawWorld(RenderContext& rc) const override { Draw(rc); }

  /// Reads sprite, color, sortingOrder, size, flipX and material (a material name).
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;
  /// Writes the sprite path, sorting order and material name for the developer dump.
  void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
