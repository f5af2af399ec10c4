// World picking through the real input path: a tap the UI does not take goes
// through the main camera to the topmost world area whose node (or an
// ancestor) has pointer handlers.
#include "platform/input/WorldRaycaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxArea.h"
#include "platform/physics/PolygonArea.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

using test::Recorder;

// 720 x 1280 screen, camera size 5: 128 pixels per unit, world (0, 0) at the screen centre.
class WorldRaycasterTest : public test::UiTestScene {
 public:
  void SetUp() override {
    UiTestScene::SetUp();
    cameraNode = Node::Create("Main Camera");
    cameraNode->SetLocalPosition({0, 0, -10});
    cameraNode->AddComponent<Camera>()->orthographicSize = 5;
  }
  // A world node with a 2 x 2 box area, a sprite of the given sorting order and a recorder.
  Node* Thing(const char* name, Vec3 at, int order = 0, bool recorder = true) {
    Node* n = Node::Create(name);
    n->SetLocalPosition(at);
    n->AddComponent<BoxArea>()->SetSize({2, 2});
    auto* s = n->AddComponent<SpriteRenderer>();
    s->size = {2, 2};
    s->sortingOrder = order;
    if (recorder) n->AddComponent<Recorder>();
    return n;
  }
  static int Clicks(Node* n) { return n->GetComponent<Recorder>()->Clicks(); }
  // Down and up at a world point in one frame, through Input and the event system.
  void TapWorld(Vec2 w) {
    Vec3 px = Camera::Main()->WorldToScreenPoint({w.x, w.y, 0});
    Input::InjectPointerDown({px.x, px.y});
    Input::InjectPointerUp({px.x, px.y});
    Frame();
  }
  Node* cameraNode = nullptr;
};

