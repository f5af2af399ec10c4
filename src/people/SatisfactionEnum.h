#pragma once
// The kinds of comment a customer leaves, and the filter of the comment lists.
#include <array>
#include <string_view>

#include "game/EnumText.h"

/// A comment's kind; All is the list filter that takes every comment.
enum class SatisfactionEnum : int {
  All = 0,
  GoodComment = 1,
  BadComment = 2,
};

/// The names, indexed by value (ToString and ParseEnum read them).
template <>
struct EnumNames<SatisfactionEnum> {
  static constexpr std::array<std::string_view, 3> names = {"All", "GoodComment", "BadComment"};
};
