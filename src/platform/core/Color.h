#pragma once
// Colour text: "#RRGGBB" and "#RRGGBBAA".
#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

/// Parses "#RRGGBB" or "#RRGGBBAA" (the "#" optional); nullopt for anything else.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
