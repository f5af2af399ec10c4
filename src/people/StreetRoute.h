#pragma once
// Walking and driving to a street waypoint, shared by the vehicles and the
// special visitors.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/nav/PathRequester.h"

/// Sets the movable flag and the destination of the owner's path agent to target and, when the
/// owner's path requester is idle, asks it once for a path there (the answer goes to done).
void HeadFor(engine::Component& owner, engine::Node* target, std::function<void(const engine::NavPath&)> done);

/// Whether the owner's path agent has reached target (false without an agent or a target).
bool ArrivedAt(const engine::Component& owner, const engine::Node* target);
