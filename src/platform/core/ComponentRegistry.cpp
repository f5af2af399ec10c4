/*
 * Creates components by calling the factory stored under a name in one shared map.
 */
#include "platform/core/ComponentRegistry.h"

namespace engine {

std::map<std::string, ComponentRegistry::Factory>& ComponentRegistry::Factories() {
  // Constructed on first call, so even registration during static initialization finds the map
  // ready.
  static std::map<std::string, Factory> factories;
  return factories;
}

std::shared_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  auto it = Factories().find(name);
  return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& name) {
  return Factories().count(name) > 0;
}

}  // namespace engine
