// The construction video button: each outcome of a video, a second request
// before the outcome, the eighth viewing of a day, no video and failed loads.
#include <gtest/gtest.h>

#include <functional>

#include "VideoRewardFixture.h"
#include "platform/core/World.h"
#include "shell/PuzzleNetworkErrorPanel.h"
#include "shell/UIManager.h"

namespace {

const std::string kAdTip = PuzzleNetworkErrorPanel::MessageFor(1);

using VideoRewardTest = VideoRewardFixture;

TEST_F(VideoRewardTest, EachOutcomeGrantsOnlyAWatchedVideoOfItsOwnKind) {
  struct Case {
    const char* what;
    std::function<void(VideoRewardTest&)> outcome;
    bool grants;
    std::string position;  // the property text of the one "reward_show", "-" when none is sent
  };
  auto kindThen = [](RewardType kind, std::vector<std::string> codes) {
    return [kind, codes](VideoRewardTest& t) {
      ADSStateManager::Instance()->SetCurrentADSRewardType(kind);
      for (const auto& c : codes) t.Notify(c);
    };
  };
  const std::vector<Case> cases{
      {"watched to the end", kindThen(RewardType::buildState, {"REWARD_COMPLETE", "REWARD_CLOSE"}), true,
       "{\"position\":\"\"}"},
      {"closed early", kindThen(RewardType::buildState, {"REWARD_CLOSE"}), false, "-"},
      {"close before complete", kindThen(RewardType::buildState, {"REWARD_CLOSE", "REWARD_COMPLETE"}), false, "-"},
      {"a tour video completes", kindThen(RewardType::lvxingtuan, {"REWARD_COMPLETE", "REWARD_CLOSE"}), false,
       "{\"position\":\"lvxingtuan\"}"},
      {"a rich-lady video completes", kindThen(RewardType::fupo, {"REWARD_COMPLETE", "REWARD_CLOSE"}), false,
       "{\"position\":\"fupo\"}"},
      {"the load fails", kindThen(RewardType::buildState, {"REWARD_FAILED"}), false, "-"},
  };
  BootWith("instant");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(ToHud());
    ConstructionSite::SetCurrent(Hud(), &site);
    site.surplus = 100;
    UseQuietSdk();
    int recordsBefore = Records();
    AnalyticsRecorder::Clear();
    Hud()->OnClickBuildBtn();
    EXPECT_EQ(quiet->shows, 1);
    EXPECT_TRUE(Button()->Attached());
    EXPECT_EQ(EventCount("reward_request"), 1);
    EXPECT_EQ(EventCount("RewardShow"), 1);
    c.outcome(*this);
    EXPECT_EQ(site.surplus == 1, c.grants) << site.surplus;
    EXPECT_EQ(Records() - recordsBefore, c.grants ? 1 : 0);
    EXPECT_EQ(EventCount("RewardCompleted"), c.grants ? 1 : 0);
    EXPECT_EQ(RewardShowPositions(),
              c.position == "-" ? std::vector<std::string>{} : std::vector<std::string>{c.position});
    // A closed or completed video lets the button go; a failed load leaves it waiting for its video,
    // and only then does a later completion grant.
    const bool waits = std::string(c.what) == "the load fails";
    EXPECT_EQ(Button()->Attached(), waits);
    site.surplus = 100;
    ADSStateManager::Instance()->SetCurrentADSRewardType(RewardType::buildState);
    Notify("REWARD_COMPLETE");
    EXPECT_EQ(site.surplus == 1, waits);
  }
}

TEST_F(VideoRewardTest, ASecondPressBeforeTheOutcomeStillGrantsOnce) {
  BootWith("instant");
  UseQuietSdk();
  Hud()->OnClickBuildBtn();
  Hud()->OnClickBuildBtn();
  EXPECT_EQ(ADSStateManager::RewardedCompletedCallBack.Count(), 1);
  Notify("REWARD_COMPLETE");
  Notify("REWARD_CLOSE");
  EXPECT_EQ(site.surplus, 1);
  EXPECT_EQ(Records(), 1);
  EXPECT_EQ(EventCount("RewardCompleted"), 1);
  EXPECT_EQ(ADSStateManager::RewardedCompletedCallBack.Count(), 0);
}

TEST_F(VideoRewardTest, TheEighthViewingOfADayGrantsButAddsNoRecord) {
  BootWith("instant");
  for (int i = 0; i < 7; ++i) ADSManager::Instance()->ADShow_RecordinData();
  ASSERT_EQ(Records(), 7);
  Hud()->OnClickBuildBtn();
  game.Frames(3);
  EXPECT_EQ(site.surplus <= 1, true) << site.surplus;
  EXPECT_EQ(Records(), 7);
  EXPECT_EQ(EventCount("RewardCompleted"), 1);
}

TEST_F(VideoRewardTest, NoVideoDetachesTheButtonAndShowsTheAdTip) {
  BootWith("unavailable");
  Hud()->OnClickBuildBtn();
  EXPECT_FALSE(Button()->Attached());
  game.Frames(2);
  EXPECT_EQ(Tips(), std::vector<std::string>{kAdTip});
  // A video that completes later (for another request) grants this button nothing.
  ADSStateManager::Instance()->SetCurrentADSRewardType(RewardType::buildState);
  Notify("REWARD_COMPLETE");
  EXPECT_EQ(site.surplus, 100);
  EXPECT_EQ(Records(), 0);
}

TEST_F(VideoRewardTest, EveryFailedLoadOpensAFurtherTip) {
  BootWith("failing");
  game.Frames(2);
  // The stand-in's first load at start failed already.
  EXPECT_EQ(Tips(), std::vector<std::string>{kAdTip});
  Notify("REWARD_FAILED");
  Notify("REWARD_FAILED");
  game.Frames(1);
  EXPECT_EQ(Tips(), (std::vector<std::string>{kAdTip, kAdTip, kAdTip}));
  EXPECT_EQ(ADSStateManager::Instance()->failedLoadTips, 3);
}

TEST_F(VideoRewardTest, AHandlerMayDestroyTheButtonOrPopAPanelDuringTheRaise) {
  BootWith("instant");
  UseQuietSdk();
  // Attached before the button: destroys the button's node at once, so the button hears nothing.
  int ran = 0;
  int token = ADSStateManager::RewardedCompletedCallBack.Add([&](RewardType) {
    ++ran;
    if (BuildBtn* b = Button()) engine::DestroyImmediate(b->GetNode());
  });
  Hud()->OnClickBuildBtn();
  Notify("REWARD_COMPLETE");
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Button(), nullptr);
  EXPECT_EQ(site.surplus, 100);
  ADSStateManager::RewardedCompletedCallBack.Remove(token);

  // Attached after a grant: pops the panel over the HUD while the same raise runs.
  ASSERT_TRUE(ToHud());
  ConstructionSite::SetCurrent(Hud(), &site);
  UseQuietSdk();
  UIManager::Instance().PushPanel(UIPanelType::AdsAward);
  game.Frames(2);
  Hud()->OnClickBuildBtn();
  int popped = 0;
  token = ADSStateManager::RewardedCompletedCallBack.Add([&](RewardType) {
    ++popped;
    UIManager::Instance().PopPanel();
  });
  Notify("REWARD_COMPLETE");
  game.Frames(2);
  EXPECT_EQ(popped, 1);
  EXPECT_EQ(site.surplus, 1);
  EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
  ADSStateManager::RewardedCompletedCallBack.Remove(token);
}

}  // namespace
