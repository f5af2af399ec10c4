#pragma once
// The follow-and-zoom controller on the main camera. Every frame, after the
// frame's movement, it works out where the view's centre may go inside the
// building's "BG" box, clamps the requested zoom CurNumZoom to
// [MinmumZoom, MaximumZoom] (writing the clamped value back), eases the
// orthographic size toward it, and eases the camera toward the target plus
// CameraOffset, clamped to the same limits. The rest of the game steers the
// camera only through CameraOffset and CurNumZoom.
#include <string>

#include "game/YaSingleMono.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/input/ViewLimits.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

/// Places the main camera every frame within the scene bounds.
class CameraMoveOut : public YaSingleMono<CameraMoveOut> {
 public:
  float HorizontalLookDistance = 3;
  /// Where to look, relative to the target: the game's main steering value.
  engine::Vec3 CameraOffset{0, 0, 0};
  float LookAheadTrigger = 0.1f;
  float ManualUpDownLookDistance = 3;
  /// Speed at which the look-ahead returns to zero (units per second).
  float ResetSpeed = 0.5f;
  /// Smoothing time of the camera position (seconds).
  float CameraSpeed = 0.3f;
  /// Requested orthographic size.
  float CurNumZoom = 12.8f;
  /// Smallest orthographic size (the closest view).
  float MinmumZoom = 5.8f;
  /// Largest orthographic size (the widest view).
  float MaximumZoom = 15;
  /// Smoothing time of the zoom (seconds).
  float ZoomSpeed = 0.8f;
  float SpeedX = 0.8f;
  bool PixelPerfect = false;
  float ReferenceVerticalResolution = 768;
  float ReferencePixelsPerUnit = 32;
  bool EnableEffectsOnMobile = false;
  /// The point the camera follows (the world origin when unset).
  engine::Handle<engine::Node> Target;
  /// The building; its child "BG" carries the box area that bounds the camera.
  engine::Handle<engine::Node> MainMarketGo;

  /// Shifts CameraOffset by −v (the content follows a drag of v) and clamps it to the limits.
  void CameraMove(engine::Vec3 v);
  /// A shake: x = intensity, y = duration, z = decay.
  void Shake(engine::Vec3 v);
  /// A shake event: duration, intensity = amplitude, decay = frequency.
  void OnCameraShakeEvent(float duration, float amplitude, float frequency);
  /// Looks up, down, or straight by ManualUpDownLookDistance.
  void LookUp();
  void LookDown();
  void ResetLookUpDown();
  /// Jumps to the desired position without smoothing or clamping.
  void TeleportCameraToTarget();
  /// Takes the bounds from the box area on building's child "BG" (zero bounds when there is none).
  void TakeBoundsFrom(engine::Node* building);

  /// The bounds box in use (zero size: no clamping).
  engine::Rect Bounds() const { return _sceneBounds; }
  /// The allowed range of the camera centre, as of the last frame.
  const engine::ViewLimits& Limits() const { return limits; }
  /// The eased orthographic size.
  float CurrentZoom() const { return _currentZoom; }

  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vec3 TargetPosition() const;
  engine::Vec3 DesiredPosition() const;
  void UpdateLimits();
  void ZoomStep(float dt);
  void FollowStep(float dt);

  // Takes the bounds from MainMarketGo, looking it up by name first if needed (now, or every few frames).
  void FindBuilding(bool now);
  static constexpr int kFindEveryFrames = 15;

  std::string mainMarketName;  // the building's path or name, for a building that comes later
  bool boundsTaken = false;
  engine::Rect _sceneBounds;
  engine::ViewLimits limits;
  float _offsetZ = 0;
  engine::Vec3 _lastTargetPosition;
  engine::Vec3 _currentVelocity;
  engine::Vec3 _lookAheadPos;
  float _shakeIntensity = 0, _shakeDecay = 0, _shakeDuration = 0;
  float _currentZoom = 0;
  float zoomVelocity = 0;
  float lastSetSize = 0;  // the orthographic size this controller last gave the camera
  engine::Handle<engine::Camera> _camera;
  engine::Vec3 _lookDirectionModifier;
};
