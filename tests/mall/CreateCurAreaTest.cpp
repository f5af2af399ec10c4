// The tower's plots in the running game: unlocking, construction times, the
// scaffold and its one countdown across a restart, the spawned shop, recovery
// and re-buying, and what a tap on a locked, empty, building or built plot opens.
#include "mall/CreateCurArea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/MarketMgr.h"
#include "game/EnumText.h"
#include "game/MesCallBack.h"
#include "mall/CameraMoveOut.h"
#include "mall/CreateHomeScene.h"
#include "mall/EditorCUrArea.h"
#include "mall/GoldsSystem.h"
#include "mall/SetShopsOrder.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/PinchZoom.h"
#include "platform/nav/NavGrid.h"
#include "platform/physics/BoxArea.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PrefStore.h"
#include "shell/PuzzleNetworkErrorPanel.h"
#include "support/GameHarness.h"
#include "ui/recruit/StoreRecruitItem.h"

namespace {

engine::PrefStore& Prefs() {
  return engine::PrefStore::Shared();
}

// What the countdown on the HUD is handed: one entry per raise of sliderInfo.
struct Countdown {
  int remaining;
  int total;
  std::function<void()> complete;
};

class PlotTest : public ::testing::Test {
 protected:
  void SetUp() override { Boot(); }
  void TearDown() override { CreateCurArea::pushPanel = savedPush; }

  void Boot() {
    ASSERT_TRUE(game.Start()) << game.BootError();
    savedPush = CreateCurArea::pushPanel;
    // Let the market layouts load and the plots restore.
    ASSERT_TRUE(game.RunUntil([] { return MarketMgr::Instance() && MarketMgr::Instance()->homeLoadFinished; }, 10));
    game.Frames(2);
  }
  void Restart() {
    countdowns.clear();
    ASSERT_TRUE(game.Restart()) << game.BootError();
    ASSERT_TRUE(game.RunUntil([] { return MarketMgr::Instance() && MarketMgr::Instance()->homeLoadFinished; }, 10));
  }

  CreateCurArea* Plot(int id) { return CreateHomeScene::Instance()->curArea.at(static_cast<size_t>(id)).Get(); }

  // As the HUD does when the main panel opens.
  void ListenLikeTheHud() {
    MesCallBack::Instance()->sliderInfo.Add([this](int remaining, int total, bool, std::function<void()> done) {
      countdowns.push_back({remaining, total, done});
    });
  }

  // As a purchase does: the plot key names the kind, then the hub tells the plots.
  void Buy(int id, ShopsTypeEnum kind) {
    CreateCurArea* plot = Plot(id);
    Prefs().SetInt(plot->PlotKey(), static_cast<int>(kind));
    MesCallBack::Instance()->SelectShops(plot->floorInfo, plot->floorPos, kind);
  }

  // The HUD's end of a countdown: the stored remainder reaches zero, then the completion and the unlock.
  void FinishCountdown(const Countdown& c) {
    Prefs().SetInt(PlayerPrefsKeys::SetBulidingTimes, 0);
    int unlocked = Prefs().GetInt(PlayerPrefsKeys::CurAreaUnlock, 1);
    if (unlocked < static_cast<int>(CreateHomeScene::Instance()->curArea.size())) ++unlocked;
    Prefs().SetInt(PlayerPrefsKeys::CurAreaUnlock, unlocked);
    c.complete();
    CreateHomeScene::Instance()->SetAreaUnlock(unlocked);
  }

  bool ScaffoldShown(int id) {
    CreateCurArea* plot = Plot(id);
    engine::Node* s = plot->GetNode()->Find(static_cast<int>(plot->floorInfo) <= 3 ? "Fitment" : "BigFitment");
    return s && s->ActiveSelf();
  }
  engine::Node* ShopNode(int id, ShopsTypeEnum kind) { return Plot(id)->GetNode()->Find(ToString(kind) + "_kuangjia"); }

