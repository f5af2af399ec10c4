/*
 * Converts gift-code states to and from their names through one table.
 */
#include "content/CDKeyStateEnum.h"

#include <array>

#include "game/EnumText.h"

namespace {
// Indexed by enumerator value, so the order must match: BeOverdue is 2, the third name.
constexpr std::array<std::string_view, 3> kNames = {"None", "InUse", "BeOverdue"};
}  // namespace

std::string ToString(CDKeyStateEnum value) {
  return EnumText(value, kNames);
}

std::optional<CDKeyStateEnum> ParseCDKeyStateEnum(std::string_view text) {
  return EnumParse<CDKeyStateEnum>(text, kNames);
}
