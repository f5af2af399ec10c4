// The HUD's construction countdown, gold counter, right-hand column and Escape.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "HudFixture.h"
#include "game/ConstructionSite.h"
#include "game/MesCallBack.h"
#include "mall/GoldsSystem.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/UIManager.h"

namespace {

// A building standing in for the real one: keeps the figures and records the unlocks.
class FakeSite : public ConstructionSite {
 public:
  // surplus holds the seconds left and total the full length, both written back through the
  // setters. areas limits how far completions may unlock, and listened counts the HudListening
  // calls.
  int surplus = 0, total = 0, areas = 9, listened = 0;
  std::vector<int> unlocks;
  int SurplusTimes() const override { return surplus; }
  void SetSurplusTimes(int s) override { surplus = s; }
  int BuildTimes() const override { return total; }
  void SetBuildTimes(int s) override { total = s; }
  int AreaCount() const override { return areas; }
  // Keeping every call shows both how often an unlock came and up to which area.
  void SetAreaUnlock(int u) override { unlocks.push_back(u); }
  void HudListening() override { ++listened; }
};

// Tests register site after Boot, so that it replaces any building the game has registered by
// itself.
class HudCountdownTest : public HudFixture {
 protected:
  // site is destroyed before the base fixture's game, so it is unregistered here; otherwise the
  // game would shut down with a pointer to a dead building.
  void TearDown() override { ConstructionSite::SetCurrent(nullptr, nullptr); }
  std::string TopText() const {
    return Node("IconPanel/TopPanel/BuildingBG/buildingText")->GetComponent<engine::Text>()->text;
  }
  FakeSite site;
};

// Minutes are not carried into hours, so 6000 seconds is 100:00. Both parts are padded to two
// digits: 65 gives 01:05.
TEST(UpdateTimeTest, MinutesAndSeconds) {
  const std::pair<int, const char*> cases[] = {{0, "00:00"},   {65, "01:05"},   {545, "09:05"},  {599, "09:59"},
                                               {600, "10:00"}, {3599, "59:59"}, {6000, "100:00"}};
  for (auto [s, text] : cases) EXPECT_EQ(MainMenuPanel::UpdateTime(s), text) << s;
}

TEST_F(HudCountdownTest, ShowsSMinusOneAtOnceAndCompletesOneSecondAfterZero) {
  Boot();
  ConstructionSite::SetCurrent(Hud(), &site);
  int completed = 0;
  // Three of ten seconds remain. The first is taken off at once, so the label shows 00:02, then
  // 00:01 and 00:00 follow a second apart, and completion comes one second after that.
  MesCallBack::Instance()->SliderInfo(3, 10, true, [&] { ++completed; });
  EXPECT_TRUE(Node("IconPanel/TopPanel/BuildingBG")->ActiveSelf());
  EXPECT_TRUE(Node("IconPanel/TopPanel/BuildAdsBtn")->ActiveSelf());
  EXPECT_EQ(TopText(), "00:02");
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("SetBulidingTimes", -1), 2);
  auto* slider = Node("IconPanel/TopPanel/BuildingBG/Slider")->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(slider->maxValue, 10);
  // The slider shows the time already spent: 10 - 2 = 8.
  EXPECT_FLOAT_EQ(slider->Value(), 8);
  // The extra 0.01 s puts this and the later checks just past a tick rather than right on it.
  game.Run(1.01);
  EXPECT_EQ(TopText(), "00:01");
  game.Run(1.0);
  EXPECT_EQ(TopText(), "00:00");
  EXPECT_EQ(completed, 0);
  game.Run(1.0);
  EXPECT_EQ(completed, 1);
  // "CurAreaUnlock" absent: the first completion stores 2 and unlocks up to it.
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("CurAreaUnlock", -1), 2);
  EXPECT_EQ(site.unlocks, std::vector<int>{2});
  EXPECT_FALSE(Node("IconPanel/TopPanel/BuildAdsBtn")->ActiveSelf());
  // More time after the end must not complete the construction a second time.
  game.Run(2);
  EXPECT_EQ(completed, 1);
}

