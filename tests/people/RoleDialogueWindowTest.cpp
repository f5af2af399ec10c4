// The speech bubble: typing two characters a frame, closing after five
// seconds with a word to its speaker, the edge rule, and speakers that vanish.
#include "people/RoleDialogueWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "people/ISpeaker.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Utf8Edit.h"

namespace {

// Notes each NpcSay call and then runs an optional action, so a test can count the closes and also
// act from inside the callback.
struct Speaker : engine::Component, ISpeaker {
  std::vector<bool> said;
  std::function<void()> onSay;
  void NpcSay(bool state) override {
    // Noted before the action runs, because this object may no longer exist afterwards.
    said.push_back(state);
    // A copy: the action may destroy this speaker, and the function with it.
    if (auto act = onSay) act();
  }
};

class RoleDialogueWindowTest : public ::testing::Test {
 protected:
  // Some tests call this again for each case. Resetting the world drops the nodes of the case
  // before, and the three pointers below are then set to new ones.
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::World::Get().Reset();
    engine::TweenManager::Get().KillAll();
    // A reference-sized screen: one pixel per canvas unit; 128 pixels per world unit.
    engine::Screen::SetSize(1440, 2560);
    engine::Node* cam = engine::Node::Create("Camera");
    cam->SetLocalPosition({0, 0, -10});
    // The orthographic size is half the view height: 2560 px / (2 * 10) gives the 128 pixels per
    // unit, and the world origin falls on screen point (720, 1280).
    cam->AddComponent<engine::Camera>()->orthographicSize = 10;
    customer = engine::Node::Create("Customer1");
    speaker = customer->AddComponent<Speaker>();
    // The bubble is a child of the customer, so destroying the customer takes the bubble along.
    bubble = MakeBubble(customer);
  }
  void TearDown() override {
    engine::TweenManager::Get().KillAll();
    engine::World::Get().Reset();
  }
  // Builds the node tree by hand and wires the two fields the window needs. The root is left
  // inactive, so a test can see setUp switch it on.
  static RoleDialogueWindow* MakeBubble(engine::Node* parent) {
    engine::Node* root = engine::Node::Create("RoleDialogue");
    if (parent) root->SetParent(parent);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    engine::Node* bg = engine::Node::Create("ContentBg");
    bg->SetParent(root);
    auto* rt = bg->AddComponent<engine::RectTransform>();
    // With the anchors at the bottom left and the pivot at the bottom centre, anchoredPosition is
    // the canvas point of the middle of the bubble's lower edge.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {560, 244};
    auto* img = bg->AddComponent<engine::Image>();
    engine::Node* lbl = engine::Node::Create("contentLbl");
    lbl->SetParent(bg);
    lbl->AddComponent<engine::RectTransform>();
    auto* text = lbl->AddComponent<engine::Text>();
    auto* w = root->AddComponent<RoleDialogueWindow>();
    w->contentLbl = text->Self<engine::Text>();
    w->ContentBg = img->Self<engine::Image>();
    root->SetActive(false);
    return w;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Step(1 / 60.f);
  }
  // A dead label handle gives a marker text, so a comparison fails instead of reading a destroyed
  // object.
  std::string Shown() const { return bubble->contentLbl ? bubble->contentLbl->text : "<gone>"; }
  engine::Vec2 BubbleAt() const {
    return bubble->ContentBg->GetNode()->GetComponent<engine::RectTransform>()->anchoredPosition;
  }

  engine::Node* customer = nullptr;
  Speaker* speaker = nullptr;
  RoleDialogueWindow* bubble = nullptr;
};

