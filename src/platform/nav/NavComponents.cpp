/*
 * Maps the names templates and scenes use to the nav component classes, Separation included.
 */
#include "platform/nav/NavComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/nav/NavGrid.h"
#include "platform/nav/PathAgent.h"
#include "platform/nav/PathRequester.h"
#include "platform/nav/Separation.h"

namespace engine {

void RegisterNavComponents() {
  // Data refers to the quoted name, so renaming the class must leave the string unchanged.
  ComponentRegistry::Register<NavGrid>("NavGrid");
  ComponentRegistry::Register<PathAgent>("PathAgent");
  ComponentRegistry::Register<PathRequester>("PathRequester");
  ComponentRegistry::Register<Separation>("Separation");
}

}  // namespace engine
