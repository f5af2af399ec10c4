#include "ui/ads/ADSStateManager.h"

#include "ads/LumaSDK/AdsManager.h"
#include "mall/CreateHomeScene.h"
#include "platform/log/Log.h"

void ADSStateManager::Start() {
  AdsStateMonitor();
}

// The events are static and outlive any one monitor, so their subscribers have to be dropped
// explicitly.
void ADSStateManager::ResetEventsForTests() {
  RewardLoadedCallBack.Clear();
  RewardedCompletedCallBack.Clear();
  RewardedClosedCallBack.Clear();
  InterstitialClosedCallBack.Clear();
  BannerShewCallBack.Clear();
}

void ADSStateManager::impressionCallBack(const std::string& data) {
  engine::Log::Info("获取到的ecpm" + data);
}

void ADSStateManager::AdsStateMonitor() {
  auto* ads = LumaSDK::AdsManager::instance();
  if (attached) return;
  if (!ads) {
    engine::Log::Error("ADSStateManager: no ad bridge in the scene; videos stay unavailable");
    return;
  }
  attached = true;
  using engine::Log;
  auto self = Self<ADSStateManager>();
  // The kind read at the moment of the raise: the one the last request stored.
  auto kind = [self] { return self ? self->currentADSRewardType : RewardType::fupo; };
  ads->onImpressionDataCallback = [](const std::string&) {};
  ads->onGetAdvertismentID = [](const std::string& id) { Log::Error("获取到的广告id" + id); };
  ads->onBannerLoadedFailed.Add([] { Log::Info("Banner加载失败"); });
  ads->onBannerImpression.Add([] { BannerShewCallBack.Raise(); });
  ads->onInterstitialRequest.Add([] { Log::Info("插屏广告正在加载中"); });
  ads->onInterstitialLoaded.Add([] { Log::Info("插屏广告加载成功"); });
  ads->onInterstitialLoadedFailed.Add([] { Log::Info("插屏广告加载失败"); });
  ads->onInterstitialOpen.Add([] { Log::Info("插屏广告打开"); });
  ads->onInterstitialClose.Add([self] {
    Log::Info("插屏广告关闭");
    InterstitialClosedCallBack.Raise(self ? self->currentInterType : InterstitialType{});
  });
  ads->onRewardRequest.Add([] { Log::Info("激励视频正在加载中"); });
  // Whatever ends a video, or keeps it from playing, takes it off the screen.
  auto offScreen = [self] {
    if (auto* s = self.Get()) s->rewardShowing = false;
  };
  ads->onRewardLoadFialed.Add([self, offScreen] {
    Log::Info("激励视频加载失败");
    offScreen();
    if (auto* s = self.Get()) s->ShowNetworkError();
  });
  ads->onRewardLoaded.Add([kind] {
    Log::Info("激励加载成功");
    RewardLoadedCallBack.Raise(kind());
  });
  ads->onRewardOpen.Add([self] {
    if (auto* s = self.Get()) s->rewardShowing = true;
  });
  ads->onRewardPlayError.Add([offScreen] {
    Log::Info("激励视频播放失败");
    offScreen();
  });
  ads->onRewardComplete.Add([kind] { RewardedCompletedCallBack.Raise(kind()); });
  ads->onRewardInterrupt.Add([kind, offScreen] {
    Log::Info("激励观看打断");
    offScreen();
    RewardedClosedCallBack.Raise(kind());
  });
  ads->onInterstitialClick.Add([] {});
  ads->onRewardClick.Add([] {});
  ads->onBannerClick.Add([] {});
}

void ADSStateManager::ShowNetworkError() {
  CreateHomeScene* home = CreateHomeScene::Instance();
  if (!home) {
    engine::Log::Error("ADSStateManager: a video failed to load before the building exists; no tip shown");
    return;
  }
  // Counted only when the home scene is there to show the tip, so earlier failures leave the
  // number unchanged.
  ++failedLoadTips;
  home->ShowTip(1);
}
