#include "mall/CameraMoveOut.h"
// Index: fields; steering calls (CameraMove, shake, look); start-up; the frame's bounds, zoom and follow.

#include <algorithm>
#include <cmath>

#include "game/GameRandom.h"
#include "mall/SceneBounds.h"
#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxArea.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/tween/SmoothDamp.h"

void CameraMoveOut::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.Get(fields, "HorizontalLookDistance", HorizontalLookDistance);
  ctx.Get(fields, "CameraOffset", CameraOffset);
  ctx.Get(fields, "LookAheadTrigger", LookAheadTrigger);
  ctx.Get(fields, "ManualUpDownLookDistance", ManualUpDownLookDistance);
  ctx.Get(fields, "ResetSpeed", ResetSpeed);
  ctx.Get(fields, "CameraSpeed", CameraSpeed);
  ctx.Get(fields, "CurNumZoom", CurNumZoom);
  ctx.Get(fields, "MinmumZoom", MinmumZoom);
  ctx.Get(fields, "MaximumZoom", MaximumZoom);
  ctx.Get(fields, "ZoomSpeed", ZoomSpeed);
  ctx.Get(fields, "SpeedX", SpeedX);
  ctx.Get(fields, "PixelPerfect", PixelPerfect);
  ctx.Get(fields, "ReferenceVerticalResolution", ReferenceVerticalResolution);
  ctx.Get(fields, "ReferencePixelsPerUnit", ReferencePixelsPerUnit);
  ctx.Get(fields, "EnableEffectsOnMobile", EnableEffectsOnMobile);
  ctx.GetNode(fields, "Target", Target);
  // The building may come from a template after the scene loads: a name not found yet is looked up later.
  ctx.Get(fields, "MainMarketGo", mainMarketName);
  if (engine::Node* b = mainMarketName.empty() ? nullptr : ctx.NodeAt(mainMarketName)) MainMarketGo = b->Self();
  if (MinmumZoom > MaximumZoom)
    ctx.Fail(ctx.where,
             "MinmumZoom " + std::to_string(MinmumZoom) + " is above MaximumZoom " + std::to_string(MaximumZoom));
}

void CameraMoveOut::CameraMove(engine::Vec3 v) {
  CameraOffset = CameraOffset - v;
  if (!limits.active) return;
  engine::Vec2 c = limits.Clamp({CameraOffset.x, CameraOffset.y});
  CameraOffset.x = c.x;
  CameraOffset.y = c.y;
}

void CameraMoveOut::Shake(engine::Vec3 v) {
  _shakeIntensity = v.x;
  _shakeDuration = v.y;
  _shakeDecay = v.z;
}

void CameraMoveOut::OnCameraShakeEvent(float duration, float amplitude, float frequency) {
  _shakeDuration = duration;
  _shakeIntensity = amplitude;
  _shakeDecay = frequency;
}

void CameraMoveOut::LookUp() {
  _lookDirectionModifier = {0, ManualUpDownLookDistance, 0};
}
void CameraMoveOut::LookDown() {
  _lookDirectionModifier = {0, -ManualUpDownLookDistance, 0};
}
void CameraMoveOut::ResetLookUpDown() {
  _lookDirectionModifier = {};
}

void CameraMoveOut::TeleportCameraToTarget() {
  if (engine::Camera* cam = _camera.Get()) cam->GetNode()->SetWorldPosition(DesiredPosition());
}

void CameraMoveOut::TakeBoundsFrom(engine::Node* building) {
  engine::Node* bg = building ? building->Find("BG") : nullptr;
  auto* box = bg ? bg->GetComponent<engine::BoxArea>() : nullptr;
  if (!box) {
    engine::Log::Error("CameraMoveOut: no box area on the building's \"BG\"; the camera is not bounded");
    _sceneBounds = {};
  } else {
    _sceneBounds = box->WorldBounds();
  }
  boundsTaken = true;
  if (SceneBounds* sb = SceneBounds::Instance()) sb->_sceneBounds = _sceneBounds;
  UpdateLimits();
}

void CameraMoveOut::FindBuilding(bool now) {
  // Searching the scene by name walks every node: a few times a second is soon enough for a building
  // that arrives later.
  if (!MainMarketGo && !mainMarketName.empty() && (now || engine::Time::frameCount() % kFindEveryFrames == 0)) {
    if (engine::Node* b = engine::World::Get().FindGlobal(mainMarketName)) MainMarketGo = b->Self();
  }
  if (engine::Node* b = MainMarketGo.Get()) TakeBoundsFrom(b);
}

