/*
 * Turns record states into text and back; both directions share one table of names, listed in the
 * order of the values 0 to 2.
 */
#include "ads/VideoPlayingStatus.h"

#include <array>

#include "game/EnumText.h"

namespace {
constexpr std::array<std::string_view, 3> kNames = {"DidNotPlay", "PlayVideoNotAward", "ReceiveAward"};
}  // namespace

std::string ToString(VideoPlayingStatus value) {
  return EnumText(value, kNames);
}

std::optional<VideoPlayingStatus> ParseVideoPlayingStatus(std::string_view text) {
  return EnumParse<VideoPlayingStatus>(text, kNames);
}