TEST_F(HudCountdownTest, CompletionStopsAtThePlotCountAndZeroCompletesAtOnce) {
  Boot();
  ConstructionSite::SetCurrent(Hud(), &site);
  site.areas = 9;
  // With 9 stored and 9 areas there is no next one, so completion keeps 9 and unlocks up to 9
  // again instead of going to 10.
  engine::PrefStore::Shared().SetInt("CurAreaUnlock", 9);
  int completed = 0;
  // With zero seconds left the callback runs inside this call; no frame passes before the check.
  MesCallBack::Instance()->SliderInfo(0, 10, true, [&] { ++completed; });
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("CurAreaUnlock", -1), 9);
  // build = false ends at once without completing.
  Hud()->SetBuildPanel(0, 10);
  game.Frames(2);
  EXPECT_EQ(completed, 1);
  // The single entry belongs to the completion above; SetBuildPanel added none.
  EXPECT_EQ(site.unlocks, std::vector<int>{9});
}

TEST_F(HudCountdownTest, AnnouncedAgainRunsOneCountdownAndTheDetailPanelOnlyShows) {
  Boot();
  ConstructionSite::SetCurrent(Hud(), &site);
  int completed = 0;
  MesCallBack::Instance()->SliderInfo(20, 30, true, [&] { ++completed; });
  // 19 is set at once, and two ticks bring it to 17.
  game.Run(2.01);
  EXPECT_EQ(site.surplus, 17);
  // The building announces the same construction again (the HUD just started listening).
  MesCallBack::Instance()->SliderInfo(17, 30, true, [&] { ++completed; });
  ASSERT_TRUE(Tap("IconPanel/TopPanel/BuildingBG"));
  EXPECT_TRUE(Node("BuildingPanel")->ActiveSelf());
  EXPECT_EQ(EventCount("OpenBuildPanel"), 1);
  auto* info = Node("BuildingPanel/BuildingParent/buildingBG/infoText")->GetComponent<engine::Text>();
  EXPECT_EQ(info->text, "店铺剩余修建时间: <color=#FCAF44>00:16</color>");
  // The second announcement took 17 to 16 at once, so (30 - 16) / 30 = 46.7 %, shown rounded as
  // 47.
  EXPECT_EQ(Node("BuildingPanel/BuildingParent/buildingBG/Slider/Text")->GetComponent<engine::Text>()->text, "47%");
  // Three ticks lead from 16 to 13. Had the first countdown kept running beside the second, the
  // figure would have dropped faster.
  game.Run(3.0);
  // One second per second, whatever was opened or announced.
  EXPECT_EQ(site.surplus, 13);
  EXPECT_EQ(info->text, "店铺剩余修建时间: <color=#FCAF44>00:13</color>");
  ASSERT_TRUE(Tap("BuildingPanel/BuildingParent/buildingBG/closeBtn"));
  EXPECT_FALSE(Node("BuildingPanel")->ActiveSelf());
  // Thirteen ticks reach zero and the fourteenth completes. Both announcements passed a callback
  // that raises the same counter, so 1 means that only one of them ran.
  game.Run(14);
  EXPECT_EQ(completed, 1);
}

