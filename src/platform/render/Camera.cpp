/*
 * Keeps the list of awoken cameras and converts between screen pixels and world units. Awake lists
 * a camera and OnDestroy or the destructor takes it off, so Main does not meet a freed one. Both
 * conversions share one scale and flip y, since screen y runs down and world y runs up.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/render/Screen.h"

namespace engine {

namespace {
// Cameras in Awake order; the last one is Main.
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera::~Camera() {
  if (listed) Unlist();
}

void Camera::Awake() {
  // Should Awake run again, this avoids a second entry and moves the camera to the end, which
  // makes it Main.
  Unlist();
  Cameras().push_back(this);
  listed = true;
}

void Camera::OnDestroy() {
  Unlist();
}

void Camera::Unlist() {
  auto& c = Cameras();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  listed = false;
}

Camera* Camera::Main() {
  auto& c = Cameras();
  for (auto it = c.rbegin(); it != c.rend(); ++it)
    if (!(*it)->IsDestroyed()) return *it;
  return nullptr;
}

float Camera::PixelsPerUnit() const {
  // A size of zero or less would divide by zero or mirror the view, so 5 stands in. At a height of
  // 1080 that gives 1080 / 10 = 108 pixels per unit.
  float size = orthographicSize > 0 ? orthographicSize : 5;
  return static_cast<float>(Screen::Height()) / (2 * size);
}

float Camera::Aspect() const {
  return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

// At 1920 by 1080, size 5 and the camera at the origin, pixel (1068, 432) is 108 right of and 108
// above the centre, so it maps to (1, 1).
Vec3 Camera::ScreenToWorldPoint(Vec3 px) const {
  Vec3 eye = GetNode() ? GetNode()->WorldPosition() : Vec3{};
  float ppu = PixelsPerUnit();
  return {eye.x + (px.x - static_cast<float>(Screen::Width()) * 0.5f) / ppu,
          eye.y - (px.y - static_cast<float>(Screen::Height()) * 0.5f) / ppu, eye.z + px.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  Vec3 eye = GetNode() ? GetNode()->WorldPosition() : Vec3{};
  float ppu = PixelsPerUnit();
  return {static_cast<float>(Screen::Width()) * 0.5f + (w.x - eye.x) * ppu,
          static_cast<float>(Screen::Height()) * 0.5f - (w.y - eye.y) * ppu, w.z - eye.z};
}

void Camera::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "orthographicSize", orthographicSize);
  ctx.Get(fields, "orthographic", orthographic);
  ctx.Get(fields, "backgroundColor", backgroundColor);
}

}  // namespace engine
