/*
 * Enters the roster, pool, customer and clerk classes in the engine's ComponentRegistry, each
 * under a string equal to its class name.
 */
#include "people/CrowdComponents.h"

#include "people/ClerkNPC.h"
#include "people/CustomerNPC.h"
#include "people/NpcList.h"
#include "people/NpcPool.h"
#include "platform/core/ComponentRegistry.h"

void RegisterCrowdComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<NpcList>("NpcList");
  ComponentRegistry::Register<NpcPool>("NpcPool");
  ComponentRegistry::Register<CustomerNPC>("CustomerNPC");
  ComponentRegistry::Register<ClerkNPC>("ClerkNPC");
}
