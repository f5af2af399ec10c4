#include "mall/CameraMove.h"

#include <algorithm>

#include "mall/CameraMoveOut.h"
#include "platform/core/Node.h"
#include "platform/device/Device.h"
#include "platform/input/EventSystem.h"
#include "platform/input/PanGesture.h"
#include "platform/input/PinchZoom.h"
#include "platform/render/Camera.h"

void CameraMove::Awake() {
  if (!instance) instance = Self<CameraMove>();
  if (auto* cam = GetNode()->GetComponent<engine::Camera>())
    cam->orthographicSize = static_cast<float>(engine::Device::ScreenHeight()) / 200.0f;
  // The gestures this reads; a scene that gives its own keeps their settings.
  if (!GetNode()->GetComponent<engine::PanGesture>()) GetNode()->AddComponent<engine::PanGesture>();
  if (!GetNode()->GetComponent<engine::PinchZoom>()) GetNode()->AddComponent<engine::PinchZoom>();
  if (auto* out = GetNode()->GetComponent<CameraMoveOut>()) out->SetEnabled(true);
  // A plot takes a press as a drag once the camera moved 2 units; the same distance of finger travel
  // drops the click even where the camera is held at its bounds and does not move.
  engine::EventSystem::SetWorldClickSlop(kTapDragLimit / kUnitsPerPixel);
  _isMove = true;
  // Panels of a scene that is gone never closed; the new scene starts with the camera free.
  ResetPanelHolds();
}

void CameraMove::HoldForPanel(engine::Component* panel, bool drag) {
  if (!panel) return;
  auto self = panel->Self();
  std::erase_if(holds, [&](const Hold& h) { return !h.panel || h.panel == self; });
  holds.push_back({self, drag});
  userPanning = false;
  if (drag) _isMove = false;
}

void CameraMove::ReleaseForPanel(engine::Component* panel) {
  bool drag = false;
  for (const Hold& h : holds) drag = drag || (panel && h.panel.Get() == panel && h.drag);
  std::erase_if(holds, [&](const Hold& h) { return !h.panel || h.panel.Get() == panel; });
  // Only what this panel switched off comes back, and only when no other panel still holds it.
  bool panningHeld = !holds.empty();
  bool dragHeld = std::any_of(holds.begin(), holds.end(), [](const Hold& h) { return h.drag; });
  if (!panningHeld) userPanning = true;
  if (drag && !dragHeld) _isMove = true;
}

void CameraMove::Update() {
  engine::PanGesture* pan = panSeen.On(GetNode());
  engine::PinchZoom* pinch = pinchSeen.On(GetNode());
  // The static switch panels use is the pan gesture's own switch.
  if (pan) pan->userPanning = userPanning;
  CameraMoveOut* out = CameraMoveOut::Instance();
  if (!_isMove || !out) return;
  engine::Vec3 step = pan ? pan->Step() : engine::Vec3{};
  if (step.x != 0 || step.y != 0) {
    SlidePos = step;
    out->CameraMove(SlidePos);
    return;
  }
  if (pinch) out->CurNumZoom = pinch->Step(out->CurNumZoom);
}
