// The gratitude panel: its slots show the day's viewings, a claim pays 1000 gold
// per operating shop once for the watched viewings, and nothing to claim pays nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "VideoRewardFixture.h"
#include "mall/GoldsSystem.h"
#include "mall/SetShopsOrder.h"
#include "platform/ui/Button.h"
#include "ui/ads/AdsAwardPanel.h"
#include "ui/ads/VideoAttribute.h"

namespace {

class GratitudePanelTest : public VideoRewardFixture {
 protected:
  static constexpr const char* kPanel = "Canvas/AdsAwardPanel/AdsAwardParent/BG/";
  void TearDown() override {
    SetShopsOrder::ShopsOrder().clear();
    VideoRewardFixture::TearDown();
  }
  // Watched records, of which the first `claimed` already claimed, then `unplayed` records of
  // viewings never played (status 0, which the record file accepts).
  void SetRecords(int watched, int claimed, int unplayed = 0) {
    auto& list = ADSManager::Instance()->videoAttributeDatas;
    list.clear();
    for (int i = 0; i < watched; ++i)
      list.push_back({i + 1, i < claimed ? VideoPlayingStatus::ReceiveAward : VideoPlayingStatus::PlayVideoNotAward});
    for (int i = 0; i < unplayed; ++i) list.push_back({watched + i + 1, VideoPlayingStatus::DidNotPlay});
  }
  // The operating shops, as the building lists them.
  static void SetShops(int n) {
    auto& shops = SetShopsOrder::ShopsOrder();
    shops.clear();
    shops.resize(n);
  }
  void Open() {
    ASSERT_TRUE(Tap("IconPanel/RightViewPanel/RightViewBG/GratitudeButton"));
    game.Run(0.5);
    ASSERT_EQ(game.Panels(), (std::vector<std::string>{"MainMenu", "AdsAward"}));
  }
  std::vector<VideoPlayingStatus> Slots() const {
    std::vector<VideoPlayingStatus> out;
    for (int i = 1; i <= 7; ++i) {
      engine::Node* n = game.Find(std::string(kPanel) + "Slots/Slot" + std::to_string(i));
      auto* slot = n ? n->GetComponent<VideoAttribute>() : nullptr;
      if (!slot) return {};
      // What the player sees: the watched look, the claimed look, or neither.
      bool watched = slot->PlayVideoNotAwardGo->ActiveSelf(), claimed = slot->ReceiveAwardGo->ActiveSelf();
      EXPECT_FALSE(watched && claimed) << i;
      out.push_back(claimed   ? VideoPlayingStatus::ReceiveAward
                    : watched ? VideoPlayingStatus::PlayVideoNotAward
                              : VideoPlayingStatus::DidNotPlay);
    }
    return out;
  }
  engine::Button* GetBtn() const {
    return game.Find(std::string(kPanel) + "Buttom/GetBtn")->GetComponent<engine::Button>();
  }
};

using S = VideoPlayingStatus;

TEST_F(GratitudePanelTest, AClaimPaysPerShopOnceForTheWatchedViewings) {
  struct Case {
    int watched, claimed, shops;
    int paid;
    int unplayed = 0;
  };
  // A record never played is nothing to claim, alone or beside claimed ones.
  const Case cases[] = {{0, 0, 4, 0},    {3, 0, 4, 4000}, {7, 0, 2, 2000}, {3, 3, 4, 0},
                        {5, 2, 1, 1000}, {0, 0, 4, 0, 2}, {1, 1, 3, 0, 3}};
  BootWith("instant");
  for (const auto& c : cases) {
    SCOPED_TRACE("watched " + std::to_string(c.watched) + ", claimed " + std::to_string(c.claimed) + ", never played " +
                 std::to_string(c.unplayed));
    ASSERT_TRUE(ToHud());
    SetRecords(c.watched, c.claimed, c.unplayed);
    SetShops(c.shops);
    AnalyticsRecorder::Clear();
    Open();
    std::vector<S> before(7, S::DidNotPlay);
    for (int i = 0; i < c.watched; ++i) before[i] = i < c.claimed ? S::ReceiveAward : S::PlayVideoNotAward;
    EXPECT_EQ(Slots(), before);
    EXPECT_EQ(EventCount("ShowAwardPanel"), 1);
    EXPECT_EQ(GetBtn()->interactable, c.paid > 0);
    int gold = GoldsSystem::instance().GetMonetary();
    // Pressed twice: the second press finds nothing left to claim.
    AdsAwardPanel* panel = game.Find("Canvas/AdsAwardPanel")->GetComponent<AdsAwardPanel>();
    panel->GetJewel();
    panel->GetJewel();
    EXPECT_EQ(GoldsSystem::instance().GetMonetary() - gold, c.paid);
    EXPECT_EQ(EventCount("GetJewel"), c.paid > 0 ? 1 : 0);
    if (c.paid > 0) {
      EXPECT_EQ(AnalyticsRecorder::Events().back().propertyText, "{\"Count\":" + std::to_string(c.watched) + "}");
      std::vector<S> after(7, S::DidNotPlay);
      for (int i = 0; i < c.watched; ++i) after[i] = S::ReceiveAward;
      EXPECT_EQ(Slots(), after);
      EXPECT_FALSE(GetBtn()->interactable);
      // Every record is claimed.
      for (auto& r : ADSManager::Instance()->videoAttributeDatas) EXPECT_EQ(r.ClaimStatus, S::ReceiveAward);
    }
    ASSERT_TRUE(game.Tap(std::string(kPanel) + "Top/CloseBtn"));
    game.Run(0.6);
    EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(EventCount("HideAwardPanel"), 1);
  }
}

TEST_F(GratitudePanelTest, ClaimedViewingsStayClaimedAcrossARestart) {
  BootWith("instant");
  // A real viewing makes the record here, so the claimed state seen after the restart has to come
  // from what the game stored.
  Hud()->OnClickBuildBtn();
  game.Frames(3);
  ASSERT_EQ(Records(), 1);
  SetShops(1);
  Open();
  int gold = GoldsSystem::instance().GetMonetary();
  ASSERT_TRUE(game.Tap(std::string(kPanel) + "Buttom/GetBtn"));
  EXPECT_EQ(GoldsSystem::instance().GetMonetary() - gold, 1000);
  ASSERT_TRUE(ToHud());
  ASSERT_EQ(Records(), 1);
  EXPECT_EQ(ADSManager::Instance()->videoAttributeDatas[0].ClaimStatus, S::ReceiveAward);
  // With a shop operating again, an inert button can only mean that the record is already claimed.
  SetShops(1);
  Open();
  EXPECT_FALSE(GetBtn()->interactable);
}

TEST_F(GratitudePanelTest, ANewDayShowsNoWatchedSlot) {
  BootWith("instant");
  for (int i = 0; i < 3; ++i) ADSManager::Instance()->ADShow_RecordinData();
  ASSERT_TRUE(std::filesystem::exists(ADSManager::RecordFilePath()));
  // The records were of another day: the next start begins the day afresh.
  engine::PrefStore::Shared().SetString("opentimes", "2001-01-01");
  ASSERT_TRUE(ToHud());
  EXPECT_EQ(Records(), 0);
  EXPECT_FALSE(std::filesystem::exists(ADSManager::RecordFilePath()));
  // Shops are present, so it is the lack of records that keeps the button inert.
  SetShops(3);
  Open();
  EXPECT_EQ(Slots(), std::vector<S>(7, S::DidNotPlay));
  EXPECT_FALSE(GetBtn()->interactable);
}

}  // namespace
