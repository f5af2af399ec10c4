#pragma once
// A rectangular trigger area: size and centre offset in the node's local space.
#include <nlohmann/json_fwd.hpp>

#include "platform/physics/TriggerArea.h"

namespace engine {

/// A box-shaped area.
class BoxArea : public TriggerArea {
 public:
  /// Width and height in local units.
  Vec2 Size() const { return size; }
  /// Changes the width and height.
  void SetSize(Vec2 s);
  /// The box's centre relative to the node.
  Vec2 Offset() const { return offset; }
  /// Moves the box's centre in the node.
  void SetOffset(Vec2 o);

  /// Inside the box, edges included.
  bool ContainsLocal(Vec2 p) const override;
  /// The box itself.
  Rect LocalBounds() const override;
  /// A box fills its bounds.
  bool FillsItsBounds() const override { return true; }
  /// The kind, then offset and size.
  void AppendShape(std::vector<float>& out) const override;
  /// Reads size and offset.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;

 private:
  Vec2 size{1, 1};
  Vec2 offset{0, 0};
};

}  // namespace engine
