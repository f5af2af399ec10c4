/*
 * Sends a component's node towards a waypoint and tells when it has arrived. HeadFor sets the
 * agent's destination and separately requests a path for the caller, while ArrivedAt relies on the
 * agent and the distance alone.
 */
#include "people/StreetRoute.h"

#include <algorithm>
#include <cmath>

#include "platform/nav/PathAgent.h"

void HeadFor(engine::Component& owner, engine::Node* target, std::function<void(const engine::NavPath&)> done) {
  engine::Node* node = owner.GetNode();
  if (!node || !target) return;
  if (auto* agent = node->GetComponent<engine::PathAgent>()) {
    agent->canMove = true;
    agent->SetDestination(target->Self());
  }
  auto* seeker = node->GetComponent<engine::PathRequester>();
  // While an earlier request is running, this one is dropped and done is not called, though the
  // agent already has its new destination.
  if (!seeker || !seeker->IsDone()) return;
  engine::Vec3 from = node->WorldPosition();
  engine::Vec3 to = target->WorldPosition();
  seeker->StartPath({from.x, from.y}, {to.x, to.y}, std::move(done));
}

bool ArrivedAt(const engine::Component& owner, const engine::Node* target) {
  engine::Node* node = owner.GetNode();
  if (!node || !target) return false;
  auto* agent = node->GetComponent<engine::PathAgent>();
  if (!agent || !agent->ReachedDestination()) return false;
  // The agent snaps its goal to the grid, so allow a cell or so around the waypoint itself.
  engine::Vec3 a = node->WorldPosition();
  engine::Vec3 b = target->WorldPosition();
  // An endReachedDistance of 0.1 is raised to 0.2 and gives 1.2; 0.5 gives 1.5.
  float reach = std::max(agent->endReachedDistance, 0.2f) + 1.0f;
  return std::hypot(a.x - b.x, a.y - b.y) <= reach;
}
