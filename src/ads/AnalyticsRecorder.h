#pragma once
// The desktop stand-in for the native analytics SDK. There is no native
// object on the desktop, so every call that would reach the SDK is kept here
// in order (and written as one information line "analytics: NAME PROPS"),
// where tests, scripts and the state dump can read it, instead of being dropped.
#include <functional>
#include <string>
#include <vector>

/// One call that would have reached the SDK.
struct RecordedEvent {
  /// The native method ("TD_Event", "setThinkingDataUserProperty", ...).
  std::string method;
  /// The event name for "TD_Event"; the native method's name for every other call.
  std::string eventName;
  /// The property text for event and property calls; the arguments as a compact JSON array otherwise.
  std::string propertyText;
};

/// Static list of the recorded calls.
class AnalyticsRecorder {
 public:
  /// Records one call and logs it.
  static void Record(const std::string& method, const std::string& eventName, const std::string& propertyText);
  /// Records a call whose native method answers with a text, and returns the stand-in's answer.
  static std::string Ask(const std::string& method, const std::string& argumentText);
  /// Sets what the stand-in answers to a method (tests); empty, the default, as on a device without the SDK.
  static void SetAnswer(const std::string& method, std::string answer);
  /// Every call recorded since start or the last Clear, oldest first.
  static const std::vector<RecordedEvent>& Events();
  /// Sets where each recorded call goes besides the list (the stand-in's analytics file); nullptr for nowhere.
  static void SetSink(std::function<void(const RecordedEvent&)> sink);
  /// Forgets every recorded call and every answer set.
  static void Clear();
};
