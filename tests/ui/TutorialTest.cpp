// The first-visit tutorial in a running game: after the intro the overlay
// points at plot 0 with its line, over the HUD; a finger on the hole opens the
// plot, anywhere else is swallowed; then it points at the first buy button,
// and a finger there buys the shop and the overlay goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mall/CreateCurArea.h"
#include "mall/CreateHomeScene.h"
#include "people/GuidanceManager.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"
#include "ui/recruit/StoreRecruitMgr.h"

namespace {

constexpr const char* kOverlay = "Canvas/GuidanceMgr";
constexpr const char* kBuy = "Canvas/StoreRecruitPanel/StoreRecruitBG/ScrollView/Content/HotPotShop/BuyButton";

class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Start()) << game.BootError();
    game.Run(2);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(game.Tap("Canvas/ActionPanel/Picture"));
    game.Run(2);
  }
  GuidanceController* Controller() const {
    engine::Node* n = game.Find(kOverlay);
    return n ? n->GetComponent<GuidanceController>() : nullptr;
  }
  std::string Line() const {
    engine::Node* n = game.Find(std::string(kOverlay) + "/Dialogue/GuidanceText");
    return n ? n->GetComponent<engine::Text>()->text : "<none>";
  }
  // Screen pixels of the hole's centre.
  engine::Vec2 HoleCentre() const {
    engine::Node* hole = game.Find(std::string(kOverlay) + "/Aperture");
    engine::Rect r = hole->GetComponent<engine::RectTransform>()->CanvasRect();
    return engine::Canvas::Main()->CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
  }
  void Finger(engine::Vec2 px) {
    engine::Input::InjectPointerDown(px);
    engine::Input::InjectPointerUp(px);
    game.Frames(2);
  }
  GameHarness game;
};

TEST_F(TutorialTest, AFreshGamePointsAtPlotZeroAndLetsOnlyItsTapThrough) {
  engine::Node* overlay = game.Find(kOverlay);
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(overlay->ActiveSelf());
  EXPECT_EQ(GuidanceManager::Instance(), overlay->GetComponent<GuidanceManager>());
  EXPECT_EQ(Line(), CreateHomeScene::kGuidanceText);
  EXPECT_TRUE(game.Find(std::string(kOverlay) + "/Dialogue")->ActiveSelf());
  // The overlay stands over the HUD.
  engine::Node* canvas = overlay->Parent();
  EXPECT_EQ(overlay->SiblingIndex(), static_cast<int>(canvas->Children().size()) - 1);
  EXPECT_FLOAT_EQ(Controller()->scaleParam, GuidanceController::kEndScale);

  // The hole lies where the camera shows plot 0's guidance point.
  CreateHomeScene* home = CreateHomeScene::Instance();
  ASSERT_NE(home, nullptr);
  CreateCurArea* plot0 = home->curArea.front().Get();
  engine::Vec3 world = home->GetNode()->TransformPoint(plot0->GetThisV3());
  engine::Vec3 px = engine::Camera::Main()->WorldToScreenPoint(world);
  EXPECT_NEAR(HoleCentre().x, px.x, 1.0);
  EXPECT_NEAR(HoleCentre().y, px.y, 1.0);
  // That point is the middle of the plot itself, not the floor under it.
  engine::Vec3 centre = engine::Camera::Main()->WorldToScreenPoint(plot0->GetNode()->WorldPosition());
  EXPECT_NEAR(HoleCentre().x, centre.x, 1.0);
  EXPECT_NEAR(HoleCentre().y, centre.y, 1.0);

  // A finger beside the hole is swallowed: no panel opens.
  Finger({HoleCentre().x, HoleCentre().y - 300});
  game.Run(0.5);
  EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
  // A finger on the middle of the plot is inside the hole and reaches it.
  engine::Vec3 middle = engine::Camera::Main()->WorldToScreenPoint(plot0->GetNode()->WorldPosition());
  Finger({middle.x, middle.y});
  game.Run(1.5);
  ASSERT_EQ(game.Panels(), (std::vector<std::string>{"MainMenu", "StoreRecruit"}));

  // The second step points at the first entry's buy button, over the recruit panel.
  EXPECT_EQ(Line(), StoreRecruitMgr::kGuidanceText);
  engine::Node* buy = game.Find(kBuy);
  ASSERT_NE(buy, nullptr);
  engine::Rect b = buy->GetComponent<engine::RectTransform>()->CanvasRect();
  engine::Vec2 buyPx = engine::Canvas::Main()->CanvasToScreen({b.x + b.w / 2, b.y + b.h / 2});
  EXPECT_NEAR(HoleCentre().x, buyPx.x, 1.0);
  EXPECT_NEAR(HoleCentre().y, buyPx.y, 1.0);
  EXPECT_EQ(overlay->SiblingIndex(), static_cast<int>(canvas->Children().size()) - 1);
  const int gold = game.Dump()["gold"].get<int>();
  Finger(buyPx);
  game.Run(1);
  EXPECT_LT(game.Dump()["gold"].get<int>(), gold);
  EXPECT_FALSE(overlay->ActiveSelf());
  EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
}

}  // namespace

// Escape closes the recruit panel without its close button: the overlay pointing into it goes as well.
TEST_F(TutorialTest, EscapeDuringTheRecruitStepTakesTheOverlayAway) {
  ASSERT_TRUE(game.Tap(game.Dump()["plots"][0]["path"]));
  game.Run(1.5);
  ASSERT_EQ(Line(), StoreRecruitMgr::kGuidanceText);
  engine::Node* overlay = game.Find(kOverlay);
  ASSERT_TRUE(overlay->ActiveSelf());
  engine::Input::InjectKey("escape");
  game.Run(0.5);
  EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
  EXPECT_FALSE(overlay->ActiveSelf());
  // The HUD takes touches again.
  ASSERT_TRUE(game.Tap("Canvas/MainMenuPanel/IconPanel/RightViewPanel/RightViewBG/SatisfactionButton"));
  game.Run(0.5);
  EXPECT_EQ(game.Panels(), (std::vector<std::string>{"MainMenu", "Satisfaction"}));
}

// The intro seen but the first step never finished (the game quit between the two): the next start-up
// runs the step in full, pointing at plot 0 with its line, so the overlay never stands empty.
TEST(TutorialRestartTest, AnUnfinishedFirstStepPointsAtPlotZeroOnTheNextStart) {
  GameHarness game;
  ASSERT_TRUE(game.Start()) << game.BootError();
  engine::PrefStore::Shared().SetInt("completedAction", 1);
  ASSERT_TRUE(game.Restart());
  ASSERT_TRUE(game.RunUntil([&] { return game.Panels() == std::vector<std::string>{"MainMenu"}; }, 5));
  game.Run(2);
  engine::Node* overlay = game.Find(kOverlay);
  ASSERT_TRUE(overlay->ActiveSelf());
  engine::Node* line = game.Find(std::string(kOverlay) + "/Dialogue/GuidanceText");
  EXPECT_EQ(line->GetComponent<engine::Text>()->text, CreateHomeScene::kGuidanceText);
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("tutorEnterGame", 0), 1);
  CreateCurArea* plot0 = CreateHomeScene::Instance()->curArea.front().Get();
  engine::Vec3 middle = engine::Camera::Main()->WorldToScreenPoint(plot0->GetNode()->WorldPosition());
  engine::Input::InjectPointerDown({middle.x, middle.y});
  engine::Input::InjectPointerUp({middle.x, middle.y});
  game.Run(1.5);
  EXPECT_EQ(game.Panels(), (std::vector<std::string>{"MainMenu", "StoreRecruit"}));
}