  GameHarness game;
  std::vector<Countdown> countdowns;
  std::function<void(int)> savedPush;
};

TEST(PlotRules, ConstructionSecondsByAreaId) {
  const int expected[] = {10, 75, 360, 720, 1080, 1440, 1800, 2160, 2520};
  for (int id = 0; id < 9; ++id) EXPECT_EQ(CreateCurArea::ConstructionSeconds(id), expected[id]) << id;
}

TEST_F(PlotTest, AFreshTowerHasNinePlotsInOrderWithOnlyTheFirstOpen) {
  const char* keys[] = {"Floor1_Left",  "Floor1_Right", "Floor2_Left", "Floor2_Right", "Floor3_Left",
                        "Floor3_Right", "Floor4_All",   "Floor5_All",  "Floor6_All"};
  auto plots = game.Dump()["plots"];
  ASSERT_EQ(plots.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(plots[i]["key"], keys[i]);
    EXPECT_EQ(plots[i]["state"], i == 0 ? "empty" : "locked") << i;
    EXPECT_TRUE(plots[i]["kind"].is_null());
    EXPECT_TRUE(plots[i]["remaining"].is_null());
    EXPECT_EQ(game.Find(plots[i]["path"]), Plot(i)->GetNode()) << i;
    EXPECT_EQ(Plot(i)->GetNode()->Find("Lock")->ActiveSelf(), i != 0) << i;
  }
  EXPECT_TRUE(game.Dump()["construction"].is_null());
  // The start-up view eases out to the whole tower.
  CameraMoveOut* view = CameraMoveOut::Instance();
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->CameraOffset.x, CreateHomeScene::kTowerView.x);
  EXPECT_FLOAT_EQ(view->CameraOffset.y, CreateHomeScene::kTowerView.y);
  EXPECT_FLOAT_EQ(view->CurNumZoom, CreateHomeScene::kTowerViewSize);
  game.Run(6);
  engine::Camera* cam = engine::Camera::Main();
  EXPECT_NEAR(cam->orthographicSize, CreateHomeScene::kTowerViewSize, 0.5);
  EXPECT_NEAR(cam->GetNode()->WorldPosition().x, CreateHomeScene::kTowerView.x, 0.5);
  EXPECT_NEAR(cam->GetNode()->WorldPosition().y, CreateHomeScene::kTowerView.y, 0.5);
}

TEST_F(PlotTest, UnlockRuleAndConstructionTimesAcrossAllNinePlots) {
  ListenLikeTheHud();
  const ShopsTypeEnum kinds[] = {ShopsTypeEnum::HotPotShop,  ShopsTypeEnum::ShoppingShop, ShopsTypeEnum::MilkTeaShop,
                                 ShopsTypeEnum::CoutureShop, ShopsTypeEnum::ToyShop,      ShopsTypeEnum::PetShop,
                                 ShopsTypeEnum::GymShop,     ShopsTypeEnum::KtvShop,      ShopsTypeEnum::MovieShop};
  for (int id = 0; id < 9; ++id) {
    EXPECT_TRUE(Plot(id)->isUnlock) << id;
    if (id + 1 < 9) {
      EXPECT_FALSE(Plot(id + 1)->isUnlock) << id;
    }
    Buy(id, kinds[id]);
    EXPECT_TRUE(ScaffoldShown(id)) << id;
    game.Run(2.1);
    ASSERT_EQ(countdowns.size(), 1u) << id;
    EXPECT_EQ(countdowns[0].remaining, CreateCurArea::ConstructionSeconds(id));
    EXPECT_EQ(countdowns[0].total, CreateCurArea::ConstructionSeconds(id));
    EXPECT_EQ(game.Dump()["plots"][id]["state"], "building");
    FinishCountdown(countdowns[0]);
    countdowns.clear();
    game.Frames(2);
    EXPECT_FALSE(ScaffoldShown(id)) << id;
    EXPECT_NE(ShopNode(id, kinds[id]), nullptr) << id;
    EXPECT_EQ(Prefs().GetInt(PlayerPrefsKeys::CurAreaUnlock, 0), std::min(id + 2, 9));
  }
  EXPECT_EQ(game.Dump()["plots"][8]["state"], "built");
  EXPECT_EQ(game.Dump()["plots"][8]["kind"], "MovieShop");
}

