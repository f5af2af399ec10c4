#pragma once
// The base of the layouts that place a node's active children: padding inside
// the node's rect and where the children sit when they do not fill it. A
// layout works in LateUpdate while enabled, or whenever LayoutNow is called;
// a disabled layout leaves the children where they are. Placed children are
// anchored to the node's top-left corner.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

class RectTransform;

/// Space kept free inside a layout's edges, in canvas units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

/// Places the node's children.
class LayoutGroup : public Component {
 public:
  RectOffset padding;
  /// Where the block of children sits inside the padded rect.
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  /// Grows or shrinks the node's own height to what the children need (a content size fitter).
  bool fitHeight = false;

  /// Places the children now.
  virtual void LayoutNow() = 0;

  /// Reads padding (a number, [left, right, top, bottom] or {"left": ...}), childAlignment and fitHeight.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;

 protected:
  void LateUpdate() override { LayoutNow(); }
  /// The node's own RectTransform, or nullptr.
  RectTransform* Own() const;
  /// RectTransforms of the active children, in order.
  std::vector<RectTransform*> Children() const;
  /// Sets the own height to h (fitHeight).
  void FitHeight(float h) const;
  /// Puts a child's rect at (x, y) from the top-left corner with the given size.
  static void Place(RectTransform* child, float x, float y, float w, float h);
};

}  // namespace engine
