#pragma once
// The floors of the tower; the name starts every plot key.
#include <array>
#include <optional>
#include <string_view>

#include "game/EnumText.h"

/// The floors of the tower; the name starts every plot key.
enum class FloorInfoType {
  None = 0,
  Floor1 = 1,
  Floor2 = 2,
  Floor3 = 3,
  Floor4 = 4,
  Floor5 = 5,
  Floor6 = 6,
};

/// The names, indexed by value (ToString and ParseEnum read them).
template <>
struct EnumNames<FloorInfoType> {
  static constexpr std::array<std::string_view, 7> names = {"None",   "Floor1", "Floor2", "Floor3",
                                                            "Floor4", "Floor5", "Floor6"};
};

/// The enumerator with exactly this name, or nullopt.
inline constexpr auto ParseFloorInfoType = &ParseEnum<FloorInfoType>;
