/*
 * Converts ad modes to and from their setting text through one shared table, so a name written by
 * ToString reads back through ParseAdsMode.
 */
#include "ads/AdsMode.h"

#include <array>
#include <utility>

namespace {
// The size is part of the type: a new mode needs both a row and a larger count.
constexpr std::array<std::pair<AdsMode, std::string_view>, 5> kNames{{{AdsMode::simulated, "simulated"},
                                                                      {AdsMode::instant, "instant"},
                                                                      {AdsMode::unavailable, "unavailable"},
                                                                      {AdsMode::failing, "failing"},
                                                                      {AdsMode::none, "none"}}};
}

std::string ToString(AdsMode mode) {
  for (auto& [m, name] : kNames)
    if (m == mode) return std::string(name);
  // A value with no row comes out as its number, which ParseAdsMode does not read back.
  return std::to_string(static_cast<int>(mode));
}

std::optional<AdsMode> ParseAdsMode(std::string_view text) {
  // The match is exact and case-sensitive: "instant" is found, "Instant" gives nullopt.
  for (auto& [m, name] : kNames)
    if (name == text) return m;
  return std::nullopt;
}
