/*
 * Gives the point that areas test and answers from the serials stored at the last check, not from
 * a fresh test of the shapes.
 */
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
  return area && std::find(inside.begin(), inside.end(), area->serial) != inside.end();
}

void TriggerBody::OnEnable() {
  Physics2D::AddBody(this);
}

void TriggerBody::OnDisable() {
  inside.clear();
  // Without this, a node that has not moved since would still match testedVersion after the list
  // was emptied.
  tested = false;
  Physics2D::RemoveBody(this);
}

}  // namespace engine
