// The tutorial overlay: what a pointing shows, when the rings pulse, the hole's
// shrink, a second pointing, touches through the hole, and staying on top.
#include "people/GuidanceController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "people/GuidanceManager.h"
#include "people/ModifyBlockRaycast.h"
#include "people/SearchLight.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// Counts the clicks that reach its node. One sits on the full-screen node below the overlay and
// one on the shade, so a test can tell which of the two took a click.
struct Clicks : engine::Component, engine::IPointerClickHandler {
  int n = 0;
  void OnPointerClick(engine::PointerEventData&) override { ++n; }
};

class GuidanceControllerTest : public ::testing::Test {
 protected:
  // The world, tweens, input and event system are shared by the whole process, so a tween or touch
  // left from an earlier test could otherwise run on into this one.
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::World::Get().Reset();
    engine::TweenManager::Get().KillAll();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::Screen::SetSize(1440, 2560);
    engine::Node* cam = engine::Node::Create("Camera");
    cam->SetLocalPosition({0, 0, -10});
    camera = cam->AddComponent<engine::Camera>();
    // This is half the view's height in world units, so 2560 pixels cover 20 units, or 128 pixels
    // a unit; the world-point test counts on that figure.
    camera->orthographicSize = 10;
    canvas = engine::Node::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    under = Box(canvas, "Under", {0, 0}, {1440, 2560});
    under->AddComponent<engine::Image>();
    underClicks = under->AddComponent<Clicks>();
    target = Box(canvas, "Target", {300, 500}, {200, 100});
    overlay = Box(canvas, "GuidanceMgr", {0, 0}, {1440, 2560});
    overlay->SetActive(false);
    controller = overlay->AddComponent<GuidanceController>();
    manager = overlay->AddComponent<GuidanceManager>();
    manager->GuidanceController = controller->Self<GuidanceController>();
    // The centred pivot makes the hole shrink evenly around the pointed place. At its final scale
    // of 1.5 the 200 x 200 box is 300 x 300.
    engine::Node* hole = Box(overlay, "Aperture", {0, 0}, {200, 200}, {0.5f, 0.5f});
    controller->Aperture = hole->Self();
    engine::Node* shade = Box(overlay, "SearchLight", {0, 0}, {1440, 2560});
    shade->AddComponent<SearchLight>()->aperture = hole->Self();
    shade->AddComponent<ModifyBlockRaycast>()->highLightArea = hole->Self();
    shadeClicks = shade->AddComponent<Clicks>();
    for (int j = 0; j < 3; ++j) {
      engine::Node* ring = Box(overlay, "Click" + std::to_string(j), {0, 0}, {220, 220}, {0.5f, 0.5f});
      // The rings lie over the hole, so as raycast targets they could take the touches meant for
      // what lies beneath.
      ring->AddComponent<engine::Image>()->raycastTarget = false;
      controller->Click.push_back(ring->Self());
    }
    // This pivot is near the box's upper left, 48 in from the left and about 252 of 260 up, and it
    // is this point that is laid on the target's middle.
    controller->Finger = Box(overlay, "Finger", {0, 0}, {200, 260}, {0.24f, 0.97f})->Self();
    engine::Node* dialogue = Box(overlay, "Dialogue", {100, 2000}, {1200, 370});
    engine::Node* line = Box(dialogue, "GuidanceText", {0, 0}, {1000, 200});
    controller->GuidanceText = line->AddComponent<engine::Text>()->Self<engine::Text>();
  }
  void TearDown() override {
    engine::TweenManager::Get().KillAll();
    engine::World::Get().Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
  }
  // Both anchors sit on the parent's lower-left corner, so sizeDelta is the full size and the
  // position runs from that corner to the pivot. The target thus spans 300 to 500 across and 500
  // to 600 up.
  static engine::Node* Box(engine::Node* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                           engine::Vec2 pivot = {0, 0}) {
    engine::Node* n = engine::Node::Create(name);
    n->SetParent(parent);
    auto* rt = n->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = pivot;
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return n;
  }
  // Runs whole frames of 1/60 s. Input is handed out before the world steps, so a touch injected
  // beforehand is dealt with in the first of them.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Input::BeginFrame();
      engine::EventSystem::Process();
      engine::World::Get().Step(1 / 60.f);
    }
  }
  static engine::Vec2 Pivot(engine::Node* n) {
    auto* rt = n->GetComponent<engine::RectTransform>();
    engine::Rect r = rt->CanvasRect();
    return {r.x + rt->pivot.x * r.w, r.y + rt->pivot.y * r.h};
  }
  void Click(engine::Vec2 canvasPt) {
    engine::Vec2 px = canvas->GetComponent<engine::Canvas>()->CanvasToScreen(canvasPt);
    engine::Input::InjectPointerDown(px);
    engine::Input::InjectPointerUp(px);
    Frames(1);
  }
  engine::Node* Ring(int j) const { return controller->Click[static_cast<size_t>(j)].Get(); }

  engine::Camera* camera = nullptr;
  engine::Node* canvas = nullptr;
  engine::Node* under = nullptr;
  Clicks* underClicks = nullptr;
  Clicks* shadeClicks = nullptr;
  engine::Node* target = nullptr;
  engine::Node* overlay = nullptr;
  GuidanceController* controller = nullptr;
  GuidanceManager* manager = nullptr;
};

