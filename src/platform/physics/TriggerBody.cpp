#include "platform/physics/TriggerBody.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/TriggerArea.h"

namespace engine {

Vec2 TriggerBody::WorldPoint() const {
  const Node* n = GetNode();
  if (!n) return {};
  Vec3 p = n->WorldPosition();
  return {p.x, p.y};
}

bool TriggerBody::IsInside(const TriggerArea* area) const {
  return area && IsActiveAndEnabled() && area->IsActiveAndEnabled() &&
         std::find(inside.begin(), inside.end(), area->serial) != inside.end();
}

void TriggerBody::SetLayers(const TriggerLayers& l) {
  if (layers == l) return;
  layers = l;
  tested = false;  // the next check tests the body again, moved or not
}

void TriggerBody::Read(const nlohmann::json& fields, ReadContext& ctx) {
  TriggerLayers l = layers;
  l.Read(fields, ctx);
  SetLayers(l);
}

void TriggerBody::OnEnable() {
  Physics2D::AddBody(this);
}

void TriggerBody::OnDisable() {
  // The areas it was in hear their exits at the next check.
  Physics2D::RemoveBody(this);
  inside.clear();
  tested = false;
}

}  // namespace engine
