// The shop-recruit panel in a running game: which kinds it lists for a plot,
// buying at exactly the price and one gold short, and the camera it gives back.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/AppWindow.h"

#include "HudFixture.h"
#include "content/MarketMgr.h"
#include "content/ShopsMgr.h"
#include "game/MesCallBack.h"
#include "mall/AffordableLook.h"
#include "mall/CameraMove.h"
#include "mall/CameraMoveOut.h"
#include "mall/GoldsSystem.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/PuzzleNetworkErrorPanel.h"
#include "shell/UIManager.h"
#include "ui/recruit/RecruitList.h"
#include "ui/recruit/StoreRecruitItem.h"

namespace {
// Node whose children are the list's entries. An entry is named after its shop kind, so kList +
// "/" + kind + "/BuyButton" reaches the button that buys that kind.
constexpr const char* kList = "Canvas/StoreRecruitPanel/StoreRecruitBG/ScrollView/Content";

// Drives the panel two ways: Open pushes it for a chosen plot and Listed reads back its entries,
// while some tests ask RecruitList directly and open no window. Both read the same shared
// PrefStore, so a shop is "built" or "under construction" here by writing its key.
class RecruitPanelTest : public HudFixture {
 protected:
  void SetUp() override {
    Boot();
    // The recruit tutorial is its own step; these tests start past it.
    engine::PrefStore::Shared().SetInt(PlayerPrefsKeys::tutorEnterGame_1, 1);
  }
  /// Selects a plot and opens the panel; true once the list is built.
  bool Open(FloorInfoType floor, FloorPosType pos) {
    // No tap on the tower takes place: the plot is chosen by writing its floor and side to
    // MarketMgr. That has to precede the push, as the panel itself is given no plot.
    auto* market = MarketMgr::Instance();
    if (!market) return false;
    market->floorInfo = floor;
    market->floorPos = pos;
    UIManager::Instance().PushPanel(UIPanelType::StoreRecruit);
    // The list is built once the window has grown (0.35 s).
    game.Run(1.0);
    // Finding the content node proves that the panel stands, not that it has entries. A plot with
    // nothing left to sell still gives true.
    return game.Find(kList) != nullptr;
  }
  /// Names of the entries, in list order.
  std::vector<std::string> Listed() const {
    // Entries queued for destruction are skipped, since they can still hang under the list. The
    // result is also empty when no panel is open, so check Open first.
    std::vector<std::string> names;
    if (engine::Node* list = game.Find(kList))
      for (const auto& c : list->Children())
        if (!c->DestroyQueued()) names.push_back(c->name);
    return names;
  }
  // Needs a booted game: the instance is dereferenced as it is.
  static const ShopsMgr& Shops() { return *ShopsMgr::Instance(); }
  // Prices come from the loaded configuration, so the tests follow the price table instead of
  // fixed numbers.
  static int Price(ShopsTypeEnum kind) { return Shops().ShopDefaultConfigDic->at(kind).buyShopCostMoney; }
  // The store is written first; GetMonetary is then called for its effect on GoldsSystem, and its
  // result is dropped.
  static void SetGold(int gold) {
    engine::PrefStore::Shared().SetInt(PlayerPrefsKeys::allMonetary, gold);
    GoldsSystem::instance().GetMonetary();
  }
  // A plot records its shop as the number of the kind, not its name. The key must be a valid kind
  // name, because the parse result is dereferenced unchecked.
  static int ValueOf(const std::string& key) { return static_cast<int>(*ParseShopsTypeEnum(key)); }
};

TEST_F(RecruitPanelTest, ListsTheKindsThatFitThePlotWithTheirClerkFigure) {
  // One side of a floor takes the small kinds, a whole floor the big ones. Nothing is built in the
  // fresh game, so the complete list is expected, in the configured order.
  struct Case {
    FloorInfoType floor;
    FloorPosType pos;
    bool big;
    const char* clerks;
  };
  for (Case c : {Case{FloorInfoType::Floor1, FloorPosType::Left, false, "2/人"},
                 {FloorInfoType::Floor1, FloorPosType::Right, false, "2/人"},
                 {FloorInfoType::Floor4, FloorPosType::All, true, "4/人"}}) {
    ASSERT_TRUE(Open(c.floor, c.pos));
    const auto& expected = c.big ? Shops().bigShops : Shops().smallShops;
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Listed(), expected) << ToString(c.pos);
    engine::Node* clerks = game.Find(std::string(kList) + "/" + expected.front() + "/clerkNumText");
    ASSERT_NE(clerks, nullptr);
    EXPECT_EQ(clerks->GetComponent<engine::Text>()->text, c.clerks);
    // Popping and running two frames clears the old panel away, so that the next case does not
    // read its list at the same path.
    UIManager::Instance().PopPanel();
    game.Frames(2);
  }
}