// A construction resumed at start-up is handed to the countdown exactly once, with the stored
// remainder, whether the HUD listens before the plot asks or only later.
TEST_F(PlotTest, RestartMidConstructionGivesOneCountdownWithTheStoredRemainder) {
  struct Case {
    const char* name;
    double hudListensAfter;  // seconds after start-up
  };
  const Case cases[] = {{"hud first", 0}, {"hud late", 5}};
  for (const auto& c : cases) {
    Prefs().DeleteAll();
    Restart();
    ListenLikeTheHud();
    Buy(0, ShopsTypeEnum::HotPotShop);
    game.Run(2.1);
    ASSERT_EQ(countdowns.size(), 1u) << c.name;
    // Six seconds pass on the HUD, then the game quits.
    Prefs().SetInt(PlayerPrefsKeys::SetBulidingTimes, 4);
    Restart();
    if (c.hudListensAfter == 0) ListenLikeTheHud();
    EXPECT_TRUE(ScaffoldShown(0)) << c.name;
    game.Run(c.hudListensAfter > 0 ? c.hudListensAfter : 3);
    if (c.hudListensAfter > 0) {
      EXPECT_TRUE(countdowns.empty()) << c.name;
      ListenLikeTheHud();
      game.Run(3);
    }
    ASSERT_EQ(countdowns.size(), 1u) << c.name;
    EXPECT_EQ(countdowns[0].remaining, 4) << c.name;
    EXPECT_EQ(countdowns[0].total, 10) << c.name;
    auto dump = game.Dump();
    EXPECT_EQ(dump["plots"][0]["state"], "building") << c.name;
    EXPECT_EQ(dump["plots"][0]["remaining"], 4) << c.name;
    EXPECT_EQ(dump["construction"], (nlohmann::json{{"remaining", 4}, {"total", 10}})) << c.name;
    game.Run(10);
    EXPECT_EQ(countdowns.size(), 1u) << c.name;
  }
}

// The same with the game's own HUD: the countdown resumes from the stored remainder, runs
// one second per second and completes once (a second countdown would unlock two plots).
TEST_F(PlotTest, WithTheHudARestartMidConstructionFinishesOnTimeAndUnlocksOnePlot) {
  auto toHud = [&] { return game.RunUntil([&] { return game.Panels() == std::vector<std::string>{"MainMenu"}; }, 6); };
  Prefs().SetInt("completedAction", 1);
  Prefs().SetInt(PlayerPrefsKeys::tutorEnterGame, 1);
  Restart();
  ASSERT_TRUE(toHud());
  Buy(0, ShopsTypeEnum::HotPotShop);
  game.Run(2.1);
  EXPECT_EQ(Prefs().GetInt(PlayerPrefsKeys::SetBulidingTimes, -1), 9);  // the HUD shows S - 1 at once
  game.Run(4);
  const int stored = Prefs().GetInt(PlayerPrefsKeys::SetBulidingTimes, -1);
  EXPECT_EQ(stored, 5);

  Restart();
  ASSERT_TRUE(toHud());
  EXPECT_TRUE(ScaffoldShown(0));
  // Handed over about two seconds after start-up: the HUD shows the stored remainder less one.
  const int resumed = stored - 1;
  ASSERT_TRUE(game.RunUntil([&] { return Prefs().GetInt(PlayerPrefsKeys::SetBulidingTimes, -1) == resumed; }, 3));
  EXPECT_EQ(game.Dump()["construction"]["total"], 10);
  game.Run(2.5);
  EXPECT_EQ(Prefs().GetInt(PlayerPrefsKeys::SetBulidingTimes, -1), resumed - 2);
  EXPECT_TRUE(game.RunUntil([&] { return game.Dump()["plots"][0]["state"] == "built"; }, resumed + 2.5));
  game.Run(5);
  EXPECT_EQ(Prefs().GetInt(PlayerPrefsKeys::CurAreaUnlock, 0), 2);
  EXPECT_EQ(game.Dump()["plots"][1]["state"], "empty");
  EXPECT_EQ(game.Dump()["plots"][2]["state"], "locked");
  EXPECT_NE(ShopNode(0, ShopsTypeEnum::HotPotShop), nullptr);
}

