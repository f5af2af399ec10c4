// The built shop's panel: it fills the shop view on opening, upgrades through it, takes the camera
// while open and gives it back, from each close button, when it is destroyed.
#include <cstdlib>
#include <filesystem>

#include "HudFixture.h"
#include "app/AppWindow.h"
#include "content/MarketMgr.h"
#include "content/ShopsMgr.h"
#include "mall/CameraMove.h"
#include "mall/CameraMoveOut.h"
#include "mall/FurnitureViewMgr.h"
#include "mall/GoldsSystem.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Image.h"
#include "shell/UIManager.h"
#include "ui/recruit/CurShopPanel.h"

namespace {

// Each test pushes the panel itself and runs frames before looking anything up in it.
class CurShopPanelTest : public HudFixture {
 protected:
  void SetUp() override {
    Boot();
    // A hot-pot shop stands on the first plot and is the selection.
    engine::PrefStore::Shared().SetInt("Floor1_Left", static_cast<int>(ShopsTypeEnum::HotPotShop));
    auto* market = MarketMgr::Instance();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without this
    // selection.
    ASSERT_NE(market, nullptr);
    // Floor, position and shop must agree with the "Floor1_Left" preference above, so that the
    // selection is the shop standing there.
    market->floorInfo = FloorInfoType::Floor1;
    market->floorPos = FloorPosType::Left;
    market->curShopName = ShopsTypeEnum::HotPotShop;
  }
  static constexpr const char* kView = "Canvas/CurShopPanel/FurnitureBG/FurnView";
};

TEST_F(CurShopPanelTest, OpeningFillsTheShopViewAndItsUpgradeButtonUpgrades) {
  UIManager::Instance().PushPanel(UIPanelType::CurShop);
  game.Frames(2);
  const auto& models = ShopsMgr::Instance()->furnitureModelListDic.at("HotPotShop");
  engine::Node* grid = game.Find(std::string(kView) + "/Grid");
  ASSERT_NE(grid, nullptr);
  // One grid entry per furniture model; asserting the count first keeps the icon loop from passing
  // on a grid that lacks entries.
  ASSERT_EQ(grid->Children().size(), models.size());
  for (const auto& entry : grid->Children())
    EXPECT_FALSE(entry->Find("Icon")->GetComponent<engine::Image>()->sprite.empty()) << entry->name;
  // The view's node needs no null check of its own, because the grid found beneath it has already
  // been asserted.
  auto* view = game.Find(kView)->GetComponent<FurnitureViewMgr>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->shopType, ShopsTypeEnum::HotPotShop);

  engine::PrefStore::Shared().SetInt("allMonetary", 1000000);
  GoldsSystem::instance().GetMonetary();
  // Taken before the tap, so the check holds for whatever level the furniture starts at: the tap
  // must add exactly one.
  const int before = view->SelectedLevel();
  ASSERT_TRUE(game.Tap(std::string(kView) + "/Card/CuritemUp"));
  game.Frames(2);
  EXPECT_EQ(view->SelectedLevel(), before + 1);
}

TEST_F(CurShopPanelTest, EachCloseButtonGivesTheCameraBackAndDestroysThePanel) {
  // The three rounds share one game, so each must end with only MainMenu left or the next round's
  // panel list would differ.
  for (const char* close : {"FurnitureBG/closeCurShopBtn", "Dim", "FurnitureBG/closeCurShopBtn2"}) {
    SCOPED_TRACE(close);
    UIManager::Instance().PushPanel(UIPanelType::CurShop);
    game.Frames(2);
    EXPECT_EQ(game.Panels(), (std::vector<std::string>{"MainMenu", "CurShop"}));
    EXPECT_FALSE(CameraMove::UserPanning());
    EXPECT_FALSE(CameraMove::IsMove());
    if (std::string(close) == "Dim") {
      // The dim shows above the window (whose body covers its centre): a finger taps it there.
      engine::Input::InjectPointerDown({270, 40});
      engine::Input::InjectPointerUp({270, 40});
    } else {
      ASSERT_TRUE(game.Tap(std::string("Canvas/CurShopPanel/") + close));
    }
    game.Run(1.0);
    EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(game.Find("Canvas/CurShopPanel"), nullptr);
    EXPECT_TRUE(CameraMove::UserPanning());
    EXPECT_TRUE(CameraMove::IsMove());
    EXPECT_EQ(CameraMoveOut::Instance()->CurNumZoom, CurShopPanel::kClosedZoom);
  }
  // The test clears no events between rounds, so the totals are three rounds of one each; a single
  // missing or doubled event breaks them.
  EXPECT_EQ(EventCount("ShowCurShopPanel"), 3);
  EXPECT_EQ(EventCount("HideCurShopPanel"), 3);
}

TEST_F(CurShopPanelTest, TwoCloseTapsWhileTheWindowShrinksCloseItOnce) {
  UIManager::Instance().PushPanel(UIPanelType::CurShop);
  game.Frames(2);
  ASSERT_TRUE(game.Tap("Canvas/CurShopPanel/FurnitureBG/closeCurShopBtn"));
  // This tap must still land while the window shrinks; otherwise the single hide event would not
  // show that a repeated close is ignored.
  ASSERT_TRUE(game.Tap("Canvas/CurShopPanel/FurnitureBG/closeCurShopBtn2"));
  game.Run(1.0);
  EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(EventCount("HideCurShopPanel"), 1);
}

// The panel draws over the tower; MALLTOWER_SHOTS=DIR also keeps the picture there.
TEST_F(CurShopPanelTest, TheOpenPanelDraws) {
  UIManager::Instance().PushPanel(UIPanelType::CurShop);
  game.Run(0.5);
  const char* keep = std::getenv("MALLTOWER_SHOTS");
  // A variable that is set but empty counts as given, and the picture then goes to the working
  // directory.
  std::filesystem::path out =
      keep ? std::filesystem::path(keep) / "screenshot-shop-panel.png" : game.DataDir() / "screenshot-shop-panel.png";
  ASSERT_TRUE(AppWindow::SaveHeadlessScreenshot(out.string(), 540, 960));
  // A rough check that a picture was written: it looks at the file's size, not its pixels.
  EXPECT_GT(std::filesystem::file_size(out), 1000u);
}

}  // namespace
