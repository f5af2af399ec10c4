/*
 * Binds five component classes to string names in ComponentRegistry through one call.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/BoxArea.h"
#include "platform/physics/PolygonArea.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerBody.h"
#include "platform/physics/TriggerRelay.h"

namespace engine {

void RegisterPhysicsComponents() {
  // Each name is a literal separate from the C++ type, so renaming a class leaves the name used by
  // templates and scenes intact.
  ComponentRegistry::Register<BoxArea>("BoxArea");
  ComponentRegistry::Register<PolygonArea>("PolygonArea");
  ComponentRegistry::Register<TriggerBody>("TriggerBody");
  ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
  ComponentRegistry::Register<TriggerRelay>("TriggerRelay");
}

}  // namespace engine
