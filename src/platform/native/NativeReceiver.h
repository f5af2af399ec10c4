#pragma once
// What a component implements to take native messages addressed to its node:
// one entry point that looks the handler up by name.
#include <string>

namespace engine {

/// A component that takes native text messages by handler name.
class NativeReceiver {
 public:
  virtual ~NativeReceiver() = default;
  /// Runs the handler of that name with the text; false when this component has no such handler.
  virtual bool ReceiveNativeMessage(const std::string& handler, const std::string& text) = 0;
};

}  // namespace engine
