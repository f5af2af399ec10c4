/*
 * Keeps no drag state of its own: Step() scales what Gestures reports, using the two fields that
 * Read() fills.
 */
#include "platform/input/PanGesture.h"

#include "platform/core/ReadContext.h"
#include "platform/input/Gestures.h"

namespace engine {

Vec3 PanGesture::Step() const {
  if (!userPanning) return {};
  // At 0.03 units per pixel, a drag of (10, 20) pixels gives (0.3, -0.6, 0).
  Vec2 d = Gestures::DragDelta();
  // Screen y grows downwards, world y upwards.
  return {d.x * unitsPerPixel, -d.y * unitsPerPixel, 0};
}

void PanGesture::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "userPanning", userPanning);
  ctx.Get(fields, "unitsPerPixel", unitsPerPixel);
}

}  // namespace engine