TEST_F(PlotTest, RestartAfterConstructionSpawnsTheShopWithoutScaffold) {
  ListenLikeTheHud();
  Buy(0, ShopsTypeEnum::MilkTeaShop);
  game.Run(2.1);
  ASSERT_EQ(countdowns.size(), 1u);
  FinishCountdown(countdowns[0]);
  EXPECT_FALSE(Prefs().HasKey(PlayerPrefsKeys::SetBulidingTimes));
  EXPECT_EQ(Prefs().GetString(PlayerPrefsKeys::BuildShopsKey("MilkTeaShop")), "MilkTeaShop");
  Restart();
  ListenLikeTheHud();
  game.Run(3);
  EXPECT_FALSE(ScaffoldShown(0));
  EXPECT_NE(ShopNode(0, ShopsTypeEnum::MilkTeaShop), nullptr);
  EXPECT_TRUE(countdowns.empty());
  EXPECT_FALSE(Plot(0)->GetNode()->GetComponent<engine::SpriteRenderer>()->Enabled());
  auto dump = game.Dump();
  EXPECT_EQ(dump["plots"][0]["state"], "built");
  EXPECT_EQ(dump["plots"][0]["kind"], "MilkTeaShop");
  EXPECT_EQ(dump["plots"][1]["state"], "empty");
  EXPECT_TRUE(dump["construction"].is_null());
  ASSERT_EQ(dump["shops"].size(), 1u);
  EXPECT_EQ(dump["shops"][0]["plot"], "Floor1_Left");
  EXPECT_EQ(dump["shops"][0]["kind"], "MilkTeaShop");
  EXPECT_NE(Plot(0)->_setShopsOrder.Get(), nullptr);
}

TEST_F(PlotTest, RecoveryEmptiesThePlotAtOnceAndTheKindCanBeBoughtAgain) {
  ListenLikeTheHud();
  Buy(0, ShopsTypeEnum::HotPotShop);
  game.Run(2.1);
  FinishCountdown(countdowns.at(0));
  countdowns.clear();
  game.Frames(2);
  const std::string plotKey = Plot(0)->PlotKey();
  for (const std::string& key :
       {PlayerPrefsKeys::ConstPriceNumKey(plotKey), PlayerPrefsKeys::CurCompletionDegreeKey(plotKey),
        PlayerPrefsKeys::CompletionDegreeTotalKey(plotKey), PlayerPrefsKeys::PerHoursAddGoldsKey(plotKey)})
    Prefs().SetInt(key, 7);
  Plot(0)->RecoveryShop();
  game.Frames(1);
  for (const std::string& key :
       {plotKey, PlayerPrefsKeys::ConstPriceNumKey(plotKey), PlayerPrefsKeys::CurCompletionDegreeKey(plotKey),
        PlayerPrefsKeys::CompletionDegreeTotalKey(plotKey), PlayerPrefsKeys::PerHoursAddGoldsKey(plotKey),
        PlayerPrefsKeys::IsPlayAnimKey("HotPotShop"), PlayerPrefsKeys::BuildShopsKey("HotPotShop")})
    EXPECT_FALSE(Prefs().HasKey(key)) << key;
  EXPECT_EQ(ShopNode(0, ShopsTypeEnum::HotPotShop), nullptr);
  EXPECT_TRUE(Plot(0)->GetNode()->GetComponent<engine::SpriteRenderer>()->Enabled());
  EXPECT_EQ(game.Dump()["plots"][0]["state"], "empty");
  EXPECT_TRUE(game.Dump()["shops"].empty());
  EXPECT_EQ(Prefs().GetInt(PlayerPrefsKeys::CurAreaUnlock, 0), 2);

  // The same kind again on the other open plot: a fresh construction with that plot's time.
  Buy(1, ShopsTypeEnum::HotPotShop);
  EXPECT_TRUE(ScaffoldShown(1));
  EXPECT_FALSE(ScaffoldShown(0));
  game.Run(2.1);
  ASSERT_EQ(countdowns.size(), 1u);
  EXPECT_EQ(countdowns[0].remaining, 75);
  FinishCountdown(countdowns[0]);
  game.Frames(2);
  EXPECT_NE(ShopNode(1, ShopsTypeEnum::HotPotShop), nullptr);
  EXPECT_EQ(ShopNode(0, ShopsTypeEnum::HotPotShop), nullptr);
}

