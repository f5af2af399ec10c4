/*
 * Describes a box by centre and size in the node's space; containment follows from the bounds, and
 * setters and loading both end in ShapeChanged.
 */
#include "platform/physics/BoxArea.h"

#include <cmath>

#include "platform/core/ReadContext.h"

namespace engine {

Rect BoxArea::LocalBounds() const {
  // A negative size gives the same box: width -2 at offset 1 spans 0 to 2.
  float w = std::abs(size.x), h = std::abs(size.y);
  return {offset.x - w * 0.5f, offset.y - h * 0.5f, w, h};
}

void BoxArea::AppendShape(std::vector<float>& out) const {
  out.insert(out.end(), {1, offset.x, offset.y, size.x, size.y});
}

bool BoxArea::ContainsLocal(Vec2 p) const {
  return LocalBounds().Contains(p);
}

void BoxArea::SetSize(Vec2 s) {
  size = s;
  ShapeChanged();
}

void BoxArea::SetOffset(Vec2 o) {
  offset = o;
  ShapeChanged();
}

void BoxArea::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ReadLayers(fields, ctx);
  ctx.Get(fields, "size", size);
  ctx.Get(fields, "offset", offset);
  ShapeChanged();
}

}  // namespace engine
