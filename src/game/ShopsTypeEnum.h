#pragma once
// The shop kinds; the value is what a plot key stores, the name is the shop key.
#include <array>
#include <optional>
#include <string_view>

#include "game/EnumText.h"

/// The shop kinds; the value is what a plot key stores, the name is the shop key.
enum class ShopsTypeEnum {
  None = 0,
  HotPotShop = 1,
  ShoppingShop = 2,
  MilkTeaShop = 3,
  CoutureShop = 4,
  ToyShop = 5,
  PetShop = 6,
  GymShop = 7,
  KtvShop = 8,
  MovieShop = 9,
};

/// The names, indexed by value (ToString and ParseEnum read them).
template <>
struct EnumNames<ShopsTypeEnum> {
  static constexpr std::array<std::string_view, 10> names = {"None",        "HotPotShop", "ShoppingShop", "MilkTeaShop",
                                                             "CoutureShop", "ToyShop",    "PetShop",      "GymShop",
                                                             "KtvShop",     "MovieShop"};
};

/// The enumerator with exactly this name, or nullopt.
inline constexpr auto ParseShopsTypeEnum = &ParseEnum<ShopsTypeEnum>;
