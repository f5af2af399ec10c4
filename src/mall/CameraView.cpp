/*
 * Takes both figures once at start: a height of 1080 gives cameraSize 5.4, and a zero height gives
 * coefficient 0.
 */
#include "mall/CameraView.h"

#include "platform/device/Device.h"

void CameraView::Start() {
  float w = static_cast<float>(engine::Device::ScreenWidth());
  float h = static_cast<float>(engine::Device::ScreenHeight());
  cameraSize = h * 0.5f / 100.0f;
  coefficient = h > 0 ? w / h : 0;
}
