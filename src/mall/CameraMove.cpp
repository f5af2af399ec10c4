#include "mall/CameraMove.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"

void CameraMove::Awake() {
  if (!instance) instance = Self<CameraMove>();
  if (auto* cam = GetNode()->GetComponent<engine::Camera>())
    cam->orthographicSize = static_cast<float>(engine::Device::ScreenHeight()) / 200.0f;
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
