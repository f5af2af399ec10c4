#pragma once
// The kinds of people who walk through the mall.
#include <optional>
#include <string>
#include <string_view>

/// The kinds of people who walk through the mall.
enum class NPCType {
  None = 0,
  Clerk = 1,
  Customer = 2,
  Fupo = 3,
  Tours = 4,
};

/// The enumerator's name (a value outside the enumeration gives its number).
std::string ToString(NPCType value);
/// The enumerator with exactly this name, or nullopt.
std::optional<NPCType> ParseNPCType(std::string_view text);
