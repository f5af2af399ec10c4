/*
 * Writes a floor as the table entry at its value: 2 gives "Floor2", while 7 is past the end and
 * gives "7".
 */
#include "game/FloorInfoType.h"

#include <array>

#include "game/EnumText.h"

namespace {
constexpr std::array<std::string_view, 7> kNames = {"None", "Floor1", "Floor2", "Floor3", "Floor4", "Floor5", "Floor6"};
}  // namespace

std::string ToString(FloorInfoType value) {
  return EnumText(value, kNames);
}

std::optional<FloorInfoType> ParseFloorInfoType(std::string_view text) {
  return EnumParse<FloorInfoType>(text, kNames);
}
