#pragma once
// The state of a typed gift code.
#include <optional>
#include <string>
#include <string_view>

/// The state of a typed gift code.
enum class CDKeyStateEnum {
  None = 0,       // not in the list
  InUse = 1,      // listed and valid
  BeOverdue = 2,  // listed and expired
};

/// The enumerator's name (a value outside the enumeration gives its number).
std::string ToString(CDKeyStateEnum value);
/// The enumerator with exactly this name, or nullopt.
std::optional<CDKeyStateEnum> ParseCDKeyStateEnum(std::string_view text);
