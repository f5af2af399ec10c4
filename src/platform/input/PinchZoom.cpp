/*
 * Subtracts the scaled pinch distance from the size the caller passes in, then limits the result;
 * no current size is stored here.
 */
#include "platform/input/PinchZoom.h"

#include <algorithm>

#include "platform/core/ReadContext.h"
#include "platform/input/Gestures.h"

namespace engine {

float PinchZoom::Step(float size) const {
  float d = userZooming ? Gestures::PinchDistanceDelta() : 0.0f;
  if (d == 0) return size;
  // At 0.03 units per pixel, a 40-pixel spread takes size 5 to 3.8.
  float s = size - d * unitsPerPixel;
  if (maximumZoomAmount > 0) s = std::min(s, maximumZoomAmount);
  // Applied last, so the minimum wins if the two limits cross.
  if (minimumZoomAmount > 0) s = std::max(s, minimumZoomAmount);
  return s;
}

void PinchZoom::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "userZooming", userZooming);
  ctx.Get(fields, "unitsPerPixel", unitsPerPixel);
  ctx.Get(fields, "idealZoomAmount", idealZoomAmount);
  ctx.Get(fields, "minimumZoomAmount", minimumZoomAmount);
  ctx.Get(fields, "maximumZoomAmount", maximumZoomAmount);
}

}  // namespace engine
