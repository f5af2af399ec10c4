#pragma once
// The customers the tour bus brings: made by the shared customer creation, but
// placed at the bus's gate (street waypoint 9, also their entrance), with a
// shuffled route, kept off the roster and walking at once whatever the hour.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Node.h"

class CustomerNPC;

/// One attempt at a bus passenger from the customer template at gate; empty when the chosen shop
/// kind has no configuration (or nothing operates).
engine::Handle<CustomerNPC> MakeStreetPassenger(const std::string& customerTemplate, engine::Node* gate);