// One construction at a time: a plot freed by a recovery while another plot is being built
// refuses a purchase with a tip (nothing spent, the plot stays empty); a restart in the middle
// resumes the one construction, and once it ends the freed plot can be bought again.
TEST_F(PlotTest, APurchaseWhileAnotherPlotIsBuildingIsRefusedWithATip) {
  ListenLikeTheHud();
  Buy(0, ShopsTypeEnum::HotPotShop);
  game.Run(2.1);
  FinishCountdown(countdowns.at(0));
  countdowns.clear();
  game.Frames(2);
  Buy(1, ShopsTypeEnum::ShoppingShop);
  game.Run(2.1);
  ASSERT_EQ(countdowns.size(), 1u);
  Plot(0)->RecoveryShop();
  game.Frames(1);

  auto buyOnPlot0 = [this] {
    auto* item = engine::Node::Create("Entry")->AddComponent<StoreRecruitItem>();
    MarketMgr::Instance()->floorInfo = Plot(0)->floorInfo;
    MarketMgr::Instance()->floorPos = Plot(0)->floorPos;
    EXPECT_TRUE(item->Init("MilkTeaShop", "images/StoreRecruitShop/MilkTeaShop", 2));
    return item->BuyShops();
  };
  GoldsSystem::instance().SettlementMonetary(100000);
  const int gold = GoldsSystem::instance().GetMonetary();
  EXPECT_FALSE(buyOnPlot0());
  game.Frames(1);
  EXPECT_EQ(GoldsSystem::instance().GetMonetary(), gold);
  EXPECT_FALSE(Prefs().HasKey(Plot(0)->PlotKey()));
  EXPECT_EQ(game.Dump()["plots"][0]["state"], "empty");
  EXPECT_EQ(game.Dump()["tips"], nlohmann::json::array({PuzzleNetworkErrorPanel::MessageFor(PuzzleNetworkErrorPanel::kConstructionRunning)}));
  EXPECT_EQ(countdowns.size(), 1u);

  Prefs().SetInt(PlayerPrefsKeys::SetBulidingTimes, 30);
  Restart();
  ListenLikeTheHud();
  game.Run(3);
  EXPECT_EQ(game.Dump()["plots"][0]["state"], "empty");
  EXPECT_EQ(game.Dump()["plots"][1]["state"], "building");
  ASSERT_EQ(countdowns.size(), 1u);
  EXPECT_EQ(countdowns[0].remaining, 30);
  EXPECT_EQ(countdowns[0].total, 75);
  FinishCountdown(countdowns[0]);
  countdowns.clear();
  game.Frames(2);
  EXPECT_EQ(game.Dump()["plots"][1]["state"], "built");
  EXPECT_TRUE(buyOnPlot0());
  game.Run(2.1);
  ASSERT_EQ(countdowns.size(), 1u);
  EXPECT_EQ(countdowns[0].total, 10);
  EXPECT_EQ(game.Dump()["plots"][0]["state"], "building");
}

// The path-finding grid rescans when a shop is bought and when it appears (its obstacles block their
// cells), and once more on the frame after a recovery, when the shop's obstacles are gone.
TEST_F(PlotTest, TheGridRescansWhenAShopIsBoughtAppearsAndGoes) {
  CreateCurArea* plot = Plot(0);
  const engine::Vec3 at = plot->GetNode()->WorldPosition();
  engine::Node* floor = engine::Node::Create("Floor");
  floor->tag = "Walkable";
  floor->SetLocalPosition(at);
  floor->AddComponent<engine::BoxArea>()->SetSize({40, 11});
  auto* grid = engine::Node::Create("Grid")->AddComponent<engine::NavGrid>();
  grid->center = {at.x, at.y};
  grid->size = {44, 12};
  game.Frames(1);
  const engine::Vec2 obstacle{at.x - 8, at.y};  // the shop's left wall ("Obs", 8 left of its centre)
  ASSERT_TRUE(grid->IsWalkable(obstacle));
  const int scans = grid->ScanCount();

  ListenLikeTheHud();
  auto* item = engine::Node::Create("Entry")->AddComponent<StoreRecruitItem>();
  MarketMgr::Instance()->floorInfo = plot->floorInfo;
  MarketMgr::Instance()->floorPos = plot->floorPos;
  ASSERT_TRUE(item->Init("HotPotShop", "images/StoreRecruitShop/HotPotShop", 2));
  ASSERT_TRUE(item->BuyShops());
  EXPECT_EQ(grid->ScanCount(), scans + 1);
  game.Run(2.1);
  FinishCountdown(countdowns.at(0));
  game.Frames(2);
  ASSERT_NE(ShopNode(0, ShopsTypeEnum::HotPotShop), nullptr);
  EXPECT_GE(grid->ScanCount(), scans + 2);
  EXPECT_FALSE(grid->IsWalkable(obstacle));

  const int beforeRecovery = grid->ScanCount();
  plot->RecoveryShop();
  game.Frames(2);
  EXPECT_EQ(grid->ScanCount(), beforeRecovery + 1);
  EXPECT_TRUE(grid->IsWalkable(obstacle));
}

