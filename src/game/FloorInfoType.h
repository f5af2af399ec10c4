#pragma once
// The floors of the tower; the name starts every plot key.
#include <optional>
#include <string>
#include <string_view>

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

/// The enumerator's name (a value outside the enumeration gives its number).
std::string ToString(FloorInfoType value);
/// The enumerator with exactly this name, or nullopt.
std::optional<FloorInfoType> ParseFloorInfoType(std::string_view text);
