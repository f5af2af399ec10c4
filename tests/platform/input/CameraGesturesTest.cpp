// The camera's pan and pinch gestures: their switches, their units and their zoom limits.
#include <functional>

#include <gtest/gtest.h>

#include "platform/input/PanGesture.h"
#include "platform/input/PinchZoom.h"
#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

// Puts both gestures on one camera node, fed by the same injected pointers, so that a test can see
// how they share the fingers. The gestures are asked for their step by hand after each input
// frame.
class CameraGesturesTest : public test::UiTestScene {
 protected:
  void SetUp() override {
    test::UiTestScene::SetUp();
    Node* cam = Node::Create("Camera");
    pan = cam->AddComponent<PanGesture>();
    pinch = cam->AddComponent<PinchZoom>();
  }
  // Runs one input frame: the injected events are taken in first, then the event system decides
  // what belongs to the UI. It has to come before the gestures' own Step, which reports the
  // movement of that frame.
  static void Step() {
    Input::BeginFrame();
    EventSystem::Process();
  }
  PanGesture* pan = nullptr;
  PinchZoom* pinch = nullptr;
};

TEST_F(CameraGesturesTest, PanStepFollowsTheFingerInWorldUnits) {
  struct Case {
    const char* name;
    bool userPanning;
    // Scales pixels to world units: 100 pixels at 0.03 give 3. The vertical sign flips, so 50
    // pixels down give -1.5.
    float unitsPerPixel;
    Vec2 move;  // screen pixels, y down
    Vec3 want;
  };
  const Case cases[] = {
      {"right and down", true, 0.03f, {100, 50}, {3, -1.5f, 0}},
      {"left and up, other units", true, 0.5f, {-10, -20}, {-5, 10, 0}},
      {"user panning off", false, 0.03f, {100, 50}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a fresh scene. The framework has already called SetUp once and calls
    // TearDown again after the loop, so both must bear being repeated.
    SetUp();
    pan->userPanning = c.userPanning;
    pan->unitsPerPixel = c.unitsPerPixel;
    Input::InjectPointerDown({300, 300});
    Step();
    EXPECT_EQ(pan->Step(), (Vec3{}));  // the press itself moves nothing
    Input::InjectPointerMove(Vec2{300, 300} + c.move);
    Step();
    Vec3 s = pan->Step();
    EXPECT_FLOAT_EQ(s.x, c.want.x);
    EXPECT_FLOAT_EQ(s.y, c.want.y);
    TearDown();
  }
}

TEST_F(CameraGesturesTest, PinchStepStaysWithinTheZoomAmounts) {
  struct Case {
    const char* name;
    float spread;  // change of the distance between the fingers (100 pixels apart), pixels
    // A minimum and maximum of 0 set no limits: the first case ends at 17 and is not pulled to 0.
    float unitsPerPixel, minimum, maximum;
    bool zooming;
    // The new size is from minus spread times unitsPerPixel, then held within the limits: 20 - 100
    // * 0.1 = 10 becomes 15, and 20 + 50 * 0.4 = 40 becomes 30.
    float from, want;
  };
  const Case cases[] = {
      {"spreading zooms in", 100, 0.03f, 0, 0, true, 20, 17},
      {"closing zooms out", -50, 0.03f, 0, 0, true, 20, 21.5f},
      {"in past the minimum", 100, 0.1f, 15, 30, true, 20, 15},
      {"out past the maximum", -50, 0.4f, 15, 30, true, 20, 30},
      {"a size above the maximum comes in with the first pinch", 10, 0.03f, 15, 30, true, 45, 30},
      {"zooming off", 100, 0.03f, 0, 0, false, 20, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    pinch->unitsPerPixel = c.unitsPerPixel;
    pinch->minimumZoomAmount = c.minimum;
    pinch->maximumZoomAmount = c.maximum;
    pinch->userZooming = c.zooming;
    Input::InjectPointerDown({300, 600});
    Input::InjectPointerDown({400, 600}, 1);
    Step();
    // This also holds for the size of 45 above the maximum: the limits apply only once the fingers
    // really pinch.
    EXPECT_FLOAT_EQ(pinch->Step(c.from), c.from);  // fingers going down pinch nothing
    // Each finger takes half of the change. For 100 they go to 250 and 450, so their distance
    // grows from 100 to 200.
    Input::InjectPointerMove({300 - c.spread / 2, 600});
    Input::InjectPointerMove({400 + c.spread / 2, 600}, 1);
    Step();
    EXPECT_NEAR(pinch->Step(c.from), c.want, 1e-3);
    TearDown();
  }
}

TEST_F(CameraGesturesTest, ASecondFingerJoiningADragCausesNoJump) {
  Input::InjectPointerDown({300, 300});
  Step();
  Input::InjectPointerMove({350, 300});
  Step();
  // Makes sure that a pan is under way before the second finger joins; otherwise the zero below
  // would prove nothing.
  EXPECT_NE(pan->Step(), (Vec3{}));
  // The second finger lands far away: neither a pan nor a pinch this frame.
  Input::InjectPointerDown({600, 1000}, 1);
  Step();
  EXPECT_EQ(pan->Step(), (Vec3{}));
  EXPECT_FLOAT_EQ(pinch->Step(20), 20);
}

TEST_F(CameraGesturesTest, ADragThatBeganOnTheUiNeitherPansNorZooms) {
  // The finger goes down on this panel, so the whole drag belongs to the UI, though it moves as
  // far as one that pans.
  Box(canvasNode, "panel", {0, 0, 1440, 2560});  // the whole screen
  Input::InjectPointerDown({300, 300});
  Step();
  Input::InjectPointerMove({350, 300});
  Step();
  EXPECT_EQ(pan->Step(), (Vec3{}));
}

}  // namespace
}  // namespace engine
