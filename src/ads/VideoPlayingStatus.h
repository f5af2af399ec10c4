#pragma once
// The state of one slot of the day's ad records.
#include <optional>
#include <string>
#include <string_view>

/// The state of one slot of the day's ad records.
enum class VideoPlayingStatus {
  DidNotPlay = 0,
  PlayVideoNotAward = 1,
  ReceiveAward = 2,
};

/// The enumerator's name (a value outside the enumeration gives its number).
std::string ToString(VideoPlayingStatus value);
/// The enumerator with exactly this name, or nullopt.
std::optional<VideoPlayingStatus> ParseVideoPlayingStatus(std::string_view text);
