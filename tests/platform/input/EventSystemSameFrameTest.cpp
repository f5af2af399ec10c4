// What a handler does to a button takes effect for the pointer at once, not at the end of the frame: two taps in
// one frame never run a one-shot action twice, whether the player or a script makes them.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "platform/input/EventSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

/// Runs fn when the pointer goes down on its node (or, with onUp, when it comes up).
class OnPointer : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  // May be left empty; the handlers test it before calling.
  std::function<void()> fn;
  bool onUp = false;
  void OnPointerDown(PointerEventData&) override {
    if (fn && !onUp) fn();
  }
  void OnPointerUp(PointerEventData&) override {
    if (fn && onUp) fn();
  }
};

class EventSystemSameFrameTest : public test::UiTestScene {
 protected:
  // A panel with a button in it, and a catcher under both that hears what gets through.
  void Build() {
    // Starts a new scene, so that a loop can call Build for each case after the previous one
    // destroyed or disabled its nodes.
    SetUp();
    Node* below = Box(canvasNode, "below", {0, 0, 500, 500});
    catcher = below->AddComponent<test::Recorder>();
    // The panel itself does not catch the pointer (false). Once the button is out of the way, a
    // press reaches the catcher.
    panel = Box(canvasNode, "panel", {0, 0, 500, 500}, false);
    buttonNode = Box(panel, "button", {0, 0, 200, 200});
    button = buttonNode->AddComponent<Button>();
    clicks = 0;
  }
  Node* panel = nullptr;
  Node* buttonNode = nullptr;
  Button* button = nullptr;
  test::Recorder* catcher = nullptr;
  int clicks = 0;
};

struct Change {
  const char* name;
  // Receives the panel, the button's node and the button; each change uses the one it needs.
  std::function<void(Node* panel, Node* node, Button* b)> apply;
  bool freesTheNode = false;  // a script cannot name the node afterwards
};

// The ways a handler can take a button out of use. Destroy only queues the node, so it still
// exists while the rest of the frame's input is handled, whereas DestroyImmediate frees it on the
// spot. The two entries that free it are marked, because their node pointers dangle afterwards.
const Change kChanges[] = {
    {"node queued for destruction", [](Node*, Node* n, Button*) { Destroy(n); }},
    {"parent queued for destruction", [](Node* p, Node*, Button*) { Destroy(p); }},
    {"parent deactivated", [](Node* p, Node*, Button*) { p->SetActive(false); }},
    {"group not interactable", [](Node* p, Node*, Button*) { p->AddComponent<CanvasGroup>()->interactable = false; }},
    {"group lets the pointer through",
     [](Node* p, Node*, Button*) { p->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
    {"button not interactable", [](Node*, Node*, Button* b) { b->interactable = false; }},
    {"button disabled", [](Node*, Node*, Button* b) { b->SetEnabled(false); }},
    {"node destroyed at once", [](Node*, Node* n, Button*) { DestroyImmediate(n); }, true},
    {"parent destroyed at once", [](Node* p, Node*, Button*) { DestroyImmediate(p); }, true},
};

TEST_F(EventSystemSameFrameTest, AClickThatChangesTheButtonStopsASecondClickInTheSameFrame) {
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.name);
    Build();
    button->AddListener([&] {
      // Only the first click applies the change. By a second one the captured pointers may refer
      // to freed nodes.
      if (++clicks == 1) c.apply(panel, buttonNode, button);
    });
    // This pair is only queued. Click adds another before the input is handled, so both taps fall
    // into the same frame.
    Input::InjectPointerDown(Px({100, 100}));
    Input::InjectPointerUp(Px({100, 100}));
    Click({100, 100});
    EXPECT_EQ(clicks, 1);
  }
}

TEST_F(EventSystemSameFrameTest, AScriptTapThatChangesTheButtonRefusesTheNextTap) {
  for (const Change& c : kChanges) {
    if (c.freesTheNode) continue;
    SCOPED_TRACE(c.name);
    Build();
    button->AddListener([&] {
      if (++clicks == 1) c.apply(panel, buttonNode, button);
    });
    EXPECT_TRUE(EventSystem::Tap(buttonNode));
    // No frame runs between the tap and these calls, so the refusal must follow from the node's
    // present state, including a destruction that is still pending.
    EXPECT_FALSE(EventSystem::Interactable(buttonNode));
    EXPECT_FALSE(EventSystem::Tap(buttonNode));
    EXPECT_FALSE(EventSystem::Press(buttonNode));
    EXPECT_EQ(clicks, 1);
  }
}

