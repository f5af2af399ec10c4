#include "people/StreetComponents.h"

#include "people/Bus.h"
#include "people/BusList.h"
#include "people/Car.h"
#include "people/CarList.h"
#include "people/FupoNPC.h"
#include "people/GuideNPC.h"
#include "people/NpcWorld.h"
#include "platform/core/ComponentRegistry.h"

void RegisterStreetComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<BusList>("BusList");
  ComponentRegistry::Register<CarList>("CarList");
  ComponentRegistry::Register<Bus>("Bus");
  ComponentRegistry::Register<Car>("Car");
  ComponentRegistry::Register<FupoNPC>("FupoNPC");
  ComponentRegistry::Register<GuideNPC>("GuideNPC");
  // A customer that crosses the bus stop after a visit heads for the street's exit.
  NpcWorld::busStopWaypoint = [] { return BusList::Waypoint(StreetVisitor::kExitWaypoint); };
}