// Without a grid in the scene, buying, building and recovering a shop go on as before.
TEST_F(PlotTest, WithoutAGridShopsComeAndGoAsBefore) {
  // The building brings its own walking grid: switched off, the scene has none.
  while (engine::NavGrid* grid = engine::NavGrid::Active()) grid->SetEnabled(false);
  ASSERT_EQ(engine::NavGrid::Active(), nullptr);
  ListenLikeTheHud();
  Buy(0, ShopsTypeEnum::HotPotShop);
  game.Run(2.1);
  FinishCountdown(countdowns.at(0));
  game.Frames(2);
  ASSERT_NE(ShopNode(0, ShopsTypeEnum::HotPotShop), nullptr);
  Plot(0)->RecoveryShop();
  game.Frames(2);
  EXPECT_EQ(ShopNode(0, ShopsTypeEnum::HotPotShop), nullptr);
  EXPECT_EQ(game.Dump()["errors"], 0);
}

TEST_F(PlotTest, ATapOpensTheRecruitPanelOnAnEmptyPlotTheShopPanelOnABuiltOneAndNothingElse) {
  std::vector<int> pushed;
  CreateCurArea::pushPanel = [&](int type) { pushed.push_back(type); };
  ListenLikeTheHud();
  auto tap = [&](int id) {
    pushed.clear();
    Plot(id)->OnPointClick();
    Plot(id)->OnPointDown();
    Plot(id)->OnPointUp();
    return pushed;
  };
  MarketMgr* market = MarketMgr::Instance();

  EXPECT_EQ(tap(1), std::vector<int>{}) << "locked";
  EXPECT_EQ(market->curCreateCurArea.Get(), nullptr);

  EXPECT_EQ(tap(0), std::vector<int>{CreateCurArea::StoreRecruitPanel}) << "empty";
  EXPECT_EQ(market->curCreateCurArea.Get(), Plot(0));
  EXPECT_EQ(market->floorInfo, FloorInfoType::Floor1);
  EXPECT_EQ(market->floorPos, FloorPosType::Left);
  EXPECT_EQ(market->curShopName, ShopsTypeEnum::None);

  Buy(0, ShopsTypeEnum::ToyShop);
  EXPECT_EQ(tap(0), std::vector<int>{}) << "building";
  game.Run(2.1);
  FinishCountdown(countdowns.at(0));
  game.Frames(2);
  EXPECT_EQ(tap(0), std::vector<int>{CreateCurArea::CurShopPanel}) << "built";
  EXPECT_EQ(market->curShopName, ShopsTypeEnum::ToyShop);

  // A press that drags the camera more than two units is no tap.
  pushed.clear();
  Plot(0)->OnPointClick();
  Plot(0)->OnPointDown();
  CameraMoveOut::Instance()->CameraOffset.x += 2.5f;
  Plot(0)->OnPointUp();
  EXPECT_TRUE(pushed.empty());
  // A tap that opens a panel brings the camera close and centres it above the plot.
  tap(0);
  game.Run(0.2);
  EXPECT_FLOAT_EQ(CameraMoveOut::Instance()->CurNumZoom, CameraMoveOut::Instance()->MinmumZoom);
  engine::Vec3 p = Plot(0)->GetNode()->WorldPosition();
  EXPECT_FLOAT_EQ(CameraMoveOut::Instance()->CameraOffset.x, p.x);
  EXPECT_FLOAT_EQ(CameraMoveOut::Instance()->CameraOffset.y, p.y - 14);
}

// A script's tap reaches a plot only where a finger could: on screen, with nothing over it.
TEST_F(PlotTest, AScriptTapOnThePlotsPathOpensTheRecruitPanel) {
  std::vector<int> pushed;
  CreateCurArea::pushPanel = [&](int type) { pushed.push_back(type); };
  const std::string plot = game.Dump()["plots"][0]["path"];
  EXPECT_FALSE(game.Tap(plot)) << "the splash is over the tower";
  game.Run(2);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(game.Tap("Canvas/ActionPanel/Picture")) << i;
    game.Frames(1);
  }
  game.Run(0.5);
  ASSERT_TRUE(game.Tap(plot));
  EXPECT_EQ(pushed, std::vector<int>{CreateCurArea::StoreRecruitPanel});
}

