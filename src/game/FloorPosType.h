#pragma once
// Where a plot sits on its floor: one half or the whole floor.
#include <optional>
#include <string>
#include <string_view>

/// Where a plot sits on its floor: one half or the whole floor.
enum class FloorPosType {
  None = 0,
  Left = 1,
  Right = 2,
  All = 3,
};

/// The enumerator's name (a value outside the enumeration gives its number).
std::string ToString(FloorPosType value);
/// The enumerator with exactly this name, or nullopt.
std::optional<FloorPosType> ParseFloorPosType(std::string_view text);
