#include "platform/nav/PathAgent.h"

#include <nlohmann/json.hpp>

#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"

namespace engine {

void PathAgent::SetDestination(Handle<Node> node) {
  destination = node;
  hasPoint = false;
}

void PathAgent::SetDestinationPoint(Vec2 p) {
  destination.Reset();
  hasPoint = true;
  point = p;
}

Vec2 PathAgent::DesiredVelocity() const {
  return velocity;
}

bool PathAgent::ReachedDestination() const {
  return false;
}

void PathAgent::SearchPath() {
  hasPath = false;
}

void PathAgent::Update() {
  // TODO: walk
}

void PathAgent::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "canMove", canMove);
  ctx.Get(fields, "maxSpeed", maxSpeed);
  ctx.Get(fields, "endReachedDistance", endReachedDistance);
}

void PathAgent::Describe(nlohmann::json& out) const {
  out["canMove"] = canMove;
  out["maxSpeed"] = maxSpeed;
  out["unreachable"] = unreachable;
}

}  // namespace engine
