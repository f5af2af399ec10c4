/*
 * Sends pointer, touch, wheel and script input through the event system and checks which handler
 * hears it. A test lays out boxes on a canvas, attaches recorders or buttons, injects input and
 * compares what was heard with what was expected. Covered are the order of hits, bubbling to
 * ancestors, drags that take a press over, touches that belong to the UI or to the world, and
 * script calls that operate a node without a pointer. Tables whose cases alter the scene call
 * SetUp again for each case.
 */
#include "platform/input/EventSystem.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

using test::DragRecorder;
using test::Recorder;

class EventSystemTest : public test::UiTestScene {};

TEST_F(EventSystemTest, TopmostElementTakesThePress) {
  // back and front overlap in 200..300; front is the later sibling and draws on top.
  Node* back = Box(canvasNode, "back", {100, 100, 200, 200});
  // Covers 200..400 both ways, so 350,350 hits front alone and 150,250 hits back alone.
  Node* front = Box(canvasNode, "front", {200, 200, 200, 200});
  Node* child = Box(back, "child", {0, 0, 50, 50});  // over its parent, at 100..150
  auto* rb = back->AddComponent<Recorder>();
  auto* rf = front->AddComponent<Recorder>();
  auto* rc = child->AddComponent<Recorder>();
  struct Case {
    Vec2 at;
    // Null means that nobody may hear the click.
    Recorder* expected;
  };
  for (Case c : {Case{{250, 250}, rf}, Case{{150, 250}, rb}, Case{{120, 120}, rc}, Case{{350, 350}, rf},
                 Case{{50, 50}, nullptr}}) {
    rb->heard.clear();
    rf->heard.clear();
    rc->heard.clear();
    Click(c.at);
    // All three recorders are checked for every point, so a click delivered to two elements fails
    // as well.
    for (Recorder* r : {rb, rf, rc}) {
      SCOPED_TRACE(r->GetNode()->name + " at " + std::to_string(c.at.x) + "," + std::to_string(c.at.y));
      EXPECT_EQ(r->Clicks(), r == c.expected ? 1 : 0);
    }
  }
}

TEST_F(EventSystemTest, LaterCanvasSortingOrderIsOnTop) {
  Node* otherNode = Node::Create("Overlay");
  otherNode->AddComponent<RectTransform>();
  // Order 5 puts this canvas above the scene's own, whatever the order of the boxes inside each.
  otherNode->AddComponent<Canvas>()->sortingOrder = 5;
  Node* under = Box(canvasNode, "under", {0, 0, 400, 400});
  Node* over = Box(otherNode, "over", {0, 0, 400, 400});
  auto* ru = under->AddComponent<Recorder>();
  auto* ro = over->AddComponent<Recorder>();
  Click({100, 100});
  EXPECT_EQ(ro->Clicks(), 1);
  EXPECT_EQ(ru->Clicks(), 0);
  // Changed while the scene is live: the next click must already follow the new order, with no
  // rebuild in between.
  otherNode->GetComponent<Canvas>()->sortingOrder = -1;
  Click({100, 100});
  EXPECT_EQ(ru->Clicks(), 1);
}

