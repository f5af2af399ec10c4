// A full-screen layer that takes every touch except those inside a pass area,
// which reach what lies under the layer.
#include "platform/ui/RaycastPassArea.h"

#include <gtest/gtest.h>

#include "platform/input/UiRaycaster.h"
#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

class RaycastPassAreaTest : public test::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    under = Box(canvasNode, "Under", {0, 0, 1440, 2560})->AddComponent<test::Recorder>();
    Node* layer = Box(canvasNode, "Layer", {0, 0, 1440, 2560});
    over = layer->AddComponent<test::Recorder>();
    area = Box(layer, "Area", {600, 1200, 200, 100}, false);
    filter = layer->AddComponent<RaycastPassArea>();
    filter->passArea = area->Self();
  }
  test::Recorder* under = nullptr;
  test::Recorder* over = nullptr;
  Node* area = nullptr;
  RaycastPassArea* filter = nullptr;
};

TEST_F(RaycastPassAreaTest, TouchesInsideTheAreaReachWhatLiesUnder) {
  struct Case {
    Vec2 at;
    int underClicks, overClicks;
  };
  for (Case c :
       {Case{{700, 1250}, 1, 0}, {{601, 1201}, 1, 0}, {{599, 1250}, 0, 1}, {{700, 1310}, 0, 1}, {{100, 100}, 0, 1}}) {
    under->heard.clear();
    over->heard.clear();
    Click(c.at);
    EXPECT_EQ(under->Clicks(), c.underClicks) << c.at.x << "," << c.at.y;
    EXPECT_EQ(over->Clicks(), c.overClicks) << c.at.x << "," << c.at.y;
  }
}

TEST_F(RaycastPassAreaTest, TheAreaFollowsItsNodeAndAnInactiveOrMissingAreaLetsNothingThrough) {
  // Scaled by 2 about its lower-left corner, the area reaches 1000 x 1400.
  area->SetLocalScale({2, 2, 1});
  EXPECT_EQ(UiRaycaster::Raycast(Px({950, 1350})).node, under->GetNode());
  area->SetActive(false);
  EXPECT_EQ(UiRaycaster::Raycast(Px({700, 1250})).node, over->GetNode());
  area->SetActive(true);
  DestroyImmediate(area);
  EXPECT_EQ(UiRaycaster::Raycast(Px({700, 1250})).node, over->GetNode());
}

TEST_F(RaycastPassAreaTest, NothingUnderTheAreaMeansNoUiHit) {
  DestroyImmediate(under->GetNode());
  // The touch goes on to the world (no UI hit at all).
  EXPECT_EQ(UiRaycaster::Raycast(Px({700, 1250})).node, nullptr);
  EXPECT_EQ(UiRaycaster::Raycast(Px({100, 100})).node, over->GetNode());
}

}  // namespace
}  // namespace engine
