#pragma once
// The ad state monitor: attaches one listener to each ad notification the game
// cares about, logs most of them, turns the reward and interstitial outcomes
// into typed events that carry the kind of the current request, and opens the
// network-error tip when a rewarded video fails to load. Besides the kind of
// the last request it knows whether a rewarded video is on screen: from the
// moment a button shows one until the SDK closes it (or says it could not play
// or load it), so that only one break runs at a time.
#include "ads/RewardType.h"
#include "game/Event.h"
#include "game/YaSingleMono.h"

/// Kind of an interstitial (the game names none).
enum class InterstitialType : int {};

/// The monitor (the first created stays; a later copy removes its node).
class ADSStateManager : public YaSingleMono<ADSStateManager, SingleRule::FirstWinsCopyLeaves, SingleKeep::Always> {
 public:
  /// Kind of the rewarded video requested last.
  RewardType currentADSRewardType = RewardType::fupo;
  /// Kind of the interstitial requested last.
  InterstitialType currentInterType{};

  /// A rewarded video finished loading.
  static inline Event<RewardType> RewardLoadedCallBack;
  /// The viewer earned the reward.
  static inline Event<RewardType> RewardedCompletedCallBack;
  /// The rewarded video was closed.
  static inline Event<RewardType> RewardedClosedCallBack;
  /// An interstitial was closed.
  static inline Event<InterstitialType> InterstitialClosedCallBack;
  /// A banner was shown.
  static inline Event<> BannerShewCallBack;

  /// Whether a rewarded video is on screen (shown and not yet closed).
  bool RewardVideoShowing() const { return rewardShowing; }
  /// A button asked the SDK to show a video: it is on screen until the SDK closes it.
  void RewardVideoRequested() { rewardShowing = true; }
  /// Stores the kind of the next rewarded video.
  void SetCurrentADSRewardType(RewardType rewardType) { currentADSRewardType = rewardType; }
  /// Stores the kind of the next interstitial.
  void SetCurrentInterstitialType(InterstitialType interType) { currentInterType = interType; }
  /// Logs an impression's data.
  void impressionCallBack(const std::string& data);
  /// Error tips opened for failed loads since start (the dump and tests).
  int failedLoadTips = 0;
  /// Whether the listeners are attached.
  bool Attached() const { return attached; }
  /// Drops every subscriber of the five events (tests, a fresh process).
  static void ResetEventsForTests();

 protected:
  void Start() override;

 private:
  // Attaches the listeners to the bridge, once.
  void AdsStateMonitor();
  void ShowNetworkError();
  bool attached = false;
  bool rewardShowing = false;
};
