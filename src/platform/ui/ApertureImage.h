#pragma once
// A flat colour over its whole rect except an elliptic hole: the dark layer of
// a tutorial overlay that leaves one target visible. The hole is the rect of
// another node (aperture), so it follows that node's position and scale; a
// square aperture gives a round hole. The hole is cut as geometry (horizontal
// slices on either side of the ellipse), so nothing is drawn inside it.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/Graphic.h"

namespace engine {

/// A dark layer with a hole.
class ApertureImage : public Graphic {
 public:
  /// The node whose rect is the hole; without one the whole rect is filled.
  Handle<Node> aperture;
  /// Slices the ellipse is cut into (more is rounder).
  int slices = 32;

  /// Triangles (three corners each, canvas units) covering outer except the ellipse inside hole.
  static std::vector<Vec2> Cover(Rect outer, Rect hole, int slices);
  /// The hole in canvas units, or an empty rect when there is none.
  Rect HoleRect() const;

  /// Draws the layer around the hole.
  void Draw(RenderContext& rc) override;
  /// Reads color, raycastTarget, aperture (node path) and slices.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;

 private:
  std::vector<Vertex> px;  // the last draw's corners in output pixels, reused
  std::vector<int> indices;
};

}  // namespace engine
