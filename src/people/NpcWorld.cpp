/*
 * Wraps hooks in accessors that test them first, since calling an empty std::function throws.
 * Hooks without an accessor have to be tested by their callers. The search for a node's shop also
 * lives here.
 */
#include "people/NpcWorld.h"

#include "people/INpcShop.h"
#include "platform/core/Node.h"

std::vector<INpcShop*> NpcWorld::Shops() {
  return shops ? shops() : std::vector<INpcShop*>{};
}

engine::Node* NpcWorld::StartPos() {
  return startPos ? startPos() : nullptr;
}

engine::Node* NpcWorld::ElevatorPos(int floor) {
  return elevatorPos ? elevatorPos(floor) : nullptr;
}

bool NpcWorld::AreaInitOver() {
  return areaInitOver && areaInitOver();
}

bool NpcWorld::FastForward() {
  return fastForward && fastForward();
}

int NpcWorld::Hour() {
  // An unwired clock looks the same as midnight to callers.
  return hour ? hour() : 0;
}

std::optional<ShopHours> NpcWorld::Hours(ShopsTypeEnum kind) {
  return hours ? hours(kind) : std::nullopt;
}

// A hook added to the struct needs a line here too, or it survives from one test to the next.
void NpcWorld::Clear() {
  shops = nullptr;
  startPos = nullptr;
  elevatorPos = nullptr;
  areaInitOver = nullptr;
  hour = nullptr;
  hours = nullptr;
  customerSkeletons = nullptr;
  clerkSkeleton = nullptr;
  animEntry = nullptr;
  localized = nullptr;
  settle = nullptr;
  floatAmount = nullptr;
  selectedShop = nullptr;
  comment = nullptr;
  bubble = nullptr;
  busStopWaypoint = nullptr;
  fastForward = nullptr;
}

INpcShop* INpcShop::Above(const engine::Node* n) {
  for (; n; n = n->Parent()) {
    // A destroyed node ends the search, even if a live shop stands above it.
    if (n->IsDestroyed()) return nullptr;
    for (const auto& c : n->Components())
      if (auto* shop = dynamic_cast<INpcShop*>(c.get()); shop && !c->IsDestroyed()) return shop;
  }
  return nullptr;
}
