// A press on the world that travels past the click slop is a drag of the view, not a tap.
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/BoxArea.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

// Hears the release and keeps whether it could still be a click.
class UpRecorder : public test::Recorder {
 public:
  std::vector<bool> upEligible;
  void OnPointerUp(PointerEventData& e) override {
    Recorder::OnPointerUp(e);
    upEligible.push_back(e.eligibleForClick);
  }
};

// 720 x 1280 screen, camera size 5 (128 pixels per unit); a 4 x 4 world box at the centre, a UI box top left.
class WorldClickSlopTest : public test::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    Node* cam = Node::Create("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;
    Node* plot = Node::Create("plot");
    plot->AddComponent<BoxArea>()->SetSize({4, 4});
    world = plot->AddComponent<UpRecorder>();
    ui = Box(canvasNode, "button", {0, 2000, 400, 400})->AddComponent<UpRecorder>();  // screen x 0..200, y 160..360
  }
  void TearDown() override {
    EventSystem::SetWorldClickSlop(0);
    UiTestScene::TearDown();
  }
  // Presses at `at`, moves through `path` one frame each, releases at the last point.
  void Play(Vec2 at, const std::vector<Vec2>& path) {
    Input::InjectPointerDown(at);
    Frame();
    for (Vec2 p : path) {
      Input::InjectPointerMove(at + p);
      Frame();
    }
    Input::InjectPointerUp(at + (path.empty() ? Vec2{} : path.back()));
    Frame();
  }
  UpRecorder* world = nullptr;
  UpRecorder* ui = nullptr;
};

TEST_F(WorldClickSlopTest, ADragPastTheSlopIsNoTap) {
  struct Case {
    const char* name;
    float slop;
    bool onUi;
    std::vector<Vec2> path;
    int clicks;
  };
  const Case cases[] = {
      {"still", 40, false, {}, 1},
      {"within the slop", 40, false, {{20, 0}, {30, 10}}, 1},
      {"past the slop", 40, false, {{30, 0}, {60, 0}}, 0},
      {"past the slop and back to the press point", 40, false, {{60, 0}, {0, 0}}, 0},
      {"no slop set: any distance taps", 0, false, {{60, 0}, {100, 0}}, 1},
      {"a UI press is not the world's", 40, true, {{50, 0}, {60, 0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    EventSystem::SetWorldClickSlop(c.slop);
    UpRecorder* r = c.onUi ? ui : world;
    Play(c.onUi ? Vec2{60, 200} : Vec2{360, 640}, c.path);
    EXPECT_EQ(r->Clicks(), c.clicks);
    ASSERT_EQ(r->upEligible.size(), 1u);
    EXPECT_EQ(r->upEligible[0], c.clicks == 1);  // the release tells the handler too
    TearDown();
  }
}

TEST_F(WorldClickSlopTest, TheSlopOutlivesAnEventSystemReset) {
  EventSystem::SetWorldClickSlop(40);
  EventSystem::Reset();
  EXPECT_FLOAT_EQ(EventSystem::WorldClickSlop(), 40);
  EventSystem::SetWorldClickSlop(-5);
  EXPECT_FLOAT_EQ(EventSystem::WorldClickSlop(), 0);
}

}  // namespace
}  // namespace engine
