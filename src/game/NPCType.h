#pragma once
// The kinds of people who walk through the mall.
#include <array>
#include <optional>
#include <string_view>

#include "game/EnumText.h"

/// The kinds of people who walk through the mall.
enum class NPCType {
  None = 0,
  Clerk = 1,
  Customer = 2,
  Fupo = 3,
  Tours = 4,
};

/// The names, indexed by value (ToString and ParseEnum read them).
template <>
struct EnumNames<NPCType> {
  static constexpr std::array<std::string_view, 5> names = {"None", "Clerk", "Customer", "Fupo", "Tours"};
};

/// The enumerator with exactly this name, or nullopt.
inline constexpr auto ParseNPCType = &ParseEnum<NPCType>;
