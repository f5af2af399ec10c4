#pragma once
// Something drawn in the world sprite pass besides a SpriteRenderer (a skeleton
// figure). The frame collects every enabled component of an active node that is
// one, sorts them with the sprites by sorting order, then hierarchy, and draws.
namespace engine {

class RenderContext;

/// A world-space drawing in the sprite sort.
class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  /// Sorting order among the world sprites (higher draws later, in front).
  virtual int WorldSortingOrder() const = 0;
  /// Draws through the context's world mapping.
  virtual void DrawWorld(RenderContext& rc) const = 0;
};

}  // namespace engine
