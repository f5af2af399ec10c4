// The screen helpers and the floating tip.
#include "mall/BaseTools.h"

#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"

namespace {

// Sets up a camera node carrying BaseTools and a hidden tip box under the canvas, with its label
// in a child named "TipText", the name GeneralTips looks for.
class BaseToolsTest : public engine::test::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    // The tween manager is shared between tests, so tweens left from an earlier one are dropped
    // first.
    engine::TweenManager::Get().KillAll();
    engine::Device::SetScreenSize(720, 1280);
    engine::Node* camNode = engine::Node::Create("MainCamera");
    camNode->AddComponent<engine::Camera>();
    tools = camNode->AddComponent<BaseTools>();
    tip = Box(canvasNode, "Tips", {0, 0, 200, 50}, false);
    auto* rt = tip->GetComponent<engine::RectTransform>();
    // With anchors and pivot at the centre, anchoredPosition counts from the middle of the canvas,
    // so a tip placed at the screen centre has y 0.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    text = Box(tip, "TipText", {0, 0, 200, 50}, false)->AddComponent<engine::Text>();
    tip->SetActive(false);
    tools->tipsObject = tip->Self();
  }
  void TearDown() override {
    // Done before the scene goes, so no tween is left holding the tip.
    engine::TweenManager::Get().KillAll();
    UiTestScene::TearDown();
  }
  engine::RectTransform* Rect() const { return tip->GetComponent<engine::RectTransform>(); }
  BaseTools* tools = nullptr;
  engine::Node* tip = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(BaseToolsTest, AdaptationScaleShrinksOnlyScreensTallerThan16To9) {
  struct Case {
    int w, h;
    float scale;
  };
  // 16:9 allows a height of 1.7777778 * 720 = 1280 for a width of 720; at 1560 the scale is 1280 /
  // 1560, about 0.82. The squarer 768 by 1024 stays at 1.
  const Case cases[] = {{720, 1280, 1}, {1080, 1920, 1}, {720, 1560, 1.7777778f * 720 / 1560}, {768, 1024, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    engine::Device::SetScreenSize(c.w, c.h);
    EXPECT_NEAR(BaseTools::GetAdaptationScale(), c.scale, 1e-5);
  }
}

TEST_F(BaseToolsTest, FurnitureSizeKeepsTheSpritesAspect) {
  struct Case {
    engine::Vec2 sprite, target, want;
  };
  // The kept side sets the other by the sprite's ratio: 80 wide gives 80 * 100 / 200 = 40 high.
  // Since a square sprite keeps the height, its width can grow past the target, here from 60 to
  // 80.
  const Case cases[] = {
      {{200, 100}, {80, 80}, {80, 40}},  // wide: keeps the width
      {{100, 200}, {80, 80}, {40, 80}},  // tall: keeps the height
      {{100, 100}, {60, 80}, {80, 80}},  // square: keeps the height
      {{0, 100}, {60, 80}, {60, 80}},    // no sprite size: left alone
  };
  for (const Case& c : cases) {
    Rect()->sizeDelta = c.target;
    BaseTools::SetFurnitureSize(c.sprite, Rect());
    EXPECT_EQ(Rect()->sizeDelta, c.want);
  }
  BaseTools::SetFurnitureSize({1, 1}, nullptr);  // nothing to fit: nothing happens
}

TEST_F(BaseToolsTest, TheCameraShowsOnlyForTypeZero) {
  tools->SetCameraShowByType(1);
  EXPECT_FALSE(tools->GetNode()->ActiveSelf());
  // The call above switched off the node that carries tools itself, so this one must work from an
  // inactive node.
  tools->SetCameraShowByType(0);
  EXPECT_TRUE(tools->GetNode()->ActiveSelf());
}

TEST_F(BaseToolsTest, ATipFloatsUpFadesAndHides) {
  engine::Input::InjectPointerDown({360, 640});  // the screen centre
  Frame();
  tools->GeneralTips("hello");
  EXPECT_TRUE(tip->ActiveSelf());
  EXPECT_EQ(text->text, "hello");
  EXPECT_FLOAT_EQ(Rect()->anchoredPosition.y, 0);
  for (int i = 0; i < 75; ++i) Frame();  // 1.25 s
  EXPECT_GT(Rect()->anchoredPosition.y, 0);
  EXPECT_LT(text->color.a, 1);
  EXPECT_TRUE(tip->ActiveSelf());
  // A second tip while the first floats starts over from the pointer.
  tools->GeneralTips("again");
  // Position and alpha restart at once, with nothing left of the first tip's progress.
  EXPECT_FLOAT_EQ(Rect()->anchoredPosition.y, 0);
  EXPECT_FLOAT_EQ(text->color.a, 1);
  for (int i = 0; i < 160; ++i) Frame();
  EXPECT_FALSE(tip->ActiveSelf());
  // The full rise, measured from the second tip's start at 0.
  EXPECT_FLOAT_EQ(Rect()->anchoredPosition.y, 235);
  EXPECT_EQ(text->color, engine::Color::White());  // ready for the next tip
}

TEST_F(BaseToolsTest, ATipWithoutItsNodesLogsAndDoesNothing) {
  tools->tipsObject = {};
  tools->GeneralTips("x");
  // The label's own node stands in as the tip: the handle is valid, but the search below it finds
  // nothing.
  tools->tipsObject = text->GetNode()->Self();  // no "TipText" below it
  tools->GeneralTips("x");
  EXPECT_EQ(text->text, "");
}

}  // namespace
