/*
 * Maps anchor names to enum values and those to alignment fractions, all resting on the enum's
 * row-by-row order, three to a row.
 */
#include "platform/ui/TextAnchor.h"

#include <array>

namespace engine {

namespace {
// Must list the names in the enum's order, since the index found is cast to TextAnchor.
constexpr std::array<std::string_view, 9> kNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                    "LowerLeft",  "LowerCenter",  "LowerRight"};
}  // namespace

std::optional<TextAnchor> ParseTextAnchor(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<TextAnchor>(i);
  return std::nullopt;
}

// LowerLeft is 6: 6 % 3 = 0 gives 0 here, and 6 / 3 = 2 gives 1 in VerticalFraction.
float HorizontalFraction(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}

float VerticalFraction(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace engine
