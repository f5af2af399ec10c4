#pragma once
// The desktop stand-in for the native ad SDK, registered under the SDK's class
// name. It behaves like an aggregation SDK with one network: "initSDK" answers
// "INIT_SUCCEED" on the next frame; a rewarded video is loaded at start and
// again after each show; "showRewardVideo" shows the sponsor break, whose end
// sends "REWARD_COMPLETE" then "REWARD_CLOSE" and whose close button sends only
// "REWARD_CLOSE". Every other request logs what it would do and answers as an
// SDK with no such ad would. Its analytics calls are appended, one JSON line
// each, to analytics.jsonl in the data folder.
#include <map>
#include <memory>
#include <string>

#include "ads/AdsMode.h"
#include "platform/core/Handle.h"
#include "platform/native/NativeValue.h"

class SponsorBreak;

/// Stand-in for the SDK's singleton object.
class DesktopAdsSdk : public engine::NativeObject {
 public:
  /// Registers the stand-in class for a mode (none: removes any registered class).
  static void Install(AdsMode mode, std::string analyticsFile, float breakSeconds = 5.0f);
  /// The installed stand-in, or nullptr (mode none, or before Install).
  static DesktopAdsSdk* Current();
  /// Removes the stand-in (tests, a fresh process).
  static void Uninstall();

  engine::NativeValue Call(const std::string& method, const engine::NativeArgs& args) override;

  /// The mode in force.
  AdsMode Mode() const { return mode; }
  /// Whether a video is loaded and ready to show.
  bool Loaded() const { return loaded; }
  /// Whether a sponsor break is showing (or, instant, a viewing is under way).
  bool Showing() const;
  /// Ends the showing break: complete sends "REWARD_COMPLETE" first; false when none shows.
  bool FinishShowing(bool complete);
  /// Where analytics lines go ("" when nowhere).
  const std::string& AnalyticsFile() const { return analyticsFile; }
  /// Seconds a sponsor break lasts.
  float BreakSeconds() const { return breakSeconds; }
  /// Appends one analytics line {"method", "event", "properties"} to the file.
  void AppendAnalytics(const std::string& method, const std::string& eventName, const std::string& propertyText);

 private:
  DesktopAdsSdk(AdsMode m, std::string file, float seconds);
  // Loads a rewarded video: ready at once, or failing, or never, by mode.
  void LoadReward();
  // Sends a notification code to the bridge's node.
  static void Notify(const std::string& code);

  AdsMode mode;
  std::string analyticsFile;
  float breakSeconds;
  bool loaded = false;
  engine::Handle<SponsorBreak> showing;
};
