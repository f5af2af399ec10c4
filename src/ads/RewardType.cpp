/*
 * Turns reward kinds into text and back through one table of names, listed in the enumerators'
 * order.
 */
#include "ads/RewardType.h"

#include <array>

#include "game/EnumText.h"

namespace {
constexpr std::array<std::string_view, 3> kNames = {"fupo", "lvxingtuan", "buildState"};
}  // namespace

std::string ToString(RewardType value) {
  return EnumText(value, kNames);
}

std::optional<RewardType> ParseRewardType(std::string_view text) {
  return EnumParse<RewardType>(text, kNames);
}
