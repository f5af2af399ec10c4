// The scene root's money popup.
#include "shell/GameRoot.h"

#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace {

// Looks at the canvas's direct children and keeps their order, so the older popup comes first as
// long as new ones are appended. The pointers are raw and go stale once a popup is destroyed,
// which is why the test collects them again after each run.
std::vector<engine::Node*> Popups(engine::Node* canvas) {
  std::vector<engine::Node*> out;
  for (auto& ch : canvas->Children())
    if (ch->name == "AddMoney") out.push_back(ch.get());
  return out;
}

TEST(GameRootTest, DiamondFrameShowsSignedAmountsThatLiveOneSecond) {
  GameHarness game;
  ASSERT_TRUE(game.Start()) << game.BootError();
  game.Frames(1);
  ASSERT_NE(GameRoot::Instance(), nullptr);
  engine::Node* canvas = game.Find("Canvas");
  GameRoot::Instance()->DiamondFrame(-100);
  game.Run(0.5);
  GameRoot::Instance()->DiamondFrame(250);
  auto popups = Popups(canvas);
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0]->Child(0)->GetComponent<engine::Text>()->text, "-100");
  EXPECT_EQ(popups[1]->Child(0)->GetComponent<engine::Text>()->text, "250");
  // The first popup is now 0.5 + 0.6 = 1.1 s old and the second 0.6 s. After the next 0.5 s the
  // second has reached 1.1 s as well.
  game.Run(0.6);
  EXPECT_EQ(Popups(canvas).size(), 1u);  // the first one has gone after its second
  game.Run(0.5);
  EXPECT_TRUE(Popups(canvas).empty());
}

TEST(GameRootTest, RootSurvivesSceneClearsAndSizesTheCamera) {
  GameHarness game;
  ASSERT_TRUE(game.Start());
  engine::Node* root = GameRoot::Instance()->GetNode();
  EXPECT_TRUE(root->KeptAcrossLoads());
  auto* cam = game.Find("MainCamera")->GetComponent<engine::Camera>();
  ASSERT_NE(cam, nullptr);
  // 960 pixels high: the scene root set 960 × 0.5 / 100.
  EXPECT_FLOAT_EQ(cam->orthographicSize, 4.8f);
}

}  // namespace
