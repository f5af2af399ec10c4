// The special visitors' offers: the rich lady's offer text, her lump of gold and
// the tour group's bus, each earned by a video from the offer sheet's watch button.
#include <gtest/gtest.h>

#include "VideoRewardFixture.h"
#include "game/MesCallBack.h"
#include "mall/GoldsSystem.h"
#include "mall/SetShopsOrder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Drives the special visitors' offers through the real panels: a test boots the game, taps a
// visitor's icon to open the offer, taps WatchButton, then runs game time and compares balances,
// grant counts and records with what it expects. The rich lady's tests feed her offer through the
// static SetShopsOrder::allShopIncrease. TearDown zeroes it before the base teardown, because a
// static would otherwise carry its value into the next test.
class VisitorVideoTest : public VideoRewardFixture {
 protected:
  void TearDown() override {
    SetShopsOrder::allShopIncrease = 0;
    VideoRewardFixture::TearDown();
  }
  std::string OfferText(const char* child) const {
    return Node(std::string("AdsPanel_fupo/bg/") + child)->GetComponent<engine::Text>()->text;
  }
};

TEST_F(VisitorVideoTest, TheRichLadysOfferShowsTenTimesTheShopsIncome) {
  struct Case {
    int increase;
    const char* amount;
  };
  const Case cases[] = {{0, "0"}, {35, "350"}, {1234, "12340"}};
  BootWith("instant");
  EXPECT_FALSE(Tap("IconPanel/fupoGo/fupoButton")) << "out of view until she waits";
  // She waits: her button has slid into view.
  MesCallBack::Instance()->NpcPanelMove(NPCType::Fupo, true);
  game.Run(0.5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.increase);
    SetShopsOrder::allShopIncrease = c.increase;
    ASSERT_TRUE(Tap("IconPanel/fupoGo/fupoButton"));
    EXPECT_TRUE(Node("AdsPanel_fupo")->ActiveSelf());
    EXPECT_EQ(OfferText("InfoText"), std::string("观看广告,一次性获取") + c.amount + "元");
    EXPECT_EQ(OfferText("BottomBG/Text"), c.amount);
    // The open sheet covers her button: its own close button toggles it shut.
    EXPECT_FALSE(Tap("IconPanel/fupoGo/fupoButton"));
    ASSERT_TRUE(Tap("AdsPanel_fupo/bg/closeBtn"));
    EXPECT_FALSE(Node("AdsPanel_fupo")->ActiveSelf());
  }
}

TEST_F(VisitorVideoTest, TheRichLadysVideoPaysAtTheMomentOfTheRewardAndSlidesHerOut) {
  BootWith("instant");
  // She waits: her button has slid in.
  MesCallBack::Instance()->NpcPanelMove(NPCType::Fupo, true);
  game.Run(0.5);
  auto* group = Node("IconPanel/fupoGo")->GetComponent<engine::RectTransform>();
  ASSERT_FLOAT_EQ(group->anchoredPosition.x, 555);
  SetShopsOrder::allShopIncrease = 50;
  ASSERT_TRUE(Tap("IconPanel/fupoGo/fupoButton"));
  // The income changes between the offer and the reward: the reward pays the new figure.
  SetShopsOrder::allShopIncrease = 80;
  // Read just before watching, so the difference below holds only what is earned from here on: 80
  // * 10 = 800, where the income at offer time would give 500.
  int gold = GoldsSystem::instance().GetMonetary();
  ASSERT_TRUE(Tap("AdsPanel_fupo/bg/WatchButton"));
  EXPECT_FALSE(Node("AdsPanel_fupo")->ActiveSelf());
  game.Run(1);
  EXPECT_EQ(GoldsSystem::instance().GetMonetary() - gold, 800);
  EXPECT_EQ(game.Dump()["ads"]["grants"]["fupo"], 1);
  EXPECT_EQ(Records(), 1);
  EXPECT_FLOAT_EQ(group->anchoredPosition.x, 886);
  EXPECT_EQ(site.surplus, 100);
}

TEST_F(VisitorVideoTest, TheTourGroupsVideoSendsABus) {
  BootWith("instant");
  const int before = game.Dump()["vehicles"]["spawned"]["Bus"].get<int>();
  // The guide waits: his button has slid into view.
  MesCallBack::Instance()->NpcPanelMove(NPCType::Tours, true);
  game.Run(0.5);
  ASSERT_TRUE(Tap("IconPanel/lvxingtuanGo/lvxingtuanButton"));
  ASSERT_TRUE(Tap("AdsPanel_lvxingtuan/bg/WatchButton"));
  EXPECT_FALSE(Node("AdsPanel_lvxingtuan")->ActiveSelf());
  game.Run(1);
  EXPECT_EQ(game.Dump()["ads"]["grants"]["lvxingtuan"], 1);
  EXPECT_EQ(game.Dump()["vehicles"]["spawned"]["Bus"].get<int>() - before, 1);
  EXPECT_EQ(Records(), 1);
  EXPECT_EQ(EventCount("RewardCompleted"), 1);
}

}  // namespace