TEST_F(HudCountdownTest, WithoutABuildingTheCountdownRunsAndUnlocksNothing) {
  Boot();
  ConstructionSite::SetCurrent(nullptr, nullptr);  // the shipped tower registers itself; here there is none
  // The capture has to exist before the countdown completes, as that is when the message is
  // logged.
  engine::LogCapture log;
  int completed = 0;
  MesCallBack::Instance()->SliderInfo(2, 2, true, [&] { ++completed; });
  EXPECT_EQ(TopText(), "00:01");
  // One tick leads to 00:00 and a second one completes, with 0.1 s to spare. The callback still
  // runs without a building, but no unlock is stored.
  game.Run(2.1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(engine::PrefStore::Shared().HasKey("CurAreaUnlock"));
  EXPECT_TRUE(log.Contains("no building to unlock"));
}

TEST_F(HudCountdownTest, TheHudAsksTheBuildingToAnnounceWhenItStartsListening) {
  // A building registered before the HUD exists hears once that the HUD listens.
  ASSERT_TRUE(game.Start());
  // Stored before the restart, because Boot, which otherwise sets it, is not used here: it would
  // bring up the HUD before site is registered.
  engine::PrefStore::Shared().SetInt("completedAction", 1);
  ASSERT_TRUE(game.Restart());
  // There is no HUD yet to pass as the first argument, so the hub is passed instead.
  ConstructionSite::SetCurrent(MesCallBack::Instance(), &site);
  // false waits for the HUD without another restart, so the HUD starts with the registration made
  // above.
  ASSERT_TRUE(ToHud(false));
  EXPECT_EQ(site.listened, 1);
}

TEST_F(HudCountdownTest, GoldCounterCountsUpToTheBalance) {
  Boot();
  auto* label = Node("IconPanel/TopPanel/MonetartBG/MonetaryText")->GetComponent<engine::Text>();
  int start = GoldsSystem::instance().GetMonetary();
  EXPECT_EQ(label->text, std::to_string(start));
  GoldsSystem::instance().SettlementMonetary(1000);
  EXPECT_EQ(label->text, std::to_string(start + 100));  // the first step shows at once
  // The count takes ten steps of 100 over about a second: 0.45 s falls in the middle of it, and
  // 1.15 s in total is past its end.
  game.Run(0.45);
  int midway = std::stoi(label->text);
  EXPECT_GT(midway, start + 100);
  EXPECT_LT(midway, start + 1000);
  game.Run(0.7);
  EXPECT_EQ(label->text, std::to_string(start + 1000));
  // One gold over ten steps shows the old value until the end.
  GoldsSystem::instance().SettlementMonetary(1);
  // A tenth of one gold is less than a whole number, so the label stands still until the last step
  // brings the full balance.
  EXPECT_EQ(label->text, std::to_string(start + 1000));
  game.Run(1.2);
  EXPECT_EQ(label->text, std::to_string(start + 1001));
}

// Near the int limit every step lies between the old balance and the new one and the last is exact
// (a float count-up showed 1,051,622,720 on the way to 2,147,483,647, then started again from 0).
TEST_F(HudCountdownTest, GoldCounterCountsExactlyUpToTheIntLimit) {
  Boot();
  auto* label = Node("IconPanel/TopPanel/MonetartBG/MonetaryText")->GetComponent<engine::Text>();
  GoldsSystem& gold = GoldsSystem::instance();
  gold.allMonetary = INT_MAX - 1000;
  gold.SetMonetary(gold.allMonetary);
  game.Run(1.2);
  ASSERT_EQ(label->text, std::to_string(INT_MAX - 1000));
  for (int add : {999, 1, 5}) {  // the last one saturates: the balance stays at the limit
    SCOPED_TRACE(add);
    const long long from = std::stoll(label->text);
    gold.SettlementMonetary(add);
    ASSERT_EQ(gold.allMonetary, add == 5 ? INT_MAX : from + add);
    long long last = from;
    for (int frame = 0; frame < 80; ++frame) {
      const long long shown = std::stoll(label->text);
      EXPECT_GE(shown, last);
      EXPECT_LE(shown, INT_MAX);
      last = shown;
      game.Frames(1);
    }
    EXPECT_EQ(label->text, std::to_string(gold.allMonetary));
  }
}

TEST_F(HudCountdownTest, ColumnSlidesOutAndInAndTheGratitudeAndCommentPanelsOpen) {
  Boot();
  auto* column = Node("IconPanel/RightViewPanel")->GetComponent<engine::RectTransform>();
  ASSERT_TRUE(Tap("IconPanel/RightViewPanel/RightViewMoveBtn"));
  game.Run(0.4);
  // The one button works both ways: x is 300 when the column is out and 22 when it is back in.
  EXPECT_FLOAT_EQ(column->anchoredPosition.x, 300);
  ASSERT_TRUE(Tap("IconPanel/RightViewPanel/RightViewMoveBtn"));
  game.Run(0.4);
  EXPECT_FLOAT_EQ(column->anchoredPosition.x, 22);
  EXPECT_EQ(EventCount("RightViewMoveClick"), 2);

  // The gratitude panel opens over the HUD, which takes no taps until it closes.
  ASSERT_TRUE(Tap("IconPanel/RightViewPanel/RightViewBG/GratitudeButton"));
  game.Run(0.4);
  EXPECT_EQ(game.Panels(), (std::vector<std::string>{"MainMenu", "AdsAward"}));
  EXPECT_FALSE(Hud()->canvasGroup->blocksRaycasts);
  ASSERT_TRUE(game.Tap("Canvas/AdsAwardPanel/AdsAwardParent/BG/Top/CloseBtn"));
  game.Run(0.6);
  EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
  EXPECT_TRUE(Hud()->canvasGroup->blocksRaycasts);
  // The comment panel slides the column out first, then asks for its panel.
  ASSERT_TRUE(Tap("IconPanel/RightViewPanel/RightViewBG/SatisfactionButton"));
  game.Run(0.4);
  EXPECT_FLOAT_EQ(column->anchoredPosition.x, 300);
  // The count goes from 2 to 3 because the comment button's slide is recorded like a press of the
  // move button.
  EXPECT_EQ(EventCount("RightViewMoveClick"), 3);
  EXPECT_EQ(game.Panels(), (std::vector<std::string>{"MainMenu", "Satisfaction"}));
}

TEST_F(HudCountdownTest, EscapeClosesTheTopSheetThenTheNextAndNeverTheHud) {
  Boot();
  ASSERT_TRUE(Tap("IconPanel/RightViewPanel/RightViewBG/SettingButton"));
  game.Run(0.4);
  // The second sheet is opened from the first, so two are open when Escape is first pressed.
  ASSERT_TRUE(Tap("SettingPanel/SettingParent/BG/CDkeyButton"));
  game.Run(0.4);
  engine::Input::InjectKey("escape");
  game.Run(0.4);
  EXPECT_FALSE(Node("cdkeyPanel")->ActiveSelf());
  EXPECT_TRUE(Node("SettingPanel")->ActiveSelf());
  engine::Input::InjectKey("escape");
  game.Run(0.4);
  EXPECT_FALSE(Node("SettingPanel")->ActiveSelf());
  // Neither sheet is left for this third press, and the HUD itself must stay in the stack.
  engine::Input::InjectKey("escape");
  game.Run(0.4);
  EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
  // A panel pushed over the HUD is closed by Escape.
  UIManager::Instance().PushPanel(UIPanelType::Action);
  ASSERT_EQ(game.Panels(), (std::vector<std::string>{"MainMenu", "Action"}));
  EXPECT_FALSE(Hud()->canvasGroup->blocksRaycasts);
  engine::Input::InjectKey("escape");
  game.Frames(2);
  EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
  // Closing the pushed panel must also give the HUD its taps back, or no button would answer.
  EXPECT_TRUE(Hud()->canvasGroup->blocksRaycasts);
}

}  // namespace

