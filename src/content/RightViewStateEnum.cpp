/*
 * Converts a detail view to and from its name through one table shared by both directions.
 */
#include "content/RightViewStateEnum.h"

#include <array>

#include "game/EnumText.h"

namespace {
// Listed in the order of the enumerators' values, 0 to 2.
constexpr std::array<std::string_view, 3> kNames = {"None", "ClerkInfo", "FurnitureInfo"};
}  // namespace

std::string ToString(RightViewStateEnum value) {
  return EnumText(value, kNames);
}

std::optional<RightViewStateEnum> ParseRightViewStateEnum(std::string_view text) {
  return EnumParse<RightViewStateEnum>(text, kNames);
}
