#pragma once
// The shop kinds; the value is what a plot key stores, the name is the shop key.
#include <optional>
#include <string>
#include <string_view>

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

/// The enumerator's name (a value outside the enumeration gives its number).
std::string ToString(ShopsTypeEnum value);
/// The enumerator with exactly this name, or nullopt.
std::optional<ShopsTypeEnum> ParseShopsTypeEnum(std::string_view text);
