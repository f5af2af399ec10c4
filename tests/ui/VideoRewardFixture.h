#pragma once
// The HUD with the rewarded videos: the construction video button on a stand-in
// building, an SDK object the test answers for, and ways to send the SDK's
// notifications and read the grants.
#include <string>
#include <vector>

#include "HudFixture.h"
#include "ads/ADSManager.h"
#include "ads/LumaSDK/AdsManager.h"
#include "game/ConstructionSite.h"
#include "platform/native/Native.h"
#include "ui/ads/ADSStateManager.h"
#include "ui/ads/BuildBtn.h"

/// A building with one construction running.
class VideoSite : public ConstructionSite {
 public:
  int surplus = 100, total = 100;
  int SurplusTimes() const override { return surplus; }
  void SetSurplusTimes(int s) override { surplus = s; }
  int BuildTimes() const override { return total; }
  void SetBuildTimes(int s) override { total = s; }
  int AreaCount() const override { return 9; }
  void SetAreaUnlock(int) override {}
  void HudListening() override {}
};

/// An SDK object that always has a video and sends nothing by itself.
class QuietSdk : public engine::NativeObject {
 public:
  bool available = true;
  int shows = 0;
  engine::NativeValue Call(const std::string& method, const engine::NativeArgs&) override {
    if (method == "hasRewardAd") return available;
    if (method == "showRewardVideo") ++shows;
    return {};
  }
};

class VideoRewardFixture : public HudFixture {
 public:
  void TearDown() override { ConstructionSite::SetCurrent(nullptr, nullptr); }
  /// Boots with an ads mode and a running construction on the stand-in building.
  void BootWith(const std::string& mode) {
    Boot("{\"ads\": \"" + mode + "\"}");
    ConstructionSite::SetCurrent(Hud(), &site);
  }
  /// Puts the test's own SDK object behind the bridge.
  QuietSdk* UseQuietSdk() {
    quiet = std::make_shared<QuietSdk>();
    LumaSDK::AdsManager::instance()->AndroidAdsManager = quiet;
    return quiet.get();
  }
  BuildBtn* Button() const {
    engine::Node* n = Node("IconPanel/TopPanel/BuildAdsBtn");
    return n ? n->GetComponent<BuildBtn>() : nullptr;
  }
  /// The SDK sends a notification; it arrives on the next frame.
  void Notify(const std::string& code) {
    engine::Native::SendMessage(LumaSDK::AdsManager::kReceiverNode, "Callback", code);
    game.Frames(1);
  }
  int Records() const { return static_cast<int>(ADSManager::Instance()->videoAttributeDatas.size()); }
  /// The tips on screen, by their text.
  std::vector<std::string> Tips() const {
    std::vector<std::string> out;
    const nlohmann::json dump = game.Dump();
    for (auto& t : dump["tips"]) out.push_back(t.get<std::string>());
    return out;
  }
  /// The "position" of every "reward_show", in order.
  std::vector<std::string> RewardShowPositions() const {
    std::vector<std::string> out;
    for (const auto& e : AnalyticsRecorder::Events())
      if (e.eventName == "reward_show") out.push_back(e.propertyText);
    return out;
  }

  VideoSite site;
  std::shared_ptr<QuietSdk> quiet;
};
