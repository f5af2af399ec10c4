#include "mall/CameraMove.h"

#include "platform/core/Node.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"

void CameraMove::Awake() {
  if (!instance) instance = Self<CameraMove>();
  if (auto* cam = GetNode()->GetComponent<engine::Camera>())
    cam->orthographicSize = static_cast<float>(engine::Device::ScreenHeight()) / 200.0f;
  _isMove = true;
}
