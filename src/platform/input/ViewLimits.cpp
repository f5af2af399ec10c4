/*
 * Insets the box by half the view on each side, and collapses an axis to a single point where the
 * view does not fit.
 */
#include "platform/input/ViewLimits.h"

#include <algorithm>

namespace engine {

ViewLimits ViewLimits::Of(Rect box, float orthoSize, float aspect) {
  ViewLimits l;
  if (box.w == 0 || box.h == 0) return l;
  l.active = true;
  float h = 2 * orthoSize, w = h * aspect;
  l.xMin = box.x + w / 2;
  l.xMax = box.x + box.w - w / 2;
  l.yMin = box.y + h / 2;
  l.yMax = box.y + box.h - h / 2;
  // Keeps xMin from exceeding xMax, which std::clamp does not allow: a view 14 wide in a box from
  // 0 to 10 would give 7 and 3, so both become 5.
  if (w >= box.w) l.xMin = l.xMax = box.x + box.w / 2;
  if (h >= box.h) l.yMin = l.yMax = box.y + box.h / 2;
  return l;
}

Vec2 ViewLimits::Clamp(Vec2 c) const {
  if (!active) return c;
  return {std::clamp(c.x, xMin, xMax), std::clamp(c.y, yMin, yMax)};
}

}  // namespace engine