TEST_F(RecruitPanelTest, LeavesOutKindsBuiltOrUnderConstructionAndShowsNothingWhenAllStand) {
  auto& store = engine::PrefStore::Shared();
  const auto& small = Shops().smallShops;
  // One kind is finished, one is being built, and at least one must remain, or the expected list
  // would be empty and prove little.
  ASSERT_GE(small.size(), 3u);
  // The two states leave different marks: a finished shop has a key of its own kind, a shop under
  // construction has its number under the plot's key. Either mark must hide the kind, although
  // neither shop stands on the plot opened below. With kinds A, B, C, D the list shows C, D.
  store.SetString(PlayerPrefsKeys::BuildShopsKey(small[0]), small[0]);  // finished
  store.SetInt("Floor2_Left", ValueOf(small[1]));                       // still under construction
  std::vector<std::string> rest(small.begin() + 2, small.end());
  ASSERT_TRUE(Open(FloorInfoType::Floor2, FloorPosType::Right));
  EXPECT_EQ(Listed(), rest);
  UIManager::Instance().PopPanel();
  game.Frames(2);

  // Now each small kind carries the finished mark. The panel still opens, just without entries.
  for (const auto& key : small) store.SetString(PlayerPrefsKeys::BuildShopsKey(key), key);
  ASSERT_TRUE(Open(FloorInfoType::Floor3, FloorPosType::Left));
  EXPECT_TRUE(Listed().empty());
  // A big plot is not affected by the small kinds.
  EXPECT_EQ(RecruitList::KindsFor(FloorPosType::All, Shops(), store), Shops().bigShops);
  EXPECT_TRUE(RecruitList::KindsFor(FloorPosType::None, Shops(), store).empty());
}

// A kind bought and still under construction is hidden whichever plot it stands on: every floor,
// the first and the top included, and every side (a big kind on a whole floor too).
TEST_F(RecruitPanelTest, AKindUnderConstructionIsHiddenOnWhicheverFloorAndSideItStands) {
  auto& store = engine::PrefStore::Shared();
  const auto& small = Shops().smallShops;
  const auto& big = Shops().bigShops;
  ASSERT_GE(small.size(), 2u);
  ASSERT_GE(big.size(), 2u);
  // The floor numbers 1 to 6 are cast straight to the enum. With three sides each that makes 18
  // plots, quick to go through because no panel is opened.
  for (int f = 1; f <= 6; ++f)
    for (FloorPosType side : {FloorPosType::Left, FloorPosType::Right, FloorPosType::All}) {
      const std::string floor = ToString(static_cast<FloorInfoType>(f));
      const std::string plot = PlayerPrefsKeys::PlotKey(floor, ToString(side));
      SCOPED_TRACE(plot);
      const auto& kinds = side == FloorPosType::All ? big : small;
      store.SetInt(plot, ValueOf(kinds[0]));
      std::vector<std::string> rest(kinds.begin() + 1, kinds.end());
      EXPECT_EQ(RecruitList::KindsFor(side, Shops(), store), rest);
      EXPECT_TRUE(RecruitList::InBuilding(kinds[0], store));
      // The mark goes before the next plot's turn. Left in place, it would hide the kind for the
      // following plots too, and their checks would pass without their own key being looked at.
      // The last check shows that the kind comes back.
      store.DeleteKey(plot);
      EXPECT_EQ(RecruitList::KindsFor(side, Shops(), store), kinds);
    }
}

