// Every ads mode of the desktop stand-in keeps the game playable, and the
// simulated sponsor break completes a video when watched and forfeits it when
// closed early.
#include <gtest/gtest.h>

#include <fstream>

#include "VideoRewardFixture.h"
#include "ads/DesktopAdsSdk.h"
#include "platform/log/Log.h"
#include "platform/native/Native.h"
#include "shell/PuzzleNetworkErrorPanel.h"
#include "ui/ads/VideoBtn.h"

namespace {

using AdsModesTest = VideoRewardFixture;

TEST_F(AdsModesTest, EveryModeKeepsTheGamePlayable) {
  struct Case {
    const char* mode;
    bool sdk, initialised, grants;
    int tips;  // open after the press (failing: the load at start, then the press)
  };
  const Case cases[] = {
      {"simulated", true, true, true, 0}, {"instant", true, true, true, 0}, {"unavailable", true, true, false, 1},
      {"failing", true, true, false, 2},  {"none", false, false, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    engine::LogCapture log;
    WriteSettings(std::string("{\"ads\": \"") + c.mode + "\"}");
    if (!game.Restart()) FAIL() << game.BootError();
    engine::PrefStore::Shared().SetInt("completedAction", 1);
    engine::PrefStore::Shared().SetInt("tutorEnterGame", 1);
    ASSERT_TRUE(ToHud());
    ConstructionSite::SetCurrent(Hud(), &site);
    site.surplus = 100;
    game.Frames(2);
    nlohmann::json ads = game.Dump()["ads"];
    EXPECT_EQ(ads["mode"], c.mode);
    EXPECT_EQ(ads["initialised"], c.initialised);
    EXPECT_EQ(engine::Native::FindClass(LumaSDK::AdsManager::kNativeClass) != nullptr, c.sdk);
    EXPECT_EQ(log.Contains("聚合初始化异常"), !c.sdk);
    Hud()->OnClickBuildBtn();
    // The simulated break is watched to its end: five seconds.
    game.Run(6);
    EXPECT_EQ(site.surplus <= 1, c.grants) << site.surplus;
    EXPECT_EQ(static_cast<int>(Tips().size()), c.tips);
    // The tips cover the HUD: the player closes each, the topmost first, with its OK button.
    for (int i = 0; i < c.tips; ++i) {
      game.ClicksInOneFrame(game.Find("Canvas/PuzzleNetworkErrorPanel/NetworkUi/OK"), 1);
      game.Run(0.5);
    }
    EXPECT_TRUE(Tips().empty());
    // The mall goes on: the gratitude panel opens and closes, the HUD takes taps.
    ASSERT_TRUE(Tap("IconPanel/RightViewPanel/RightViewBG/GratitudeButton"));
    game.Run(0.5);
    EXPECT_EQ(game.Panels(), (std::vector<std::string>{"MainMenu", "AdsAward"}));
    ASSERT_TRUE(game.Tap("Canvas/AdsAwardPanel/AdsAwardParent/BG/Top/CloseBtn"));
    game.Run(0.6);
    EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
  }
}

TEST_F(AdsModesTest, TheSponsorBreakCountsDownAndCompletes) {
  BootWith("simulated");
  game.Frames(2);
  Hud()->OnClickBuildBtn();
  game.Frames(1);
  ASSERT_NE(game.Find("SponsorBreak"), nullptr);
  EXPECT_EQ(game.Dump()["ads"]["showing"], true);
  EXPECT_EQ(game.Dump()["ads"]["available"], false);
  game.Run(4.5);
  EXPECT_EQ(site.surplus, 100);
  game.Run(1);
  EXPECT_EQ(game.Find("SponsorBreak"), nullptr);
  EXPECT_EQ(site.surplus, 1);
  EXPECT_EQ(Records(), 1);
  // Another video is loaded for the next request.
  EXPECT_EQ(game.Dump()["ads"]["available"], true);
  EXPECT_FALSE(Button()->Attached());
}

TEST_F(AdsModesTest, ClosingTheBreakEarlyForfeitsTheReward) {
  BootWith("simulated");
  game.Frames(2);
  Hud()->OnClickBuildBtn();
  game.Run(2);
  ASSERT_TRUE(game.Tap("SponsorBreak/Break/CloseBtn"));
  game.Run(5);
  EXPECT_EQ(game.Find("SponsorBreak"), nullptr);
  EXPECT_EQ(site.surplus, 100);
  EXPECT_EQ(Records(), 0);
  EXPECT_FALSE(Button()->Attached());
  // The script's way of ending a break: complete grants.
  Hud()->OnClickBuildBtn();
  game.Frames(1);
  ASSERT_TRUE(DesktopAdsSdk::Current()->FinishShowing(true));
  EXPECT_FALSE(DesktopAdsSdk::Current()->FinishShowing(true));
  game.Frames(2);
  EXPECT_EQ(site.surplus, 1);
  EXPECT_EQ(Records(), 1);
}

TEST_F(AdsModesTest, AnalyticsLinesGoToTheDataFolder) {
  BootWith("instant");
  Hud()->OnClickBuildBtn();
  game.Frames(3);
  std::ifstream in(game.DataDir() / "analytics.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
  std::vector<std::string> events;
  for (auto& l : lines) {
    ASSERT_TRUE(l.is_object());
    events.push_back(l["event"].get<std::string>());
  }
  auto has = [&](const char* e) { return std::find(events.begin(), events.end(), e) != events.end(); };
  EXPECT_TRUE(has("reward_request"));
  EXPECT_TRUE(has("RewardCompleted"));
  for (auto& l : lines) {
    if (l["event"] == "RewardShow") {
      EXPECT_EQ(l["properties"], (nlohmann::json{{"RewardType", "buildState"}}));
    }
  }
  EXPECT_EQ(game.Dump()["analytics"], "analytics.jsonl");
}

// One break at a time: while the construction video shows, a second request (the same button, the rich
// lady's or the tour group's) is refused and changes nothing, the break takes every touch on the screen
// under it, and the watched video still finishes the construction and nothing else.
TEST_F(AdsModesTest, ASecondRequestDuringABreakIsRefusedAndTheFirstKeepsItsKind) {
  BootWith("simulated");
  game.Frames(2);
  Hud()->OnClickBuildBtn();
  game.Frames(1);
  ASSERT_TRUE(DesktopAdsSdk::Current()->Showing());
  AnalyticsRecorder::Clear();
  Hud()->OnClickBuildBtn();
  Hud()->ShowADS_Fupo();
  Hud()->ShowADS_Lvxingtuan();
  game.Frames(1);
  EXPECT_EQ(ADSStateManager::Instance()->currentADSRewardType, RewardType::buildState);
  EXPECT_TRUE(Button()->Attached()) << "the construction video's button still waits for its video";
  EXPECT_EQ(EventCount("reward_request"), 0);
  EXPECT_EQ(EventCount("RewardShow"), 0);
  EXPECT_TRUE(Tips().empty()) << "a refused request opens no tip";
  // The HUD under the break takes no touch.
  EXPECT_FALSE(game.Tap(std::string(kRoot) + "IconPanel/RightViewPanel/RightViewBG/SettingButton"));
  EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
  game.Run(6);
  EXPECT_EQ(game.Find("SponsorBreak"), nullptr);
  EXPECT_EQ(site.surplus, 1) << "the watched video finishes the construction";
  EXPECT_EQ(VideoBtn::GrantsOf(RewardType::buildState), 1);
  EXPECT_EQ(VideoBtn::GrantsOf(RewardType::fupo), 0);
  EXPECT_EQ(VideoBtn::GrantsOf(RewardType::lvxingtuan), 0);
}

}  // namespace
