#pragma once
// Two things the scene root needs from the building at start-up, without the
// root knowing the building: the camera fitted to the screen and the tip panel
// template. The game wires them when it registers its components; empty hooks
// mean "not there" and the root falls back as it says.
#include <functional>
#include <optional>
#include <string>

/// Start-up calls from the scene root into the building's screen tools and controller.
struct StartFlowHooks {
  /// Sizes the main camera to the screen and returns the size; nullopt when the screen tools are absent.
  static inline std::function<std::optional<float>()> fitMainCamera;
  /// Template path of the tip panel as the building controller names it; "" when it is absent.
  static inline std::function<std::string()> tipTemplate;
};
