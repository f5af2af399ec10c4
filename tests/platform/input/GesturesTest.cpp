// Drag and pinch for a camera controller: which touches count, how much they moved, and the wheel's pinch.
#include "platform/input/Gestures.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "platform/input/WheelPinch.h"
#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

// Gives every test a UI panel next to open world space, so a touch can start on either side. A
// touch belongs to the side where it went down, wherever it moves later.
class GesturesTest : public test::UiTestScene {
 protected:
  void SetUp() override {
    test::UiTestScene::SetUp();
    Box(canvasNode, "panel", {0, 0, 400, 400});  // screen x 0..200, y 1080..1280
  }
  // Screen points on the world and on the panel.
  static constexpr Vec2 kWorld{500, 300};
  // Well inside the panel. Adding 200 to x gives (300, 1200), past the panel's right edge at 200,
  // where a press belongs to the world.
  static constexpr Vec2 kPanel{100, 1200};
};

// A frame without a gesture reads as drag (0, 0), pinch 0 and scale 1, since scale is a ratio of
// distances and pinch a difference.
struct Case {
  const char* name;
  std::function<void()> play;  // injections and frames; the last frame is the one read
  Vec2 drag;
  float pinch;
  float scale;
};

TEST_F(GesturesTest, WhatEachFrameReports) {
  // BeginFrame has to come first: it takes up what was injected since the last frame, and Process
  // then works on that input.
  auto frame = [] {
    Input::BeginFrame();
    EventSystem::Process();
  };
  const Vec2 w = kWorld;
  const Case cases[] = {
      {"nothing", [&] { frame(); }, {0, 0}, 0, 1},
      {"one touch held still", [&] { Input::InjectPointerDown(w), frame(), frame(); }, {0, 0}, 0, 1},
      {"one touch moved",
       [&] {
         // The press needs a frame of its own, so that the move in the second frame has an earlier
         // position to be measured from.
         Input::InjectPointerDown(w), frame(), Input::InjectPointerMove(w + Vec2{30, -20}), frame();
       },
       {30, -20},
       0,
       1},
      {"one touch lifted after a move",
       [&] {
         // The release itself carries the last 12 pixels of travel, and the drag must still count
         // them in the frame the touch ends.
         Input::InjectPointerDown(w), frame(), Input::InjectPointerUp(w + Vec2{0, 12}), frame();
       },
       {0, 12},
       0,
       1},
      {"one touch that went down on the panel",
       [&] {
         Input::InjectPointerDown(kPanel), frame(), Input::InjectPointerMove(kPanel + Vec2{30, 0}), frame();
       },
       {0, 0},
       0,
       1},
      {"a world drag passing under the panel",
       [&] {
         // Starts at (300, 1200), right of the panel, and ends at (100, 1200) on it. The whole
         // -200 counts because the press was on the world.
         Input::InjectPointerDown(kPanel + Vec2{200, 0}), frame();
         Input::InjectPointerMove(kPanel), frame();
       },
       {-200, 0},
       0,
       1},
      {"two touches spreading",
       [&] {
         // The fingers go from 100 to 160 pixels apart: the pinch is 60 and the scale 160 / 100 =
         // 1.6. Two touches give no drag.
         Input::InjectPointerDown(w), Input::InjectPointerDown(w + Vec2{100, 0}, 1), frame();
         Input::InjectPointerMove(w - Vec2{30, 0}), Input::InjectPointerMove(w + Vec2{130, 0}, 1), frame();
       },
       {0, 0},
       60,
       1.6f},
      {"two touches closing",
       [&] {
         // One moving finger is enough for a pinch: 200 pixels apart becomes 50, so -150 and 50 /
         // 200 = 0.25.
         Input::InjectPointerDown(w), Input::InjectPointerDown(w + Vec2{0, 200}, 1), frame();
         Input::InjectPointerMove(w + Vec2{0, 50}, 1), frame();
       },
       {0, 0},
       -150,
       0.25f},
      {"second finger going down this frame",
       [&] {
         // The first finger moves 10 pixels as the second lands. That is no drag, as there are now
         // two touches, and no pinch, as the pair has no earlier distance.
         Input::InjectPointerDown(w), frame();
         Input::InjectPointerMove(w + Vec2{10, 0}), Input::InjectPointerDown(w + Vec2{100, 0}, 1), frame();
       },
       {0, 0},
       0,
       1},
      {"two touches, one the panel's",
       [&] {
         // The panel's touch is not simply left out, or the world finger's 50 pixels would read as
         // a drag.
         Input::InjectPointerDown(w), Input::InjectPointerDown(kPanel, 1), frame();
         Input::InjectPointerMove(w - Vec2{50, 0}), frame();
       },
       {0, 0},
       0,
       1},
      {"three touches",
       [&] {
         Input::InjectPointerDown(w), Input::InjectPointerDown(w + Vec2{100, 0}, 1);
         Input::InjectPointerDown(w + Vec2{200, 0}, 2), frame();
         Input::InjectPointerMove(w - Vec2{50, 0}), frame();
       },
       {0, 0},
       0,
       1},
      {"wheel tick over the world, the frame it turns",
       [&] {
         // The pointer moves first because the wheel's pair of touches goes down around it. In
         // this frame the pair has only landed, so nothing has changed yet.
         Input::InjectPointerMove(w), Input::InjectWheel({0, 1}), frame();
       },
       {0, 0},
       0,
       1},
      {"wheel tick over the world, the frame after",
       [&] {
         Input::InjectPointerMove(w), Input::InjectWheel({0, 1}), frame(), frame();
       },
       {0, 0},
       Input::kPinchPerWheelTick,
       (WheelPinch::kStartDistance + Input::kPinchPerWheelTick) / WheelPinch::kStartDistance},
      {"wheel tick over the panel",
       [&] {
         // The pair lands on the panel, so it is the UI's and does not zoom the world.
         Input::InjectPointerMove(kPanel), Input::InjectWheel({0, 1}), frame(), frame();
       },
       {0, 0},
       0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases end with touches still held, so each one starts from a new SetUp.
    SetUp();
    c.play();
    EXPECT_FLOAT_EQ(Gestures::DragDelta().x, c.drag.x);
    EXPECT_FLOAT_EQ(Gestures::DragDelta().y, c.drag.y);
    EXPECT_NEAR(Gestures::PinchDistanceDelta(), c.pinch, 1e-3);
    EXPECT_NEAR(Gestures::PinchScaleDelta(), c.scale, 1e-5);
  }
}

TEST_F(GesturesTest, AWheelZoomSumsToEveryTickWithoutAJump) {
  // Many ticks out and in, some in one frame: the fingers run out of room and the pair starts over.
  Input::InjectPointerMove(kWorld);
  float sum = 0, ticks = 0;
  for (int f = 0; f < 60; ++f) {
    // 20 frames of -3 and 10 of +1 make -50 ticks in all. The 30 quiet frames after them give the
    // pairs time to play out what is still waiting.
    float t = f < 20 ? -3.0f : (f < 30 ? 1.0f : 0.0f);
    if (t != 0) Input::InjectWheel({0, t});
    ticks += t;
    Frame();
    float d = Gestures::PinchDistanceDelta();
    // Never more than one pair's room: a new pair starts from where it goes down.
    EXPECT_LE(std::abs(d), WheelPinch::kStartDistance - WheelPinch::kMinDistance + 1e-3) << "frame " << f;
    sum += d;
  }
  EXPECT_NEAR(sum, ticks * Input::kPinchPerWheelTick, 1e-2);
}

TEST_F(GesturesTest, PointerOverTheUi) {
  // With nothing pressed, the answer follows the pointer from frame to frame.
  Input::InjectPointerMove(kPanel);
  Frame();
  EXPECT_TRUE(Gestures::IsPointerOverUI());
  Input::InjectPointerMove(kWorld);
  Frame();
  EXPECT_FALSE(Gestures::IsPointerOverUI());
  Input::InjectPointerDown(kPanel);
  Frame();
  Input::InjectPointerMove(kWorld);
  Frame();
  EXPECT_TRUE(Gestures::IsPointerOverUI());  // the touch stays the panel's while held
}

}  // namespace
}  // namespace engine
