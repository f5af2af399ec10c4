#pragma once
// Something a canvas draws: an Image, a Text. The canvas calls Draw once per
// frame, back to front in hierarchy order; the rectangle comes from the node's
// RectTransform.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class RenderContext;
class RectTransform;

/// Base of every UI element that draws.
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  /// Whether pointer events can hit this graphic.
  bool raycastTarget = true;

  /// Draws the graphic into its rect.
  virtual void Draw(RenderContext& rc) = 0;
  /// The RectTransform on the same node, or nullptr.
  RectTransform* GetRectTransform() const;
  /// Whether a canvas point hits this graphic (raycastTarget on and inside its rect).
  virtual bool HitTest(Vec2 canvasPt) const;

  /// Reads color and raycastTarget.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;
};

}  // namespace engine
