#include "platform/physics/TriggerArea.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/physics/Physics2D.h"

namespace engine {

namespace {
// Counts up without reuse, so a remembered serial cannot match a newer area that happens to occupy
// a freed one's address.
uint64_t nextSerial = 1;
uint64_t shapeEdits = 0;
}  // namespace

TriggerArea::TriggerArea() : serial(nextSerial++) {}

uint64_t TriggerArea::ShapeEdits() {
  return shapeEdits;
}

void TriggerArea::ShapeChanged() {
  ++shapeVersion;
  ++shapeEdits;
}

TriggerArea::~TriggerArea() {
  // Normally OnDisable has unlisted it; an area freed without one must not stay listed.
  Physics2D::RemoveArea(this);
}

const std::string& TriggerArea::Tag() const {
  return GetNode() ? GetNode()->tag : keptTag;
}

void TriggerArea::SetLayers(const TriggerLayers& l) {
  if (layers == l) return;
  layers = l;
  // Counted as a shape change: the check looks at the areas again.
  ShapeChanged();
}

void TriggerArea::ReadLayers(const nlohmann::json& fields, ReadContext& ctx) {
  TriggerLayers l = layers;
  l.Read(fields, ctx);
  SetLayers(l);
}

bool TriggerArea::ContainsWorld(Vec2 p) const {
  if (!GetNode()) return false;
  Affine m = GetNode()->WorldMatrix();
  return m.Invertible() && ContainsLocal(m.Inverse().TransformPoint(p));
}

Rect TriggerArea::WorldBounds() const {
  if (!GetNode()) return LocalBounds();
  return WorldBoundsUnder(GetNode()->WorldMatrix());
}

Rect TriggerArea::WorldBoundsUnder(const Affine& m) const {
  return BoundsUnder(LocalBounds(), m);
}

Rect TriggerArea::BoundsUnder(const Rect& b, const Affine& m) {
  // Any corner can become the extreme one after a turn, so all four are mapped: a 2 by 1 rectangle
  // turned by 90 degrees comes out 1 wide and 2 high.
  Vec2 corners[4] = {m.TransformPoint({b.x, b.y}), m.TransformPoint({b.x + b.w, b.y}),
                     m.TransformPoint({b.x, b.y + b.h}), m.TransformPoint({b.x + b.w, b.y + b.h})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (Vec2 c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void TriggerArea::OnEnable() {
  Physics2D::AddArea(this);
}

void TriggerArea::OnDisable() {
  // A destroyed area loses its node right after this; the bodies hearing its exit still read its tag.
  keptTag = GetNode()->tag;
  Physics2D::RemoveArea(this);
}

}  // namespace engine