TEST_F(GuidanceControllerTest, AnEmptyTextHidesTheDialogueButShowsHoleFingerAndRings) {
  // The empty text comes first, so the second pass also checks that a hidden dialogue is shown
  // again. No frame runs, so places and scale come from the call itself.
  for (std::string text : {"", "有顾客就有收入,先给自己开一个店铺吧"}) {
    SCOPED_TRACE(text);
    controller->ApertureGuidance(target, text);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(overlay->Find("Dialogue")->ActiveSelf(), !text.empty());
    EXPECT_EQ(controller->GuidanceText->text, text);
    EXPECT_FLOAT_EQ(controller->scaleParam, 5);
    EXPECT_FLOAT_EQ(controller->Aperture->LocalScale().x, 5);
    EXPECT_TRUE(controller->focusLocal);
    // The middle of the target (its pivot is its lower-left corner): (400, 550).
    for (engine::Node* n : {controller->Aperture.Get(), controller->Finger.Get(), Ring(0), Ring(1), Ring(2)}) {
      EXPECT_NEAR(Pivot(n).x, 400, 0.01) << n->name;
      EXPECT_NEAR(Pivot(n).y, 550, 0.01) << n->name;
      EXPECT_TRUE(n->ActiveInHierarchy());
    }
  }
}

TEST_F(GuidanceControllerTest, ThreeRingsStartTheirPulsesAtZeroPointSixAndOnePointTwoSeconds) {
  controller->ApertureGuidance(target, "");
  // -1 stands for not started, and it fails each of the four start checks below if a pulse does
  // not begin.
  std::vector<int> started(4, -1);  // rings 0..2, then the finger
  for (int f = 1; f <= 120; ++f) {
    Frames(1);
    for (int j = 0; j < 4; ++j) {
      engine::Node* n = j < 3 ? Ring(j) : controller->Finger.Get();
      // Pulses begin at 0.9, and the small margin keeps rounding at rest from counting as growth.
      // At 60 fps, delays of 0.6 s and 1.2 s are frames 36 and 72; the finger starts with ring 1.
      if (started[static_cast<size_t>(j)] < 0 && n->LocalScale().x > 0.9001f) started[static_cast<size_t>(j)] = f;
    }
  }
  EXPECT_NEAR(started[0], 1, 1);
  EXPECT_NEAR(started[1], 36, 2);
  EXPECT_NEAR(started[2], 72, 2);
  EXPECT_NEAR(started[3], 36, 2);
  // The first ring has faded towards a tenth of its alpha by the end of its pulse.
  EXPECT_LT(Ring(0)->GetComponent<engine::Image>()->color.a, 0.6f);
}

TEST_F(GuidanceControllerTest, ASecondPointingRestartsEveryPulseFromPointNine) {
  controller->ApertureGuidance(target, "first");
  Frames(90);  // 1.5 s: ring 0 and ring 1 are growing
  // Ring 1 has been growing for about 0.9 s here. Without this check, finding it at 0.9 after the
  // second pointing would prove nothing.
  ASSERT_GT(Ring(1)->LocalScale().x, 0.95f);
  engine::Node* other = Box(canvas, "Other", {900, 1500}, {100, 100});
  controller->ApertureGuidance(other, "second");
  for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(Ring(j)->LocalScale().x, 0.9f);
  EXPECT_FLOAT_EQ(controller->Finger->LocalScale().x, 0.9f);
  EXPECT_FLOAT_EQ(controller->Aperture->LocalScale().x, 5);
  // 0.3 s is short of ring 1's 0.6 s delay, so a tween surviving from the first pointing would
  // show up as movement in ring 1.
  Frames(18);  // 0.3 s: only ring 0 grows again; the old pulses are gone
  EXPECT_GT(Ring(0)->LocalScale().x, 0.9f);
  EXPECT_FLOAT_EQ(Ring(1)->LocalScale().x, 0.9f);
  EXPECT_FLOAT_EQ(Ring(2)->LocalScale().x, 0.9f);
  EXPECT_NEAR(Pivot(Ring(1)).x, 950, 0.01);
}

