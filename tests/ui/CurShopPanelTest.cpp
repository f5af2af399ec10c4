// The built shop's panel: it fills the shop view on opening, takes the camera
// while open and gives it back, from each close button, when it is destroyed.
#include "HudFixture.h"
#include "mall/CameraMove.h"
#include "shell/UIManager.h"
#include "ui/recruit/CurShopPanel.h"

namespace {

class CurShopPanelTest : public HudFixture {
 protected:
  void SetUp() override { Boot(); }
  void TearDown() override { CurShopPanel::CurShopModel = nullptr; }
};

TEST_F(CurShopPanelTest, EachCloseButtonGivesTheCameraBackAndDestroysThePanel) {
  int filled = 0;
  engine::Node* filledView = nullptr;
  CurShopPanel::CurShopModel = [&](engine::Node* view) {
    ++filled;
    filledView = view;
  };
  for (const char* close : {"FurnitureBG/closeCurShopBtn", "Dim", "FurnitureBG/closeCurShopBtn2"}) {
    SCOPED_TRACE(close);
    UIManager::Instance().PushPanel(UIPanelType::CurShop);
    game.Frames(2);
    EXPECT_EQ(game.Panels(), (std::vector<std::string>{"MainMenu", "CurShop"}));
    EXPECT_EQ(filledView, game.Find("Canvas/CurShopPanel/FurnitureBG/FurnView"));
    EXPECT_FALSE(CameraMove::UserPanning());
    EXPECT_FALSE(CameraMove::IsMove());
    ASSERT_TRUE(game.Tap(std::string("Canvas/CurShopPanel/") + close));
    game.Run(1.0);
    EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(game.Find("Canvas/CurShopPanel"), nullptr);
    EXPECT_TRUE(CameraMove::UserPanning());
    EXPECT_TRUE(CameraMove::IsMove());
  }
  EXPECT_EQ(filled, 3);
  EXPECT_EQ(EventCount("ShowCurShopPanel"), 3);
  EXPECT_EQ(EventCount("HideCurShopPanel"), 3);
}

TEST_F(CurShopPanelTest, TwoCloseTapsWhileTheWindowShrinksCloseItOnce) {
  UIManager::Instance().PushPanel(UIPanelType::CurShop);
  game.Frames(2);
  ASSERT_TRUE(game.Tap("Canvas/CurShopPanel/FurnitureBG/closeCurShopBtn"));
  ASSERT_TRUE(game.Tap("Canvas/CurShopPanel/FurnitureBG/closeCurShopBtn2"));
  game.Run(1.0);
  EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(EventCount("HideCurShopPanel"), 1);
}

}  // namespace
