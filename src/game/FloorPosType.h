#pragma once
// Where a plot sits on its floor: one half or the whole floor.
#include <array>
#include <optional>
#include <string_view>

#include "game/EnumText.h"

/// Where a plot sits on its floor: one half or the whole floor.
enum class FloorPosType {
  None = 0,
  Left = 1,
  Right = 2,
  All = 3,
};

/// The names, indexed by value (ToString and ParseEnum read them).
template <>
struct EnumNames<FloorPosType> {
  static constexpr std::array<std::string_view, 4> names = {"None", "Left", "Right", "All"};
};

/// The enumerator with exactly this name, or nullopt.
inline constexpr auto ParseFloorPosType = &ParseEnum<FloorPosType>;
