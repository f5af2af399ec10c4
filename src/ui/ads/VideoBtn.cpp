/*
 * Carries a watch button from press to grant. ClickFor hands the request to ShowReward, which
 * stores the kind with the monitor, subscribes the button and starts the video; the outcome comes
 * back later through the monitor's static events. The two tokens double as the attached state, so
 * each way out goes through Detach. FinishGrant is the closing step for a subclass that has paid
 * its reward.
 */
#include "ui/ads/VideoBtn.h"

#include <array>

#include "ads/ADSManager.h"
#include "ads/LumaSDK/AdsManager.h"
#include "ads/TGAEvent.h"
#include "mall/CreateHomeScene.h"
#include "people/BaseStaticAnim.h"
#include "platform/log/Log.h"
#include "ui/ads/ADSStateManager.h"

namespace {
// One slot for each of the kinds 0 to 2. GrantsOf and CountGrant check that range first: a kind
// outside it reads as 0 and is not counted.
std::array<int, 3>& Grants() {
  static std::array<int, 3> grants{};
  return grants;
}
}  // namespace

int VideoBtn::GrantsOf(RewardType rewardType) {
  int i = static_cast<int>(rewardType);
  return i >= 0 && i < 3 ? Grants()[i] : 0;
}

void VideoBtn::CountGrant(RewardType rewardType) {
  int i = static_cast<int>(rewardType);
  if (i >= 0 && i < 3) ++Grants()[i];
}

void VideoBtn::ResetGrantsForTests() {
  Grants() = {};
}

std::string VideoBtn::getRewaredPos(RewardType rewardType) {
  switch (rewardType) {
    case RewardType::fupo:
      return "fupo";
    case RewardType::lvxingtuan:
      return "lvxingtuan";
    default:
      return "";
  }
}

void VideoBtn::TrackRewardReruestEvent(RewardType rewardType) {
  TGAEvent::TrackEvent("reward_request", EventProps{{"position", getRewaredPos(rewardType)}});
}

void VideoBtn::TrackRewardCompleteEvent(RewardType rewardType) {
  TGAEvent::TrackEvent("reward_show", EventProps{{"position", getRewaredPos(rewardType)}});
}

bool VideoBtn::ShowReward(RewardType rewardType) {
  ADSStateManager* monitor = ADSStateManager::Instance();
  // Tested before the kind is stored; storing it first would make the outcome of the showing video
  // carry the refused request's kind.
  if (monitor && monitor->RewardVideoShowing()) {
    engine::Log::Info("VideoBtn: a video is on screen; the request for " + ToString(rewardType) + " is refused");
    return false;
  }
  if (monitor) monitor->SetCurrentADSRewardType(rewardType);
  // Attached once: a second press before the outcome must not make one video grant twice.
  if (!Attached()) {
    // The callbacks hold a handle instead of this, so an event that finds the button destroyed
    // does nothing.
    auto self = Self<VideoBtn>();
    completedToken = ADSStateManager::RewardedCompletedCallBack.AddFor(self, [self](RewardType kind) {
      if (auto* b = self.Get()) b->RewardVideoCompleted(kind);
    });
    closedToken = ADSStateManager::RewardedClosedCallBack.AddFor(self, [self](RewardType kind) {
      if (auto* b = self.Get()) b->RewardVideoClosed(kind);
    });
  }
  TrackRewardReruestEvent(rewardType);
  auto* ads = LumaSDK::AdsManager::instance();
  if (ads && ads->IsAvailableRewardVideo()) {
    // Set before the show call, so an outcome raised inside that call finds the flag already up
    // and can lower it.
    if (monitor) monitor->RewardVideoRequested();
    ads->ShowRewardVideo();
  } else {
    RewardVideoNotAvailable();
  }
  // True means the request was accepted, not that a video started.
  return true;
}

void VideoBtn::RewardVideoNotAvailable() {
  Detach();
  if (auto* home = CreateHomeScene::Instance()) home->ShowTip(1);
}

void VideoBtn::RewardVideoClosed(RewardType) {
  Detach();
}

// Detaches whatever the kind; an override therefore compares the kind itself before it pays, as
// FupoBtn does.
void VideoBtn::RewardVideoCompleted(RewardType rewardType) {
  engine::Log::Info("VideoBtn: rewarded video completed for " + ToString(rewardType));
  TrackRewardCompleteEvent(rewardType);
  Detach();
}

void VideoBtn::Detach() {
  if (completedToken) ADSStateManager::RewardedCompletedCallBack.Remove(completedToken);
  if (closedToken) ADSStateManager::RewardedClosedCallBack.Remove(closedToken);
  // Zeroed so that a further call, such as OnDestroy after an outcome, removes nothing.
  completedToken = closedToken = 0;
}

void VideoBtn::OnDestroy() {
  Detach();
}

void VideoBtn::ClickFor(RewardType kind) {
  auto self = Self<VideoBtn>();
  BaseStaticAnim::ButtonShiny(GetNode(), [self, kind] {
    auto* b = self.Get();
    if (b && b->ShowReward(kind)) TGAEvent::TrackEvent("RewardShow", EventProps{{"RewardType", kind}});
  });
}

void VideoBtn::FinishGrant(RewardType kind) {
  CountGrant(kind);
  if (auto* records = ADSManager::Instance()) records->ADShow_RecordinData();
  TGAEvent::TrackEvent("RewardCompleted", EventProps{{"RewardType", kind}});
}