// Steps count characters, not bytes: the first text has nine characters in 27 bytes, and its fifth
// step shows the one character left over.
TEST_F(RoleDialogueWindowTest, TypesTwoCharactersAFrameAfterThePopIn) {
  struct Case {
    std::string text;
    std::vector<int> steps;  // characters shown after each frame of typing
  };
  for (const Case& c : {Case{"汤底太香了，下次来", {2, 4, 6, 8, 9}}, Case{"abcd", {2, 4}}, Case{"x", {1}}}) {
    SCOPED_TRACE(c.text);
    // A case lasts one second, so the bubble is still up from the case before and setUp must also
    // empty the old label.
    bubble->setUp(c.text, customer);
    EXPECT_TRUE(bubble->GetNode()->ActiveSelf());
    EXPECT_EQ(Shown(), "");
    std::vector<int> lengths;
    for (int f = 0; f < 60; ++f) {
      Frames(1);
      lengths.push_back(engine::Utf8Length(Shown()));
    }
    auto first = std::find_if(lengths.begin(), lengths.end(), [](int n) { return n > 0; });
    ASSERT_NE(first, lengths.end());
    // The pop-in takes 0.5 s: typing starts on its last frame or so.
    EXPECT_NEAR(static_cast<double>(first - lengths.begin()), 30, 2);
    std::vector<int> typed(first, first + static_cast<long>(c.steps.size()));
    EXPECT_EQ(typed, c.steps);
    EXPECT_EQ(lengths.back(), static_cast<int>(c.steps.back()));
    EXPECT_EQ(Shown(), c.text);
    // The close is still to come here, so this count covers the typing and not the wait for the
    // close.
    EXPECT_EQ(bubble->RunningRoutines(), 0);
  }
}

// A line with no words (a comment row the text table lacks) shows no empty bubble; the speaker still
// hears at the time a bubble would have closed, so it walks on as after any line.
TEST_F(RoleDialogueWindowTest, AnEmptyLineShowsNoBubbleAndStillLetsTheSpeakerGoOn) {
  bubble->setUp("", customer);
  Frames(40);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(bubble->RunningRoutines(), 0);
  EXPECT_FALSE(bubble->GetNode()->ActiveSelf());
  Frames(5 * 60);  // 5.67 s
  EXPECT_EQ(speaker->said, std::vector<bool>{true});
  EXPECT_FALSE(bubble->GetNode()->ActiveSelf());
  // An empty line over a showing bubble takes it down.
  bubble->setUp("好吃", customer);
  Frames(60);
  ASSERT_TRUE(bubble->GetNode()->ActiveSelf());
  bubble->setUp("", customer);
  Frames(1);
  EXPECT_FALSE(bubble->GetNode()->ActiveSelf());
}

// A speaker hidden during the pop-in (into the lift) and shown again gets its whole line typed: the bubble
// is never left up with no words.
TEST_F(RoleDialogueWindowTest, ASpeakerHiddenDuringThePopInGetsItsLineTypedWhenShownAgain) {
  bubble->setUp("汤底太香了", customer);
  Frames(10);
  customer->SetActive(false);
  Frames(40);
  customer->SetActive(true);
  Frames(30);
  EXPECT_EQ(Shown(), "汤底太香了");
}

// Five seconds of showing and half a second of shrinking: the speaker is told when the bubble is
// gone, not when it starts to shrink.
TEST_F(RoleDialogueWindowTest, ClosesFiveAndAHalfSecondsLaterAndTellsItsSpeakerOnce) {
  bubble->setUp("好吃", customer);
  Frames(5 * 60 + 24);  // 5.4 s: shrinking, not closed
  EXPECT_TRUE(bubble->GetNode()->ActiveSelf());
  EXPECT_TRUE(speaker->said.empty());
  Frames(12);  // 5.6 s
  EXPECT_FALSE(bubble->GetNode()->ActiveSelf());
  EXPECT_EQ(speaker->said, std::vector<bool>{true});
  Frames(600);
  EXPECT_EQ(speaker->said, std::vector<bool>{true});
  // Set up again, it closes again five and a half seconds after the new start.
  bubble->setUp("再来", customer);
  Frames(5 * 60 + 36);
  EXPECT_EQ(speaker->said, (std::vector<bool>{true, true}));
}

// The second setUp comes at 3 s, so the close moves from 5.5 s to 8.5 s. The checks at 6 s and 9 s
// lie on either side, and a single call shows the first close was dropped.
TEST_F(RoleDialogueWindowTest, SetUpAgainWhileShowingKeepsItUpTheFullTimeFromThen) {
  bubble->setUp("first", customer);
  Frames(3 * 60);
  bubble->setUp("second", customer);
  Frames(3 * 60);  // 6 s after the first: the first close would have come
  EXPECT_TRUE(bubble->GetNode()->ActiveSelf());
  EXPECT_TRUE(speaker->said.empty());
  EXPECT_EQ(Shown(), "second");
  Frames(3 * 60);
  EXPECT_FALSE(bubble->GetNode()->ActiveSelf());
  EXPECT_EQ(speaker->said, std::vector<bool>{true});
}

