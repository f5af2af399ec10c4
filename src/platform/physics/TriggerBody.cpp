#include "platform/physics/TriggerBody.h"

#include "platform/core/Node.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/TriggerArea.h"

namespace engine {

Vec2 TriggerBody::WorldPoint() const {
  if (!GetNode()) return {};
  Vec3 p = GetNode()->WorldPosition();
  return {p.x, p.y};
}

bool TriggerBody::IsInside(const TriggerArea* area) const {
  for (auto& w : inside)
    if (auto a = w.lock(); a && a.get() == area) return true;
  return false;
}

void TriggerBody::OnEnable() {
  Physics2D::AddBody(this);
}

void TriggerBody::OnDisable() {
  inside.clear();
  Physics2D::RemoveBody(this);
}

}  // namespace engine
