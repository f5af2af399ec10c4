#pragma once
// Which detail view a furniture item opens in the shop view.
#include <optional>
#include <string>
#include <string_view>

/// Which detail view a furniture item opens in the shop view.
enum class RightViewStateEnum {
  None = 0,
  ClerkInfo = 1,
  FurnitureInfo = 2,
};

/// The enumerator's name (a value outside the enumeration gives its number).
std::string ToString(RightViewStateEnum value);
/// The enumerator with exactly this name, or nullopt.
std::optional<RightViewStateEnum> ParseRightViewStateEnum(std::string_view text);