TEST_F(RecruitPanelTest, BuyingWithExactlyThePriceStoresTheKindRaisesTheEventsAndClosesThePanel) {
  const std::string key = Shops().smallShops.front();
  const ShopsTypeEnum kind = *ParseShopsTypeEnum(key);
  // Gold equal to the price is the lowest balance that can buy, and it must leave exactly 0.
  SetGold(Price(kind));
  // Both listeners write into one vector, so the comparison below also checks their order:
  // selectShops comes before closeStore.
  std::vector<std::string> raised;
  auto* hub = MesCallBack::Instance();
  ASSERT_NE(hub, nullptr);
  int a = hub->selectShops.Add([&](FloorInfoType f, FloorPosType p, ShopsTypeEnum k) {
    raised.push_back("selectShops " + ToString(f) + " " + ToString(p) + " " + ToString(k));
  });
  int b = hub->closeStore.Add([&] { raised.push_back("closeStore"); });
  ASSERT_TRUE(Open(FloorInfoType::Floor1, FloorPosType::Left));
  // Both camera flags are off while the panel is open. Checked here, so that finding them on after
  // the purchase means something.
  EXPECT_FALSE(CameraMove::UserPanning());
  EXPECT_FALSE(CameraMove::IsMove());

  ASSERT_TRUE(game.Tap(std::string(kList) + "/" + key + "/BuyButton"));
  game.Run(1.0);
  EXPECT_EQ(GoldsSystem::instance().GetMonetary(), 0);
  // The purchase records the kind's number under the plot's key, the same mark that hides a kind
  // under construction from the list.
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("Floor1_Left"), static_cast<int>(kind));
  EXPECT_TRUE(engine::PrefStore::Shared().HasKey("Floor1_Left_perHoursAddGolds"));
  EXPECT_EQ(raised, (std::vector<std::string>{"selectShops Floor1 Left " + key, "closeStore"}));
  EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(game.Find("Canvas/StoreRecruitPanel"), nullptr);
  EXPECT_TRUE(CameraMove::UserPanning());
  EXPECT_TRUE(CameraMove::IsMove());
  // The listeners refer to the local vector, so they are taken off the shared hub before it goes
  // out of scope.
  hub->selectShops.Remove(a);
  hub->closeStore.Remove(b);
}

TEST_F(RecruitPanelTest, OneGoldShortShowsTheTipAndSpendsAndStoresNothing) {
  const std::string key = Shops().smallShops.front();
  const int price = Price(*ParseShopsTypeEnum(key));
  // One below the lowest balance that can buy, the other side of the limit tested above.
  SetGold(price - 1);
  int raised = 0;
  int token = MesCallBack::Instance()->selectShops.Add([&](auto, auto, auto) { ++raised; });
  ASSERT_TRUE(Open(FloorInfoType::Floor1, FloorPosType::Left));
  ASSERT_TRUE(game.Tap(std::string(kList) + "/" + key + "/BuyButton"));
  game.Run(1.0);
  EXPECT_EQ(GoldsSystem::instance().GetMonetary(), price - 1);
  // HasKey rather than GetInt: a stored 0 would be a write as well.
  EXPECT_FALSE(engine::PrefStore::Shared().HasKey("Floor1_Left"));
  EXPECT_EQ(raised, 0);
  // The recruit panel stays open. The tip is not in the panel stack, so it is looked for as a node
  // under the canvas.
  EXPECT_EQ(game.Panels(), (std::vector<std::string>{"MainMenu", "StoreRecruit"}));
  engine::Node* tip = game.Find("Canvas/PuzzleNetworkErrorPanel");
  ASSERT_NE(tip, nullptr);
  MesCallBack::Instance()->selectShops.Remove(token);
}

TEST_F(RecruitPanelTest, TheCloseButtonGivesTheCameraBackAndDestroysThePanel) {
  auto* cam = CameraMoveOut::Instance();
  ASSERT_NE(cam, nullptr);
  ASSERT_TRUE(Open(FloorInfoType::Floor1, FloorPosType::Left));
  // Opening leaves the zoom at MinmumZoom, and the close button puts it at MaximumZoom.
  EXPECT_EQ(cam->CurNumZoom, cam->MinmumZoom);
  EXPECT_FALSE(CameraMove::UserPanning());
  ASSERT_TRUE(game.Tap("Canvas/StoreRecruitPanel/StoreRecruitBG/closeBtn"));
  game.Run(1.0);
  EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
  // The node must be gone, not just hidden; the next opening then has to build its list anew.
  EXPECT_EQ(game.Find("Canvas/StoreRecruitPanel"), nullptr);
  EXPECT_TRUE(CameraMove::UserPanning());
  EXPECT_TRUE(CameraMove::IsMove());
  EXPECT_EQ(cam->CurNumZoom, cam->MaximumZoom);
  // Opened again, it builds a fresh list.
  ASSERT_TRUE(Open(FloorInfoType::Floor1, FloorPosType::Left));
  EXPECT_EQ(Listed(), Shops().smallShops);
}

