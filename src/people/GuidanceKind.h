#pragma once
// The kinds of tutorial step a step record names.
#include <array>
#include <string_view>

#include "game/EnumText.h"

/// A tutorial step's kind.
enum class GuidanceKind : int {
  Guidance = 0,
  Polt = 1,
};

/// The names, indexed by value (ToString and ParseEnum read them).
template <>
struct EnumNames<GuidanceKind> {
  static constexpr std::array<std::string_view, 2> names = {"Guidance", "Polt"};
};
