#pragma once
// How the desktop stand-in for the ad SDK behaves (setting "ads", flag --ads).
#include <optional>
#include <string>
#include <string_view>

/// The stand-in's behaviour.
enum class AdsMode {
  /// A full-screen sponsor break with a countdown and a close button (the default).
  simulated,
  /// Every video completes at once, with nothing shown (tests and scripts).
  instant,
  /// No video is ever available.
  unavailable,
  /// Every video load fails.
  failing,
  /// No native SDK class at all.
  none,
};

/// The mode's name.
std::string ToString(AdsMode mode);
/// The mode with exactly this name, or nullopt.
std::optional<AdsMode> ParseAdsMode(std::string_view text);