// Behind the main menu a finger on the screen reaches the plot through the camera.
TEST_F(PlotTest, AFingerOnThePlotBehindTheMainMenuReachesIt) {
  game.Run(2);  // the splash
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(game.Tap("Canvas/ActionPanel/Picture")) << i;
    game.Frames(1);
  }
  game.Run(0.5);
  ASSERT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
  std::vector<int> pushed;
  CreateCurArea::pushPanel = [&](int type) { pushed.push_back(type); };
  struct Case {
    int plot;
    std::vector<int> opens;
  };
  const Case cases[] = {{1, {}}, {0, {CreateCurArea::StoreRecruitPanel}}};
  for (const auto& c : cases) {
    pushed.clear();
    engine::Vec3 at = engine::Camera::Main()->WorldToScreenPoint(Plot(c.plot)->GetNode()->WorldPosition());
    engine::Input::InjectPointerDown({at.x, at.y});
    game.Frames(1);
    engine::Input::InjectPointerUp({at.x, at.y});
    game.Frames(1);
    EXPECT_EQ(pushed, c.opens) << c.plot;
  }
}

// The recruit panel has its template now: a tap on the open empty plot pushes it over the HUD.
TEST_F(PlotTest, TappingTheEmptyPlotOpensTheRecruitPanel) {
  auto expected = game.Panels();
  expected.push_back("StoreRecruit");
  CreateCurArea* plot = Plot(0);
  plot->OnPointClick();
  plot->OnPointDown();
  plot->OnPointUp();
  EXPECT_EQ(game.Panels(), expected);
}

}  // namespace

namespace {

// The loose-piece plot: lays out the market layout filed under the kind, for its own place only.
TEST_F(PlotTest, ALoosePiecePlotLaysOutItsKindsLayoutOnlyForItsOwnPlace) {
  MarketMgr* market = MarketMgr::Instance();
  ASSERT_FALSE(market->marketDic["HotPotShop"].empty());
  const size_t pieces = market->marketDic["HotPotShop"].size();
  engine::Node* parent = engine::Node::Create("Pieces");
  engine::Node* host = engine::Node::Create("EditorPlot");
  auto* plot = host->AddComponent<EditorCUrArea>();
  plot->itemChild = "Prefabs/MarketItem";
  plot->itemParent = parent->Self();
  plot->floorInfo = FloorInfoType::Floor2;
  plot->floorPos = FloorPosType::Right;
  game.Frames(1);
  MesCallBack::Instance()->SelectShops(FloorInfoType::Floor2, FloorPosType::Left, ShopsTypeEnum::HotPotShop);
  EXPECT_FALSE(plot->loadFinished);
  EXPECT_EQ(parent->ChildCount(), 0);
  MesCallBack::Instance()->SelectShops(FloorInfoType::Floor2, FloorPosType::Right, ShopsTypeEnum::HotPotShop);
  EXPECT_TRUE(plot->loadFinished);
  EXPECT_EQ(static_cast<size_t>(parent->ChildCount()), pieces);
  EXPECT_EQ(plot->marketGO.size(), pieces);
  EXPECT_EQ(plot->curShopName, ShopsTypeEnum::HotPotShop);
  // Laid out once: a second purchase event reaches it no more.
  MesCallBack::Instance()->SelectShops(FloorInfoType::Floor2, FloorPosType::Right, ShopsTypeEnum::HotPotShop);
  EXPECT_EQ(static_cast<size_t>(parent->ChildCount()), pieces);
}

}  // namespace

namespace {

// A shop that appears while the view is wider than the controller allows sets the pinch to rest at the requested zoom.
TEST_F(PlotTest, AShopSpawnedInAnOverWideViewSetsThePinchRest) {
  ListenLikeTheHud();
  auto* pinch = engine::Camera::Main()->GetNode()->GetComponent<engine::PinchZoom>();
  ASSERT_NE(pinch, nullptr);
  const float rest = pinch->idealZoomAmount;
  Buy(0, ShopsTypeEnum::HotPotShop);
  game.Run(2.1);
  engine::Camera::Main()->orthographicSize = CameraMoveOut::Instance()->MaximumZoom + 20;
  FinishCountdown(countdowns.at(0));
  game.Frames(1);
  EXPECT_FLOAT_EQ(pinch->idealZoomAmount, CameraMoveOut::Instance()->CurNumZoom);
  EXPECT_FLOAT_EQ(pinch->minimumZoomAmount, CameraMoveOut::Instance()->CurNumZoom);
  EXPECT_NE(pinch->idealZoomAmount, rest);
}

}  // namespace
