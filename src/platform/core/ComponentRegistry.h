#pragma once
// Component types by name, so that templates and scenes can create them.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace engine {

/// Factories of component types, keyed by the type name used in templates.
class ComponentRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Component>()>;
  /// Registers T under name (a later registration of the same name replaces it).
  template <class T>
  static void Register(const std::string& name) {
    Factories()[name] = [] { return Component::Make<T>(); };
  }
  /// Creates a component by type name; nullptr when the name is unknown.
  static std::shared_ptr<Component> Create(const std::string& name);
  /// Whether a type name is known.
  static bool Has(const std::string& name);

 private:
  static std::map<std::string, Factory>& Factories();
};

}  // namespace engine