TEST_F(WorldRaycasterTest, WhoTakesTheTap) {
  struct Case {
    const char* name;
    // Builds the scene; returns the node that must hear the click (nullptr: nobody).
    std::function<Node*(WorldRaycasterTest&)> build;
    Vec2 tap;
  };
  std::vector<Case> cases = {
      {"a sprite's box",
       [](WorldRaycasterTest& t) {
         return t.Thing("a", {1, 1, 0});
       },
       {1.5f, 0.5f}},
      {"outside every area",
       [](WorldRaycasterTest& t) {
         t.Thing("a", {1, 1, 0});
         return static_cast<Node*>(nullptr);
       },
       {3, 3}},
      {"higher sorting order wins over hierarchy",
       [](WorldRaycasterTest& t) {
         Node* top = t.Thing("top", {0, 0, 0}, 5);
         t.Thing("later", {0, 0, 0}, 1);
         return top;
       },
       {0, 0}},
      {"same order: later in the hierarchy wins",
       [](WorldRaycasterTest& t) {
         t.Thing("first", {0, 0, 0});
         return t.Thing("second", {0.5f, 0, 0});
       },
       {0.2f, 0}},
      {"an area without a handler lets the tap through",
       [](WorldRaycasterTest& t) {
         Node* below = t.Thing("below", {0, 0, 0}, 0);
         t.Thing("glass", {0, 0, 0}, 9, false);
         return below;
       },
       {0, 0}},
      {"the handler on a parent hears a child's area",
       [](WorldRaycasterTest& t) {
         Node* shop = Node::Create("shop");
         shop->AddComponent<Recorder>();
         Node* door = t.Thing("door", {2, 0, 0}, 0, false);
         door->SetParent(shop);
         return shop;
       },
       {2, 0}},
      {"a polygon inside",
       [](WorldRaycasterTest&) {
         Node* n = Node::Create("tri");
         n->AddComponent<PolygonArea>()->SetPoints({{0, 0}, {3, 0}, {0, 3}});
         n->AddComponent<Recorder>();
         return n;
       },
       {1, 1}},
      {"a polygon's empty corner",
       [](WorldRaycasterTest&) {
         Node* n = Node::Create("tri");
         n->AddComponent<PolygonArea>()->SetPoints({{0, 0}, {3, 0}, {0, 3}});
         n->AddComponent<Recorder>();
         return static_cast<Node*>(nullptr);
       },
       {2.5f, 2.5f}},
      {"a turned area",
       [](WorldRaycasterTest& t) {
         Node* n = t.Thing("bar", {0, 0, 0});
         n->GetComponent<BoxArea>()->SetSize({4, 0.5f});
         n->SetLocalRotation(n->LocalRotation().WithZ(90));
         return n;
       },
       {0, 1.8f}},
      {"an inactive node",
       [](WorldRaycasterTest& t) {
         t.Thing("a", {0, 0, 0})->SetActive(false);
         return static_cast<Node*>(nullptr);
       },
       {0, 0}},
      {"a disabled area",
       [](WorldRaycasterTest& t) {
         t.Thing("a", {0, 0, 0})->GetComponent<BoxArea>()->SetEnabled(false);
         return static_cast<Node*>(nullptr);
       },
       {0, 0}},
      {"through a moved camera",
       [](WorldRaycasterTest& t) {
         t.cameraNode->SetLocalPosition({6, 2, -10});
         return t.Thing("far", {6, 2, 0});
       },
       {6.5f, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* expected = c.build(*this);
    TapWorld(c.tap);
    std::vector<Recorder*> all;
    for (auto& r : World::Get().Roots()) r->GetComponentsInChildren<Recorder>(all);
    for (Recorder* r : all) {
      SCOPED_TRACE(r->GetNode()->name);
      EXPECT_EQ(r->Clicks(), r->GetNode() == expected ? 1 : 0);
      if (r->GetNode() == expected) {
        EXPECT_EQ(r->heard, (std::vector<std::string>{"down", "up", "click"}));
      }
    }
    // Clear the world things for the next case; the canvas and camera stay.
    for (auto& r : std::vector<std::shared_ptr<Node>>(World::Get().Roots()))
      if (r.get() != canvasNode && r.get() != cameraNode) DestroyImmediate(r.get());
    cameraNode->SetLocalPosition({0, 0, -10});
  }
}

TEST_F(WorldRaycasterTest, TheUiOverAWorldSpriteTakesTheTapFirst) {
  Node* world = Thing("shop", {0, 0, 0});
  // A UI box over the screen's centre (canvas 1440 x 2560 at half a pixel per unit).
  Node* panel = Box(canvasNode, "panel", {600, 1160, 240, 240});
  auto* ui = panel->AddComponent<Recorder>();
  TapWorld({0, 0});
  EXPECT_EQ(ui->Clicks(), 1);
  EXPECT_EQ(Clicks(world), 0);
  panel->SetActive(false);
  TapWorld({0, 0});
  EXPECT_EQ(Clicks(world), 1);
}

// Remembers where the press was.
class PressPlace : public Component, public IPointerDownHandler {
 public:
  Vec2 at{-1, -1};
  void OnPointerDown(PointerEventData& e) override { at = e.position; }
};

TEST_F(WorldRaycasterTest, AScriptTapOnAWorldNodePressesWhereTheCameraShowsIt) {
  cameraNode->SetLocalPosition({1, 0, -10});
  Node* n = Thing("plot", {2, 1, 0});
  auto* place = n->AddComponent<PressPlace>();
  EXPECT_TRUE(EventSystem::Tap(n));
  EXPECT_EQ(Clicks(n), 1);
  EXPECT_EQ(place->at, (Vec2{360 + 128, 640 - 128}));
}

TEST_F(WorldRaycasterTest, NoCameraNoPick) {
  Thing("a", {0, 0, 0});
  EXPECT_NE(WorldRaycaster::Raycast({360, 640}), nullptr);
  DestroyImmediate(cameraNode);
  EXPECT_EQ(WorldRaycaster::Raycast({360, 640}), nullptr);
}

// Destroys its node when pressed.
class SelfDestroyer : public Component, public IPointerDownHandler, public IPointerClickHandler {
 public:
  int clicks = 0;
  void OnPointerDown(PointerEventData&) override { DestroyImmediate(GetNode()); }
  void OnPointerClick(PointerEventData&) override { ++clicks; }
};

TEST_F(WorldRaycasterTest, AHandlerMayDestroyItsNodeOnThePress) {
  Node* n = Thing("crate", {0, 0, 0}, 0, false);
  Handle<Node> h = n->Self();
  n->AddComponent<SelfDestroyer>();
  Node* below = Thing("floor", {0, 0, 0}, -1);
  TapWorld({0, 0});
  EXPECT_FALSE(h);
  EXPECT_EQ(Clicks(below), 0);  // the press was the crate's; its release finds nothing to click
  TapWorld({0, 0});
  EXPECT_EQ(Clicks(below), 1);
}

TEST_F(WorldRaycasterTest, AUiHandlerMayDestroyItsParentOnThePress) {
  // The press lands on a child; the handler on its parent destroys the parent and with it the child.
  Node* panel = Box(canvasNode, "panel", {0, 0, 400, 400});
  Handle<Node> h = panel->Self();
  panel->AddComponent<SelfDestroyer>();
  Box(panel, "label", {0, 0, 100, 100});
  Click({50, 50});
  EXPECT_FALSE(h);
  Click({50, 50});  // nothing left there; nothing happens
}

TEST_F(WorldRaycasterTest, AWorldNodeQueuedForDestructionLetsTheTapThroughInTheSameFrame) {
  Node* crate = Thing("crate", {0, 0, 0});
  Node* below = Thing("floor", {0, 0, 0}, -1);
  Destroy(crate);
  TapWorld({0, 0});  // taken up before the end of the frame, when the crate goes
  EXPECT_EQ(Clicks(below), 1);
}

}  // namespace
}  // namespace engine