// The first visit points at the first entry: only its buy button takes a tap, once.
TEST_F(RecruitPanelTest, TheFirstVisitLeavesOnlyTheFirstBuyButtonAndRunsOnce) {
  // SetUp marked this tutorial as done, so the mark is removed to make the next opening a first
  // visit.
  engine::PrefStore::Shared().DeleteKey(PlayerPrefsKeys::tutorEnterGame_1);
  ASSERT_TRUE(Open(FloorInfoType::Floor1, FloorPosType::Left));
  const auto& small = Shops().smallShops;
  EXPECT_TRUE(game.Find("Canvas/GuidanceMgr")->ActiveSelf());
  // The mark is set by opening the panel, not by buying. Closing without a purchase uses the first
  // visit up too.
  EXPECT_EQ(engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::tutorEnterGame_1), 1);
  EXPECT_EQ(EventCount("TutorEnterGame_1"), 1);
  for (size_t i = 0; i < small.size(); ++i) {
    auto* b = game.Find(std::string(kList) + "/" + small[i] + "/BuyButton")->GetComponent<engine::Button>();
    EXPECT_EQ(b->interactable, i == 0) << small[i];
  }
  // The loop above covers the buy buttons; the close button still takes its tap during the first
  // visit.
  ASSERT_TRUE(game.Tap("Canvas/StoreRecruitPanel/StoreRecruitBG/closeBtn"));
  game.Run(1.0);
  EXPECT_FALSE(game.Find("Canvas/GuidanceMgr")->ActiveSelf());
  ASSERT_TRUE(Open(FloorInfoType::Floor1, FloorPosType::Left));
  EXPECT_EQ(EventCount("TutorEnterGame_1"), 1);
  // The second entry was switched off on the first visit, so it is the one that shows the
  // restriction is lifted.
  auto* second = game.Find(std::string(kList) + "/" + small[1] + "/BuyButton")->GetComponent<engine::Button>();
  EXPECT_TRUE(second->interactable);
}

// The panel draws over the tower with every entry; MALLTOWER_SHOTS=DIR also keeps the picture there.
TEST_F(RecruitPanelTest, TheOpenPanelDraws) {
  ASSERT_TRUE(Open(FloorInfoType::Floor1, FloorPosType::Left));
  const char* keep = std::getenv("MALLTOWER_SHOTS");
  std::filesystem::path out =
      keep ? std::filesystem::path(keep) / "screenshot-recruit.png" : game.DataDir() / "screenshot-recruit.png";
  ASSERT_TRUE(AppWindow::SaveHeadlessScreenshot(out.string(), 540, 960));
  // A coarse check that a picture of some size was written; it does not look at what is drawn.
  EXPECT_GT(std::filesystem::file_size(out), 1000u);
}

}  // namespace

namespace {

// A price the gold does not cover is drawn greyed, and lights up as soon as the gold covers it.
TEST_F(RecruitPanelTest, APriceTheGoldDoesNotCoverLooksSwitchedOff) {
  const int hotPot = Price(ShopsTypeEnum::HotPotShop);
  SetGold(hotPot);
  ASSERT_TRUE(Open(FloorInfoType::Floor1, FloorPosType::Left));
  auto buy = [&](const char* kind) { return game.Find(std::string(kList) + "/" + kind + "/BuyButton"); };
  ASSERT_NE(buy("HotPotShop"), nullptr);
  ASSERT_NE(buy("ShoppingShop"), nullptr);
  // The two prices must differ this way round, or no single amount of gold could show one button
  // lit and the other greyed.
  ASSERT_GT(Price(ShopsTypeEnum::ShoppingShop), hotPot);
  EXPECT_FALSE(LooksUnaffordable(buy("HotPotShop")));  // exactly the price
  EXPECT_TRUE(LooksUnaffordable(buy("ShoppingShop")));
  SetGold(Price(ShopsTypeEnum::ShoppingShop));
  // The panel stays open while the gold changes, and one frame is enough for the buttons to
  // follow.
  game.Frames(1);
  EXPECT_FALSE(LooksUnaffordable(buy("ShoppingShop")));
  // The opposite direction: a lit button turns grey again when the gold falls one short.
  SetGold(hotPot - 1);
  game.Frames(1);
  EXPECT_TRUE(LooksUnaffordable(buy("HotPotShop")));
}

}  // namespace
