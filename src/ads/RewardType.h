#pragma once
// What a rewarded video is watched for.
#include <optional>
#include <string>
#include <string_view>

/// What a rewarded video is watched for.
enum class RewardType {
  fupo = 0,
  lvxingtuan = 1,
  buildState = 2,
};

/// The enumerator's name (a value outside the enumeration gives its number).
std::string ToString(RewardType value);
/// The enumerator with exactly this name, or nullopt.
std::optional<RewardType> ParseRewardType(std::string_view text);
