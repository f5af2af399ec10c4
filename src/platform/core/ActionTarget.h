#pragma once
// A component that runs an action named in a template: content wires an event
// (a body entering an area, say) to a component without the engine knowing the
// component's type.

#include <string>

namespace engine {

/// Runs the actions a template may name.
class IActionTarget {
 public:
  virtual ~IActionTarget() = default;
  /// Runs the named action; false when this component has no action of that name.
  virtual bool RunAction(const std::string& action) = 0;
};

}  // namespace engine