void CameraMoveOut::Start() {
  FindBuilding(true);
  auto* cam = GetNode()->GetComponent<engine::Camera>();
  if (!cam) cam = engine::Camera::Main();
  _camera = cam ? cam->Self<engine::Camera>() : engine::Handle<engine::Camera>();
  _currentZoom = CurNumZoom;
  if (cam) lastSetSize = cam->orthographicSize = CurNumZoom;
  _lastTargetPosition = TargetPosition();
  if (cam) {
    _offsetZ = cam->GetNode()->WorldPosition().z - _lastTargetPosition.z;
    cam->GetNode()->SetParent(nullptr, true);
  }
  if (PixelPerfect && cam) {
    float h = static_cast<float>(engine::Screen::Height());
    float r =
        std::nearbyint((h / ReferencePixelsPerUnit / 2) / (ReferenceVerticalResolution / ReferencePixelsPerUnit / 2));
    if (r < 1) r = 1;
    cam->orthographicSize = h / ReferencePixelsPerUnit / 2 / r;
    UpdateLimits();
  } else {
    ZoomStep(0);
  }
}

void CameraMoveOut::LateUpdate() {
  // A building placed after start-up still bounds the camera as soon as it is there.
  if (!boundsTaken) FindBuilding(false);
  float dt = engine::Time::deltaTime();
  UpdateLimits();
  if (!PixelPerfect) ZoomStep(dt);
  FollowStep(dt);
}

engine::Vec3 CameraMoveOut::TargetPosition() const {
  engine::Node* t = Target.Get();
  return t ? t->WorldPosition() : engine::Vec3{};
}

engine::Vec3 CameraMoveOut::DesiredPosition() const {
  return TargetPosition() + _lookAheadPos + engine::Vec3{0, 0, _offsetZ} + _lookDirectionModifier + CameraOffset;
}

void CameraMoveOut::UpdateLimits() {
  engine::Camera* cam = _camera.Get();
  float size = cam ? cam->orthographicSize : CurNumZoom;
  float aspect = cam ? cam->Aspect() : 1.0f;
  limits = engine::ViewLimits::Of(_sceneBounds, size, aspect);
}

void CameraMoveOut::ZoomStep(float dt) {
  // The request itself is clamped, so whoever reads CurNumZoom sees the zoom that will be reached.
  CurNumZoom = std::min(std::max(CurNumZoom, MinmumZoom), MaximumZoom);
  engine::Camera* cam = _camera.Get();
  // A size someone else set (the building's start-up size, a tapped plot's closest view) is where the
  // zoom eases from; otherwise the next step would throw it away.
  if (cam && cam->orthographicSize != lastSetSize) {
    _currentZoom = cam->orthographicSize;
    zoomVelocity = 0;
  }
  // The zoom keeps its velocity between frames, as the position does: restarting from rest every frame
  // would take about a minute, not ZoomSpeed, to reach a tapped plot's zoom.
  _currentZoom = dt > 0 ? engine::SmoothDamp(_currentZoom, CurNumZoom, zoomVelocity, ZoomSpeed, dt) : CurNumZoom;
  if (cam) cam->orthographicSize = lastSetSize = _currentZoom;
}

void CameraMoveOut::FollowStep(float dt) {
  engine::Camera* cam = _camera.Get();
  if (!cam) return;
  engine::Vec3 target = TargetPosition();
  float dx = target.x - _lastTargetPosition.x;
  if (std::fabs(dx) > LookAheadTrigger) {
    _lookAheadPos = {dx > 0 ? HorizontalLookDistance : -HorizontalLookDistance, 0, 0};
  } else {
    // Back toward zero at ResetSpeed units per second.
    float step = dt * ResetSpeed;
    float x = _lookAheadPos.x;
    _lookAheadPos.x = std::fabs(x) <= step ? 0 : x - (x > 0 ? step : -step);
  }
  engine::Vec3 want = DesiredPosition();
  engine::Vec2 c = limits.Clamp({want.x, want.y});
  want.x = c.x;
  want.y = c.y;
  engine::Node* n = cam->GetNode();
  engine::Vec3 now = n->WorldPosition();
  engine::Vec3 next{engine::SmoothDamp(now.x, want.x, _currentVelocity.x, CameraSpeed, dt),
                    engine::SmoothDamp(now.y, want.y, _currentVelocity.y, CameraSpeed, dt),
                    engine::SmoothDamp(now.z, want.z, _currentVelocity.z, CameraSpeed, dt)};
  if (_shakeDuration > 0) {
    // A random point of the unit sphere, by rejection.
    engine::Vec3 p;
    do {
      p = {GameRandom::Value() * 2 - 1, GameRandom::Value() * 2 - 1, GameRandom::Value() * 2 - 1};
    } while (p.Length() > 1);
    next = next + p * (_shakeIntensity * _shakeDuration);
    _shakeDuration -= _shakeDecay * dt;
  }
  n->SetWorldPosition(next);
  _lastTargetPosition = target;
}