TEST_F(GuidanceControllerTest, TheHoleShrinksFromFiveAndStopsAtOnePointFive) {
  controller->ApertureGuidance(target, "");
  float last = 5;
  int frames = 0;
  while (controller->focusLocal && frames < 600) {
    Frames(1);
    ++frames;
    EXPECT_LE(controller->scaleParam, last);
    last = controller->scaleParam;
  }
  EXPECT_FALSE(controller->focusLocal);
  // Easing alone would end up to 0.02 away, so the exact 1.5 shows that the last step snaps to the
  // end value.
  EXPECT_FLOAT_EQ(controller->scaleParam, 1.5f);
  EXPECT_FLOAT_EQ(controller->Aperture->LocalScale().x, 1.5f);
  // (5 - 1.5) * (5/6)^n falls under 0.02 after about 29 frames at 60 fps.
  EXPECT_NEAR(frames, 29, 2);
  Frames(30);
  EXPECT_FLOAT_EQ(controller->Aperture->LocalScale().x, 1.5f);
}

TEST_F(GuidanceControllerTest, TouchesInsideTheHoleReachWhatLiesUnderTheOverlay) {
  controller->ApertureGuidanceV3({0, 0, 0}, "");  // the screen centre: canvas (720, 1280)
  Frames(60);                                     // the hole has shrunk to 300 x 300
  struct Case {
    engine::Vec2 at;
    bool through;
  };
  // The hole spans 570 to 870 across and 1130 to 1430 up. (860, 1420) is about 198 from the centre
  // yet goes through, so the hole counts as a rectangle, not a circle; x = 880 is 10 past its
  // right edge.
  for (Case c : {Case{{720, 1280}, true},
                 {{860, 1420}, true},
                 {{880, 1280}, false},
                 {{100, 100}, false},
                 {{720, 1100}, false}}) {
    underClicks->n = shadeClicks->n = 0;
    Click(c.at);
    EXPECT_EQ(underClicks->n, c.through ? 1 : 0) << c.at.x << "," << c.at.y;
    EXPECT_EQ(shadeClicks->n, c.through ? 0 : 1) << c.at.x << "," << c.at.y;
  }
}

TEST_F(GuidanceControllerTest, AWorldPointIsFollowedAsTheCameraMoves) {
  controller->ApertureGuidanceV3({2, 1, 0}, "");
  EXPECT_NEAR(Pivot(controller->Aperture.Get()).x, 720 + 256, 0.01);
  EXPECT_NEAR(Pivot(controller->Aperture.Get()).y, 1280 + 128, 0.01);
  // Moving the camera one unit right shifts the fixed world point 128 pixels left, so the hole
  // goes from x = 976 to 848 on the next frame.
  camera->GetNode()->SetLocalPosition({1, 0, -10});
  Frames(1);
  EXPECT_NEAR(Pivot(controller->Aperture.Get()).x, 720 + 128, 0.01);
  EXPECT_NEAR(Pivot(controller->Finger.Get()).x, 720 + 128, 0.01);
}

TEST_F(GuidanceControllerTest, TheOverlayStaysOverPanelsOpenedAfterIt) {
  controller->ApertureGuidance(target, "");
  EXPECT_EQ(overlay->SiblingIndex(), static_cast<int>(canvas->Children().size()) - 1);
  // The new panel becomes the last child and so lies above the overlay, until a frame lets the
  // overlay take the last place back.
  engine::Node* panel = Box(canvas, "LaterPanel", {0, 0}, {1440, 2560});
  panel->AddComponent<engine::Image>();
  Frames(1);
  EXPECT_EQ(overlay->SiblingIndex(), static_cast<int>(canvas->Children().size()) - 1);
  EXPECT_LT(panel->SiblingIndex(), overlay->SiblingIndex());
  // The manager registers itself for the touch filter through Register.
  EXPECT_EQ(GuidanceManager::Register(overlay), manager);
  EXPECT_EQ(GuidanceManager::Instance(), manager);
  EXPECT_EQ(GuidanceManager::Register(nullptr), nullptr);
}

}  // namespace
