/*
 * Uses the value of a kind of person as the index of its name, so 3 gives "Fupo" and 5 gives "5".
 */
#include "game/NPCType.h"

#include <array>

#include "game/EnumText.h"

namespace {
constexpr std::array<std::string_view, 5> kNames = {"None", "Clerk", "Customer", "Fupo", "Tours"};
}  // namespace

std::string ToString(NPCType value) {
  return EnumText(value, kNames);
}

std::optional<NPCType> ParseNPCType(std::string_view text) {
  return EnumParse<NPCType>(text, kNames);
}