TEST_F(EventSystemTest, WhatLetsThePressThroughToTheElementBelow) {
  struct Case {
    const char* name;
    // Applied to the finished scene just before the press. The parent it can reach is a panel that
    // catches nothing itself.
    std::function<void(Node* top)> change;
    int topClicks;
    int belowClicks;
    // Expected while the finger is down. It holds in every case because the box below covers the
    // same area, whether or not the top one is hit.
    bool overUi;
  };
  std::vector<Case> cases = {
      {"nothing", [](Node*) {}, 1, 0, true},
      {"group without blocksRaycasts", [](Node* t) { t->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 0, 1,
       true},
      {"group on the parent", [](Node* t) { t->Parent()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 0, 1,
       true},
      {"disabled group",
       [](Node* t) {
         auto* g = t->AddComponent<CanvasGroup>();
         g->blocksRaycasts = false;
         // A disabled group must have no effect, so its blocksRaycasts no longer lets the press
         // through and top is clicked as usual.
         g->SetEnabled(false);
       },
       1, 0, true},
      {"raycastTarget off", [](Node* t) { t->GetComponent<Image>()->raycastTarget = false; }, 0, 1, true},
      {"top inactive", [](Node* t) { t->SetActive(false); }, 0, 1, true},
      // A group that only switches interaction off still catches the pointer: nothing below is hit.
      {"group not interactable", [](Node* t) { t->AddComponent<CanvasGroup>()->interactable = false; }, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Node* below = Box(canvasNode, "below", {0, 0, 400, 400});
    Node* panel = Box(canvasNode, "panel", {0, 0, 400, 400}, false);
    Node* top = Box(panel, "top", {0, 0, 400, 400});
    auto* rb = below->AddComponent<Recorder>();
    auto* rt = top->AddComponent<Recorder>();
    c.change(top);
    Down({100, 100});
    EXPECT_EQ(EventSystem::IsPointerOverUI(), c.overUi);
    Up({100, 100});
    EXPECT_EQ(rt->Clicks(), c.topClicks);
    EXPECT_EQ(rb->Clicks(), c.belowClicks);
  }
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOnThePressedElement) {
  Node* a = Box(canvasNode, "a", {0, 0, 100, 100});
  Node* b = Box(canvasNode, "b", {200, 0, 100, 100});
  auto* ra = a->AddComponent<Recorder>();
  auto* rb = b->AddComponent<Recorder>();
  Down({50, 50});
  // No ancestor handles drags here, so moving this far does not take the press away; only the
  // place of the release decides about the click.
  Move({250, 50});
  Up({250, 50});
  // The pressed element hears "up" even when the finger is released elsewhere, which lets it leave
  // its pressed state.
  EXPECT_EQ(ra->heard, (std::vector<std::string>{"down", "up"}));
  EXPECT_TRUE(rb->heard.empty());  // the release belongs to the press

  ra->heard.clear();
  Down({50, 50});
  Move({250, 50});
  // Leaving the element and coming back before the release still counts as a click.
  Move({60, 50});
  Up({60, 50});
  EXPECT_EQ(ra->heard, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemTest, ClickBubblesToTheNearestAncestorWithAHandler) {
  Node* buttonNode = Box(canvasNode, "button", {0, 0, 300, 300});
  auto* button = buttonNode->AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  Node* label = Box(buttonNode, "label", {10, 10, 100, 100});
  // The label starts at 10,10, so the icon covers 10..60 and lies under the point 20,20.
  Node* icon = Box(label, "icon", {0, 0, 50, 50});
  Click({20, 20});  // on the icon: neither it nor the label handles clicks
  EXPECT_EQ(clicks, 1);
  // The label is now nearer to the icon than the button is. It takes the click, and the button
  // above it must not hear the same one.
  auto* own = label->AddComponent<Recorder>();
  Click({20, 20});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(own->Clicks(), 1);
  // A disabled handler does not count; the press goes on up to the button.
  own->SetEnabled(false);
  Click({20, 20});
  EXPECT_EQ(clicks, 2);
  (void)icon;
}

TEST_F(EventSystemTest, ButtonThatIsNotInteractableGetsNothingAndShieldsWhatIsBelow) {
  Node* belowNode = Box(canvasNode, "below", {0, 0, 300, 300});
  auto* below = belowNode->AddComponent<Button>();
  Node* topNode = Box(canvasNode, "top", {0, 0, 300, 300});
  auto* top = topNode->AddComponent<Button>();
  int belowClicks = 0, topClicks = 0;
  below->AddListener([&] { ++belowClicks; });
  top->AddListener([&] { ++topClicks; });
  // The switched-off button is still the topmost hit, so the click ends there and does not pass to
  // the button below.
  top->interactable = false;
  Click({50, 50});
  EXPECT_EQ(topClicks, 0);
  EXPECT_EQ(belowClicks, 0);
  EXPECT_FALSE(top->IsPressed());
  top->interactable = true;
  Click({50, 50});
  EXPECT_EQ(topClicks, 1);
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndTakesThePressFromTheButton) {
  Node* list = Box(canvasNode, "list", {0, 0, 600, 600});
  auto* drag = list->AddComponent<DragRecorder>();
  Node* item = Box(list, "item", {0, 0, 200, 200});
  auto* r = item->AddComponent<Recorder>();
  // Under the threshold (10 px = 20 canvas units here): still a click.
  Drag({100, 100}, {100, 116}, 2);
  EXPECT_TRUE(drag->heard.empty());
  EXPECT_EQ(r->heard, (std::vector<std::string>{"down", "up", "click"}));

  r->heard.clear();
  // 80 canvas units are 40 pixels, well past the threshold. The list takes the press over, so the
  // item hears "up" without "click".
  Drag({100, 100}, {100, 180}, 4);
  EXPECT_EQ(r->heard, (std::vector<std::string>{"down", "up"}));
  // At least a begin, one drag and an end; the exact number of drags is left open.
  ASSERT_GE(drag->heard.size(), 3u);
  EXPECT_EQ(drag->heard.front(), "begin");
  EXPECT_EQ(drag->heard.back(), "end");
  // The way of 80 units is made in 4 steps, so the last one is 20.
  EXPECT_FLOAT_EQ(drag->lastCanvasDelta.y, 20);  // canvas units, y up
}

TEST_F(EventSystemTest, TouchesKeepTheSideTheyWentDownOn) {
  Node* panel = Box(canvasNode, "panel", {0, 0, 300, 300});
  panel->AddComponent<Recorder>();
  Down({100, 100});
  Move({800, 800});  // off the panel: still the UI's drag
  EXPECT_TRUE(EventSystem::IsPointerOverUI(Input::GetTouch(0).fingerId));
  Up({800, 800});
  // An extra frame separates the two touches, so the second is judged by where it goes down
  // itself.
  Frame();
  Down({800, 800});
  Move({100, 100});  // onto the panel: still the world's drag
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  Up({100, 100});
}

TEST_F(EventSystemTest, WheelPinchOverTheUiBelongsToTheUi) {
  Box(canvasNode, "panel", {0, 0, 300, 300});
  // The wheel event carries no position, so the pointer has to be placed first.
  Input::InjectPointerMove(Px({100, 100}));
  Input::InjectWheel({0, 1});
  Frame();
  // A turn of the wheel appears as a pinch of two touches. The check also guards the GetTouch call
  // that follows.
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(Input::GetTouch(0).fingerId));
  // Drops the touches of the first pinch, which would otherwise keep the side they began on.
  Input::Reset();
  Input::InjectPointerMove(Px({800, 800}));
  Input::InjectWheel({0, 1});
  Frame();
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

// Tap does a press and a release in one call; Press and Release are its halves, and the click
// counts only at the release.
TEST_F(EventSystemTest, ScriptTapPressAndRelease) {
  Node* buttonNode = Box(canvasNode, "button", {0, 0, 300, 300});
  auto* button = buttonNode->AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  EXPECT_TRUE(EventSystem::Tap(buttonNode));
  EXPECT_EQ(clicks, 1);

  EXPECT_TRUE(EventSystem::Press(buttonNode));
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(EventSystem::Release(buttonNode));
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(EventSystem::Release(buttonNode));  // no press before: no click
  EXPECT_EQ(clicks, 2);

  // A button switched off while held still lets go, but is not clicked.
  EventSystem::Press(buttonNode);
  button->interactable = false;
  // False says that no click came of it. The button must still leave its pressed state, or it
  // would stay held down.
  EXPECT_FALSE(EventSystem::Release(buttonNode));
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, WhatScriptsMayOperate) {
  struct Case {
    const char* name;
    std::function<void(Node* n, Button* b)> change;
    // One value serves for Interactable, Tap and the click count: the query has to foretell just
    // what the tap does. A group that lets the pointer through makes both refuse, as a player
    // could not hit the button either.
    bool interactable;
  };
  std::vector<Case> cases = {
      {"plain button", [](Node*, Button*) {}, true},
      {"not interactable", [](Node*, Button* b) { b->interactable = false; }, false},
      {"button disabled", [](Node*, Button* b) { b->SetEnabled(false); }, false},
      {"node inactive", [](Node* n, Button*) { n->SetActive(false); }, false},
      {"parent inactive", [](Node* n, Button*) { n->Parent()->SetActive(false); }, false},
      {"group not interactable",
       [](Node* n, Button*) { n->Parent()->AddComponent<CanvasGroup>()->interactable = false; }, false},
      {"group lets the pointer through",
       [](Node* n, Button*) { n->Parent()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Node* panel = Box(canvasNode, "panel", {0, 0, 500, 500}, false);
    Node* n = Box(panel, "button", {0, 0, 100, 100});
    auto* b = n->AddComponent<Button>();
    int clicks = 0;
    b->AddListener([&] { ++clicks; });
    c.change(n, b);
    EXPECT_EQ(EventSystem::Interactable(n), c.interactable);
    EXPECT_EQ(EventSystem::Tap(n), c.interactable);
    EXPECT_EQ(clicks, c.interactable ? 1 : 0);
  }
  Node* plain = Box(canvasNode, "plain", {0, 0, 10, 10});
  // The box can be hit by a pointer, but with nothing on it that handles a press there is nothing
  // to operate.
  EXPECT_FALSE(EventSystem::Interactable(plain));  // no handler of its own
  EXPECT_FALSE(EventSystem::Tap(nullptr));
}

TEST_F(EventSystemTest, ListenerMayDestroyTheButtonItIsCalledFrom) {
  Node* buttonNode = Box(canvasNode, "button", {0, 0, 300, 300});
  auto* button = buttonNode->AddComponent<Button>();
  // A handle can be asked whether its node still exists, which the plain pointer cannot answer
  // once the node is freed.
  Handle<Node> handle = buttonNode->Self();
  int after = 0;
  // Frees the button while it is calling its listeners. The second listener must still run once,
  // so the listeners being called have to outlive the button.
  button->AddListener([&] { DestroyImmediate(handle.Get()); });
  button->AddListener([&] { ++after; });
  Click({50, 50});
  EXPECT_FALSE(handle);
  EXPECT_EQ(after, 1);
  Click({50, 50});
  // The second click finds no button any more, so the count stays at 1.
  EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace engine
