/*
 * Checks that wheel turns and injected pinches come out as two simulated touches that two-finger
 * code reads like real fingers. The pair lands in one frame, moves in later ones, and lifts after
 * a spell without movement. PinchReader stands for such code: Run starts each Input frame and then
 * lets it sample the touches, and its total must match the amount put in.
 */
#include "platform/input/WheelPinch.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace engine {
namespace {

// The camera's two-finger zoom as phone code writes it: the first frame with two
// touches only records their distance; later frames add the change.
class PinchReader {
 public:
  void Frame() {
    if (Input::TouchCount() != 2) {
      last = -1;
      return;
    }
    Vec2 a = Input::GetTouch(0).position, b = Input::GetTouch(1).position;
    float d = (a - b).Length();
    if (last < 0) last = d;
    total += d - last;
    last = d;
  }
  float total = 0;

 private:
  // Distance in the frame before. Negative means no pair yet, which a length can never be.
  float last = -1;
};

class WheelPinchTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Input::BeginFrame();
      reader.Frame();
    }
  }
  PinchReader reader;
};

TEST_F(WheelPinchTest, OneWheelTickIsTwoTouchesAroundThePointerThatSpreadByOneStep) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  // SDL gives the same tick as a fraction and as a whole number, so both are set to agree.
  e.wheel.preciseY = 1;
  e.wheel.y = 1;
  e.wheel.mouseX = 200;
  e.wheel.mouseY = 300;
  Input::BeginFrame();
  Input::HandleSdlEvent(e);
  EXPECT_FLOAT_EQ(Input::PinchDelta(), Input::kPinchPerWheelTick);
  EXPECT_EQ(Input::WheelDelta(), Vec2(0, 1));
  ASSERT_EQ(Input::TouchCount(), 2);
  Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
  EXPECT_EQ(a.phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ((a.position.x + b.position.x) / 2, 200);
  EXPECT_FLOAT_EQ(a.position.y, 300);
  EXPECT_TRUE(Input::IsSimulatedPinch(a.fingerId));
  // Kept because the landing frame shows the pair before it spreads; the step is measured against
  // it one frame later.
  float start = (a.position - b.position).Length();

  Input::BeginFrame();
  a = Input::GetTouch(0);
  b = Input::GetTouch(1);
  EXPECT_EQ(a.phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ((a.position - b.position).Length() - start, Input::kPinchPerWheelTick);
  EXPECT_FLOAT_EQ(b.deltaPosition.x - a.deltaPosition.x, Input::kPinchPerWheelTick);
  EXPECT_FLOAT_EQ(Input::PinchDelta(), 0);  // the raw amount belongs to the frame it arrived in
}

TEST_F(WheelPinchTest, PairLiftsAfterIdleFramesAndTheReaderStartsOver) {
  Input::InjectWheel({0, -1});
  // One frame for the pair to land and one for it to close by the tick.
  Run(2);
  ASSERT_EQ(Input::TouchCount(), 2);
  Run(WheelPinch::kIdleFrames - 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Run(1);
  // In its Ended frame the pair still counts as two touches at an unchanged distance, so the
  // reader adds nothing.
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Run(1);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FLOAT_EQ(reader.total, -Input::kPinchPerWheelTick);
}

// Whatever the ticks, a reader of two touches sees the whole amount: nothing is
// lost on the first frame and a long zoom-out never jumps.
TEST_F(WheelPinchTest, ReaderSeesTheSumOfEveryTick) {
  struct Case {
    const char* name;
    std::vector<float> ticksPerFrame;
  };
  std::vector<Case> cases = {
      {"one tick", {1}},
      {"ticks in one frame", {3}},
      {"steady zoom in", {1, 1, 0, 1, 1, 0, 0, 1}},
      {"back and forth", {1, -1, -1, 2, 0, -1}},
      {"long zoom out", std::vector<float>(40, -1)},
      {"one huge zoom out", {-25}},
      {"pauses longer than the idle spell", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input::Reset();
    reader = PinchReader();
    float expected = 0;
    for (float ticks : c.ticksPerFrame) {
      if (ticks != 0) Input::InjectWheel({0, ticks});
      expected += ticks * Input::kPinchPerWheelTick;
      Run(1);
    }
    // Leaves time for any amount still waiting to play out and for the last pair to lift.
    Run(3 * WheelPinch::kIdleFrames + 10);
    EXPECT_NEAR(reader.total, expected, 0.01f);
    EXPECT_EQ(Input::TouchCount(), 0);
  }
}

TEST_F(WheelPinchTest, FingersNeverMeet) {
  Input::InjectPinch(-10000);
  // No touch exists before the first BeginFrame, so the first three rounds run regardless. The
  // limit of 2000 makes a pair that never lifts fail the check below instead of looping forever.
  for (int i = 0; i < 2000 && (i < 3 || Input::TouchCount() > 0); ++i) {
    Input::BeginFrame();
    if (Input::TouchCount() == 2) {
      EXPECT_GE((Input::GetTouch(0).position - Input::GetTouch(1).position).Length(), WheelPinch::kMinDistance - 0.01f);
    }
  }
  EXPECT_EQ(Input::TouchCount(), 0);
}

// Real touches keep the first places, so code that reads touch 0 still gets the finger while the
// wheel turns.
TEST_F(WheelPinchTest, PinchPairComesAfterRealTouches) {
  Input::InjectPointerDown({5, 5});
  Input::InjectPinch(40);
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 3);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_FALSE(Input::IsSimulatedPinch(0));
  EXPECT_TRUE(Input::IsSimulatedPinch(Input::GetTouch(2).fingerId));
}

}  // namespace
}  // namespace engine
