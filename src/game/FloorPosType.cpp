/*
 * Looks up a plot position's name by its value, so 3 gives "All".
 */
#include "game/FloorPosType.h"

#include <array>

#include "game/EnumText.h"

namespace {
// Keep in step with EnumNames<FloorPosType>::names, in enumerator order.
constexpr std::array<std::string_view, 4> kNames = {"None", "Left", "Right", "All"};
}  // namespace

std::string ToString(FloorPosType value) {
  return EnumText(value, kNames);
}

std::optional<FloorPosType> ParseFloorPosType(std::string_view text) {
  return EnumParse<FloorPosType>(text, kNames);
}
