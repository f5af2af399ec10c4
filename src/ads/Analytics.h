#pragma once
// The analytics bridge: one operation per method of the native SDK
// (ThinkingData events and user properties, Adjust and ReYun attribution).
// Each operation keeps its guard (an empty token, name or id, or absent
// properties, sends nothing). The desktop build has no native SDK object, so
// what would reach it goes to AnalyticsRecorder; "activity" and
// "applicationContext" stand for the native objects among the arguments.
#include <optional>
#include <string>

#include "ads/EventProps.h"

namespace LumaSDK {

/// Static bridge to the analytics methods of the native SDK.
class Analytics {
 public:
  /// Sends the Adjust user data to the server; logs first.
  static void UploadAdjustUserDataToServer(const std::string& gameObjectName, const std::string& gameObjectFuncName);
  /// An Adjust event; an empty token sends nothing.
  static void LogAdjustEvent(const std::string& eventToken);
  /// Starts the ReYun SDK; logs first.
  static void InitReYunSDK(const std::string& appKey, const std::string& channelId);
  /// A ReYun event; an empty token sends nothing.
  static void LogReYunEvent(const std::string& eventToken);
  /// An Adjust revenue event; an empty token sends nothing.
  static void LogAdjustRevenueEvent(const std::string& eventToken, double prices, const std::string& currency);
  /// A ReYun revenue event.
  static void LogReYunRevenueEvent(const std::string& transitionID, double prices, const std::string& currency,
                                   const std::string& payType);
  /// A ReYun registration.
  static void LogReYunRegisterEvent(const std::string& account);
  /// Starts the ThinkingData SDK.
  static void InitShuShuSDK(const std::string& appId);
  /// A ThinkingData event with its properties (none: the text null); an empty name sends nothing.
  static void SetThinkTrackEvent(const std::string& eventName, const std::optional<EventProps>& dict);
  /// The ThinkingData distinct id, as the native method answers it (the desktop stand-in: empty unless set).
  static std::string getThinkDataDistinctId();
  /// Sets the visitor id; empty sends nothing.
  static void SetThinkVistorID(const std::string& vistorName);
  /// Sets the login id; empty sends nothing.
  static void SetThinkLoginID(const std::string& loginID);
  /// Logs the user out.
  static void SetThinkLogout();
  /// Sets super properties; absent properties send nothing.
  static void SetThinkSuperProperties(const std::optional<EventProps>& dict);
  /// Removes a super property; an empty name sends nothing.
  static void UnsetThinkProperties(const std::string& propertiesName);
  /// Starts timing an event; an empty name sends nothing.
  static void SetThinkTimeTrackEvent(const std::string& timeEventName);
  /// Sets user properties; absent properties send nothing.
  static void SetThinkUser(const std::optional<EventProps>& dict);
  /// Sets user properties once; absent properties send nothing.
  static void SetThinkUserOnce(const std::optional<EventProps>& dict);
  /// Adds to numeric user properties; absent properties send nothing.
  static void SetThinkUserAdd(const std::optional<EventProps>& dict);
  /// Deletes the user.
  static void DeleteThinkUser();
  /// Stores the attribution network.
  static void SaveAttribution(const std::string& att);
};

}  // namespace LumaSDK
