#pragma once
// The view of the world: an orthographic camera looking at its node's world
// position. orthographicSize is half the view height in world units, so the
// output height always shows 2 * orthographicSize units whatever its pixels.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

/// An orthographic camera; the most recently awoken one is Main.
class Camera : public Component {
 public:
  ~Camera() override;
  float orthographicSize = 5;
  bool orthographic = true;
  /// The colour the frame is cleared to when this camera is Main.
  Color backgroundColor{0, 0, 0, 1};

  /// The camera set by the latest Awake that is still alive (then the one before it); nullptr when none.
  static Camera* Main();
  /// A screen pixel position (top-left origin, z = distance from the camera) as a world point.
  Vec3 ScreenToWorldPoint(Vec3 screenPx) const;
  /// A world point as a screen pixel position (z = distance from the camera).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// Output width over height.
  float Aspect() const;
  /// Output pixels per world unit.
  float PixelsPerUnit() const;

  /// Reads orthographicSize, orthographic and backgroundColor.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Unlist();
  bool listed = false;
};

}  // namespace engine
