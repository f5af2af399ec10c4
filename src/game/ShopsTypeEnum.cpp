/*
 * Turns shop kinds into their key strings and back through one name table, whose order must follow
 * the enumerator values, because a name's position stands for its value.
 */
#include "game/ShopsTypeEnum.h"

#include <array>

#include "game/EnumText.h"

namespace {
constexpr std::array<std::string_view, 10> kNames = {"None",        "HotPotShop", "ShoppingShop", "MilkTeaShop",
                                                     "CoutureShop", "ToyShop",    "PetShop",      "GymShop",
                                                     "KtvShop",     "MovieShop"};
}  // namespace

std::string ToString(ShopsTypeEnum value) {
  return EnumText(value, kNames);
}

std::optional<ShopsTypeEnum> ParseShopsTypeEnum(std::string_view text) {
  return EnumParse<ShopsTypeEnum>(text, kNames);
}