TEST_F(EventSystemSameFrameTest, AChangeMadeByThePressOrTheReleaseCancelsThatClick) {
  for (bool onUp : {false, true}) {
    for (const Change& c : kChanges) {
      SCOPED_TRACE(std::string(c.name) + (onUp ? " on release" : " on press"));
      Build();
      button->AddListener([&] { ++clicks; });
      // The hook sits on the same node as the button, so it runs during the very press or release
      // that would otherwise lead to the click.
      auto* hook = buttonNode->AddComponent<OnPointer>();
      hook->onUp = onUp;
      bool done = false;
      hook->fn = [&] {
        // done is set before the change runs, since the change may destroy the node that carries
        // this hook. A later call then does nothing.
        if (!std::exchange(done, true)) c.apply(panel, buttonNode, button);
      };
      Click({100, 100});
      EXPECT_TRUE(done);
      EXPECT_EQ(clicks, 0);
      EXPECT_EQ(catcher->Clicks(), 0);  // the release does not fall through to what lies below either
    }
  }
}

TEST_F(EventSystemSameFrameTest, ATapAfterTheNodeIsQueuedForDestructionReachesWhatLiesBelow) {
  Build();
  Destroy(panel);
  Input::InjectPointerDown(Px({100, 100}));
  Input::InjectPointerUp(Px({100, 100}));
  // The world is not stepped until the end of the test, so the panel is still only queued when the
  // press is handled. The hit test has to skip it although it is still in the tree.
  Input::BeginFrame();
  EventSystem::Process();
  EXPECT_EQ(catcher->Clicks(), 1);
  EXPECT_EQ(clicks, 0);
  World::Get().Step(1.0f / 60);
}

TEST_F(EventSystemSameFrameTest, ADragHandlerQueuedForDestructionHearsNoMoreOfTheDrag) {
  Node* list = Box(canvasNode, "list", {0, 0, 600, 600});
  auto* drag = list->AddComponent<test::DragRecorder>();
  Down({100, 100});
  Input::InjectPointerMove(Px({100, 200}));
  Input::BeginFrame();
  EventSystem::Process();
  // The drag must already be running before its handler goes. A single long move is enough to give
  // both the begin and the first drag.
  ASSERT_EQ(drag->heard, (std::vector<std::string>{"begin", "drag"}));
  Destroy(list);
  Input::InjectPointerMove(Px({100, 300}));
  Input::InjectPointerUp(Px({100, 300}));
  Input::BeginFrame();
  EventSystem::Process();
  // Not even an "end" arrives: the release in the same frame is withheld as well.
  EXPECT_EQ(drag->heard, (std::vector<std::string>{"begin", "drag"}));
  World::Get().Step(1.0f / 60);
}

/// Records the text typed to it.
class Typist : public Component, public ITextInputHandler {
 public:
  // Text is appended, so a letter that gets through after the destruction would show up next to
  // the first one.
  std::string typed;
  void OnTextInput(std::string_view utf8) override { typed += utf8; }
  void OnTextComposition(std::string_view, int) override {}
  void OnKeyPress(std::string_view) override {}
};

TEST_F(EventSystemSameFrameTest, TheSelectedNodeQueuedForDestructionGetsNoMoreTyping) {
  Build();
  auto* typist = buttonNode->AddComponent<Typist>();
  EventSystem::SetSelected(buttonNode);
  Input::InjectText("a");
  Frame();
  ASSERT_EQ(typist->typed, "a");
  // The parent is queued, not the selected node itself, so the check before typing has to take the
  // ancestors into account.
  Destroy(panel);
  Input::InjectText("b");
  Input::BeginFrame();
  EventSystem::Process();
  EXPECT_EQ(typist->typed, "a");
  World::Get().Step(1.0f / 60);
}

}  // namespace
}  // namespace engine
