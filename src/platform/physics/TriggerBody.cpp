#include "platform/physics/TriggerBody.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/TriggerArea.h"

namespace engine {

Vec2 TriggerBody::WorldPointInPass(uint64_t pass) const {
  const Node* n = GetNode();
  if (!n) return {};
  Vec2 local{n->localPosition.x, n->localPosition.y};
  return n->Parent() ? n->Parent()->WorldMatrixInPass(pass).TransformPoint(local) : local;
}

bool TriggerBody::IsInside(const TriggerArea* area) const {
  return area && std::find(inside.begin(), inside.end(), area->serial) != inside.end();
}

void TriggerBody::OnEnable() {
  Physics2D::AddBody(this);
}

void TriggerBody::OnDisable() {
  inside.clear();
  Physics2D::RemoveBody(this);
}

}  // namespace engine