namespace {

TEST_F(HudCountdownTest, VisitorButtonsSlideInAndOutOnTheHubAndOthersAreIgnored) {
  Boot();
  auto* fupo = Node("IconPanel/fupoGo")->GetComponent<engine::RectTransform>();
  auto* tour = Node("IconPanel/lvxingtuanGo")->GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(fupo->anchoredPosition.x, 886);
  MesCallBack::Instance()->NpcPanelMove(NPCType::Fupo, true);
  MesCallBack::Instance()->NpcPanelMove(NPCType::Customer, true);
  game.Run(0.4);
  EXPECT_FLOAT_EQ(fupo->anchoredPosition.x, 555);
  EXPECT_FLOAT_EQ(tour->anchoredPosition.x, 886);
  MesCallBack::Instance()->NpcPanelMove(NPCType::Tours, true);
  MesCallBack::Instance()->NpcPanelMove(NPCType::Fupo, false);
  game.Run(0.4);
  EXPECT_FLOAT_EQ(fupo->anchoredPosition.x, 886);
  EXPECT_FLOAT_EQ(tour->anchoredPosition.x, 555);
  // In view the tour group's button beats for attention; the rich lady's, slid out, rests at its size.
  engine::Node* tourButton = Node("IconPanel/lvxingtuanGo/lvxingtuanButton");
  engine::Node* fupoButton = Node("IconPanel/fupoGo/fupoButton");
  EXPECT_TRUE(engine::Tweens::IsTweening(tourButton));
  EXPECT_FALSE(engine::Tweens::IsTweening(fupoButton));
  EXPECT_FLOAT_EQ(fupoButton->LocalScale().x, 1);
  float smallest = 10, largest = 0;
  for (int i = 0; i < 60; ++i) {
    game.Frames(1);
    smallest = std::min(smallest, tourButton->LocalScale().x);
    largest = std::max(largest, tourButton->LocalScale().x);
  }
  EXPECT_LT(smallest, 1.01f);
  EXPECT_GT(largest, 1.03f);
  EXPECT_LE(largest, MainMenuPanel::kAttentionScale + 1e-4f);
  // Their buttons toggle the offer sheets.
  ASSERT_TRUE(Tap("IconPanel/lvxingtuanGo/lvxingtuanButton"));
  EXPECT_TRUE(Node("AdsPanel_lvxingtuan")->ActiveSelf());
  ASSERT_TRUE(Tap("AdsPanel_lvxingtuan/bg/closeBtn"));
  EXPECT_FALSE(Node("AdsPanel_lvxingtuan")->ActiveSelf());
  // Slid out, the beat stops and the button is back at its size.
  MesCallBack::Instance()->NpcPanelMove(NPCType::Tours, false);
  game.Run(0.4);
  EXPECT_FALSE(engine::Tweens::IsTweening(tourButton));
  EXPECT_FLOAT_EQ(tourButton->LocalScale().x, 1);
}

}  // namespace