// The limits themselves count as too near: x must lie between 200 and 1240 (1440 - 200), y between
// 200 and 2560. The canvas y runs upwards and sits 100 above the speaker: 2560 - 1280 + 100 =
// 1380.
TEST_F(RoleDialogueWindowTest, TheEdgeRuleKeepsTheBubbleOnScreen) {
  const engine::Vec2 size{1440, 2560};
  struct Case {
    engine::Vec2 speaker;  // screen pixels, top-left origin
    bool moves;
    engine::Vec2 at;  // canvas point when it moves
  };
  for (Case c : {Case{{720, 1280}, true, {720, 1380}},
                 {{201, 1280}, true, {201, 1380}},
                 {{200, 1280}, false, {}},
                 {{1240, 1280}, false, {}},
                 {{1239, 1280}, true, {1239, 1380}},
                 {{720, 2559}, true, {720, 101}},
                 {{720, 2560}, false, {}},
                 {{720, 201}, true, {720, 2459}},
                 {{720, 200}, false, {}}}) {
    engine::Vec2 at{-1, -1};
    EXPECT_EQ(bubble->PlaceFor(c.speaker, size, at), c.moves) << c.speaker.x << "," << c.speaker.y;
    if (c.moves) {
      EXPECT_FLOAT_EQ(at.x, c.at.x);
      EXPECT_FLOAT_EQ(at.y, c.at.y);
    }
  }
}

