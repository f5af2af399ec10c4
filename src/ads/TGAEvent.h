#pragma once
// The one door through which the game sends analytics events and user
// properties; everything forwards to the ThinkingData part of the SDK bridge.
#include <optional>
#include <string>

#include "ads/EventProps.h"

/// Static analytics front of the game.
class TGAEvent {
 public:
  /// Sends an event; std::nullopt sends it with no properties (the text null).
  static void TrackEvent(const std::string& eventName, const std::optional<EventProps>& events);
  /// Sends "guide_finish" with "step".
  static void TrackGuide(int step);
  /// Adds cumulativeNum to a numeric user property.
  static void TrackUserCumulativeProperty(const std::string& propertyName, int cumulativeNum);
  /// Sets a numeric user property.
  static void TrackUserUpdateProperty(const std::string& propertyName, int latestNum);
  /// Sets a text user property.
  static void TrackUserUpdateProperty(const std::string& propertyName, const std::string& latestValue);
  /// Sets a user property only if it has no value yet.
  static void TrackUserOnceProperty(const std::string& eventName, const std::string& eventProperty);
};
