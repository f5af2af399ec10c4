#pragma once
// Base of the rewarded-video buttons. A request stores its kind with the ad
// state monitor, attaches the button to the two outcome events, sends the
// request analytics and shows the video when one is available. The first
// outcome detaches the button; a completion of the button's own kind grants its
// reward (each subclass says what). A button is attached at most once, and a
// request that finds no video detaches it at once and shows the ad tip, so a
// later video never grants twice. One video shows at a time: a request while
// one is on screen (this button's or another's) is refused and changes
// nothing, so the showing video keeps its kind and its button.
#include <string>

#include "ads/RewardType.h"
#include "platform/core/Component.h"
#include "ui/ads/IRewardVideoButtonHandler.h"

/// A watch-a-video button.
class VideoBtn : public engine::Component, public IRewardVideoButtonHandler {
 public:
  /// No video could be shown: detaches and opens the tip "广告请求失败，请稍后重试!".
  void RewardVideoNotAvailable() override;
  /// Detaches; no reward.
  void RewardVideoClosed(RewardType rewardType) final;
  /// Logs, sends "reward_show" and detaches; a subclass grants after calling this.
  void RewardVideoCompleted(RewardType rewardType) override;
  /// Subclasses call this from their first frame.
  virtual void refreshUI() {}

  /// Requests a rewarded video for this button; false (nothing changed) while a video is on screen.
  bool ShowReward(RewardType rewardType);
  /// The analytics position of a kind: "fupo", "lvxingtuan", or "" for buildState.
  static std::string getRewaredPos(RewardType rewardType);
  /// Sends "reward_request".
  static void TrackRewardReruestEvent(RewardType rewardType);
  /// Sends "reward_show".
  static void TrackRewardCompleteEvent(RewardType rewardType);
  /// Whether the button waits for an outcome.
  bool Attached() const { return completedToken != 0; }
  /// Rewards granted by every button since start, by kind (the dump).
  static int GrantsOf(RewardType rewardType);
  /// Counts one grant (subclasses, when they grant).
  static void CountGrant(RewardType rewardType);
  /// Forgets the grant counts (tests, a fresh process).
  static void ResetGrantsForTests();

 protected:
  void OnDestroy() override;
  /// The watch buttons' common press: click feedback, ShowReward(kind), then "RewardShow".
  void ClickFor(RewardType kind);
  /// Records the viewing in the day's list and sends "RewardCompleted".
  static void FinishGrant(RewardType kind);

 private:
  void Detach();
  int completedToken = 0;
  int closedToken = 0;
};