TEST_F(RoleDialogueWindowTest, FollowsItsSpeakerAndStaysPutNearAnEdge) {
  bubble->setUp("走走", customer);
  Frames(1);
  EXPECT_FLOAT_EQ(BubbleAt().x, 720);
  EXPECT_FLOAT_EQ(BubbleAt().y, 1380);
  customer->SetLocalPosition({2, 1, 0});  // 256 px right, 128 px up
  Frames(1);
  // 720 + 2 * 128 = 976, and one unit up gives screen y 1152, so 2560 - 1152 + 100 = 1508.
  EXPECT_FLOAT_EQ(BubbleAt().x, 976);
  EXPECT_FLOAT_EQ(BubbleAt().y, 1508);
  customer->SetLocalPosition({5, 1, 0});  // 1360 px: near the right edge
  Frames(1);
  // 720 + 5 * 128 = 1360 is past the limit of 1240, so the last good place is kept.
  EXPECT_FLOAT_EQ(BubbleAt().x, 976);
  customer->SetLocalPosition({0, 0, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(BubbleAt().x, 720);
}

// The bubble keeps its canvas and its rect from frame to frame, but places itself by the ones it
// has now: a canvas replaced (here by one of half the reference size, so canvas points halve),
// the bubble moved into a HUD on such a canvas, or the rect rebuilt.
TEST_F(RoleDialogueWindowTest, FollowsByTheCanvasAndRectItHasNow) {
  struct Case {
    const char* name;
    void (*change)(RoleDialogueWindow* bubble);
    engine::Vec2 at;
  };
  const Case cases[] = {
      {"canvas replaced",
       [](RoleDialogueWindow* b) {
         b->GetNode()->RemoveComponent(b->GetNode()->GetComponent<engine::Canvas>());
         Frames(1);
         b->GetNode()->AddComponent<engine::Canvas>()->referenceSize = {720, 1280};
       },
       {360, 690}},
      {"moved into a HUD",
       [](RoleDialogueWindow* b) {
         engine::Node* hud = engine::Node::Create("Hud");
         hud->AddComponent<engine::Canvas>()->referenceSize = {720, 1280};
         b->GetNode()->SetParent(hud);
       },
       {360, 690}},
      {"rect rebuilt",
       [](RoleDialogueWindow* b) {
         engine::Node* bg = b->ContentBg->GetNode();
         engine::Destroy(bg->GetComponent<engine::RectTransform>());
         Frames(1);
         bg->AddComponent<engine::RectTransform>();
       },
       {720, 1380}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    bubble->setUp("走走", customer);
    Frames(1);
    ASSERT_FLOAT_EQ(BubbleAt().x, 720);
    ASSERT_FLOAT_EQ(BubbleAt().y, 1380);
    c.change(bubble);
    ASSERT_NE(bubble->ContentBg->GetNode()->GetComponent<engine::RectTransform>(), nullptr);
    bubble->ContentBg->GetNode()->GetComponent<engine::RectTransform>()->anchoredPosition = {0, 0};
    Frames(1);
    EXPECT_FLOAT_EQ(BubbleAt().x, c.at.x);
    EXPECT_FLOAT_EQ(BubbleAt().y, c.at.y);
  }
}

TEST_F(RoleDialogueWindowTest, TheSpeakerDestroyedWhileTypingOrBeforeTheClose) {
  // 0.55 s is frame 33, just after typing starts near frame 30; at 3 s the text is complete and
  // the close is pending. The 400 frames afterwards run past the time of that close.
  for (double at : {0.55, 3.0}) {
    SCOPED_TRACE(at);
    SetUp();
    bubble->setUp("汤底太香了，下次来还要点毛肚", customer);
    Frames(static_cast<int>(at * 60));
    engine::Destroy(customer);
    Frames(400);
    EXPECT_TRUE(engine::World::Get().FindPath("Customer1") == nullptr);
  }
  // A speaker that is not the bubble's parent: the bubble stops following and still closes.
  SetUp();
  engine::Node* other = engine::Node::Create("Other");
  bubble->setUp("hello", other);
  Frames(60);
  engine::DestroyImmediate(other);
  Frames(300);
  EXPECT_FALSE(bubble->GetNode()->ActiveSelf());
  // The close tells the speaker on the bubble's parent, not the node given to setUp, so the
  // customer hears it although the bubble followed another node.
  EXPECT_EQ(speaker->said, std::vector<bool>{true});
}

// In the first two modes the customer takes the bubble with it while the bubble is still in its
// own close; in the third the bubble is started again from there.
TEST_F(RoleDialogueWindowTest, ASpeakerMayDestroyItselfOrSpeakAgainFromNpcSay) {
  struct Case {
    const char* name;
    int mode;  // 0 destroy queued, 1 destroy now, 2 speak again
  };
  for (Case c : {Case{"queued", 0}, {"at once", 1}, {"again", 2}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    engine::Node* owner = customer;
    RoleDialogueWindow* b = bubble;
    speaker->onSay = [owner, b, mode = c.mode] {
      if (mode == 0) engine::Destroy(owner);
      if (mode == 1) engine::DestroyImmediate(owner);
      if (mode == 2) b->setUp("again", owner);
    };
    bubble->setUp("bye", customer);
    // Six seconds lie after the first close at 5.5 s and well before the second one near 11 s, so
    // speaking again shows one call and an open bubble.
    Frames(6 * 60);
    if (c.mode == 2) {
      EXPECT_TRUE(bubble->GetNode()->ActiveSelf());
      EXPECT_EQ(speaker->said.size(), 1u);
    } else {
      // The speaker and the bubble went with the customer, so their pointers must not be used
      // here; the lookup by path is what remains.
      EXPECT_TRUE(engine::World::Get().FindPath("Customer1") == nullptr);
    }
    Frames(60);
  }
}

// This bubble has no parent. It follows the customer, yet the customer's speaker is not told.
TEST_F(RoleDialogueWindowTest, WithoutASpeakerTheBubbleJustCloses) {
  RoleDialogueWindow* lone = MakeBubble(nullptr);
  lone->setUp("alone", customer);
  Frames(6 * 60);
  EXPECT_FALSE(lone->GetNode()->ActiveSelf());
  EXPECT_TRUE(speaker->said.empty());
}

}  // namespace

namespace {

// A bubble keeps clear of the HUD's controls: it moves left just past one it would run under, past a second
// the move brings it under, and stays where it is when it runs under none or passes above or below one.
TEST(RoleDialogueWindowClearOfTest, MovesLeftPastEveryControlInTheWay) {
  const std::vector<engine::Rect> column{{436, 240, 100, 380}};
  const std::vector<engine::Rect> columnAndButton{{436, 240, 100, 380}, {300, 500, 60, 60}};
  const float m = RoleDialogueWindow::kHudMargin;
  struct Case {
    const char* name;
    float centre, top, bottom;
    const std::vector<engine::Rect>* areas;
    float expected;
  };
  const Case cases[] = {
      {"UnderTheColumn", 420, 300, 390, &column, 436 - m - 105},
      {"ClearOfItAlready", 200, 300, 390, &column, 200},
      {"AboveIt", 420, 100, 200, &column, 420},
      {"BelowIt", 420, 700, 790, &column, 420},
      {"PastTheColumnIntoAButton", 420, 480, 570, &columnAndButton, 300 - m - 105},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(RoleDialogueWindow::ClearOf(c.centre, 210, c.top, c.bottom, *c.areas), c.expected);
  }
}

}  // namespace
