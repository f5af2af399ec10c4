// The clock game code reads: the fixed step's own time inside FixedUpdate, the
// frame-time cap on scaled time only, and waits in real seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// Records what the clock says inside the fixed step and the frame step.
class ClockProbe : public Component {
 public:
  double fixedSum = 0;
  int fixedSteps = 0;
  std::vector<double> fixedTimes;
  std::vector<float> updateDeltas;
  bool fixedAfterFrame = false;  // a fixed step saw a time past the frame's
  bool flagWrong = false;        // inFixedTimeStep said the wrong thing

 protected:
  void FixedUpdate() override {
    fixedSum += Time::deltaTime();
    ++fixedSteps;
    fixedTimes.push_back(Time::time());
    if (!Time::inFixedTimeStep()) flagWrong = true;
  }
  void Update() override {
    updateDeltas.push_back(Time::deltaTime());
    if (Time::inFixedTimeStep()) flagWrong = true;
    if (!fixedTimes.empty() && fixedTimes.back() > Time::time() + 1e-6) fixedAfterFrame = true;
  }
};

class Host : public Component {};

class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Get().Reset(); }
  void TearDown() override { World::Get().Reset(); }
};

TEST_F(TimeTest, InsideTheFixedStepDeltaTimeAndTimeAreTheFixedOnes) {
  struct Case {
    float frame;
    float scale;
  };
  const Case cases[] = {{1.0f / 60, 1}, {1.0f / 30, 1}, {1.0f / 144, 1},   {0.02f, 1}, {0.1f, 1},
                        {0.25f, 1},     {1.0f / 60, 2}, {1.0f / 60, 0.5f}, {0.013f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "frame " << c.frame << " scale " << c.scale);
    World::Get().Reset();
    Time::setTimeScale(c.scale);
    auto* probe = Node::Create("probe")->AddComponent<ClockProbe>();
    World::Get().Step(0);  // Start runs; the fixed step begins from here
    while (Time::time() < 10.0) World::Get().Step(c.frame);
    // Ten seconds of game time hold 500 fixed steps of 0.02 s, less the part of a step still pending.
    EXPECT_LE(probe->fixedSum, Time::time() + 1e-4);
    EXPECT_GT(probe->fixedSum, Time::time() - Time::fixedDeltaTime() - 1e-4);
    EXPECT_NEAR(probe->fixedSum, probe->fixedSteps * Time::fixedDeltaTime(), 1e-3);
    ASSERT_GE(probe->fixedTimes.size(), 2u);
    for (size_t i = 1; i < probe->fixedTimes.size(); ++i)
      ASSERT_NEAR(probe->fixedTimes[i] - probe->fixedTimes[i - 1], Time::fixedDeltaTime(), 1e-5) << "step " << i;
    EXPECT_FALSE(probe->fixedAfterFrame);
    EXPECT_FALSE(probe->flagWrong);
    // Update still sees the frame's own time step.
    float expected = std::min(c.frame, Time::maximumDeltaTime()) * c.scale;
    EXPECT_NEAR(probe->updateDeltas.back(), expected, 1e-6);
  }
  Time::setTimeScale(1);
}

TEST_F(TimeTest, TheFrameCapAppliesToScaledTimeOnly) {
  struct Case {
    float frame;
    float scale;
    float delta;
    float unscaledDelta;
  };
  const Case cases[] = {
      {1.0f / 60, 1, 1.0f / 60, 1.0f / 60},
      {0.5f, 1, 0.1f, 0.5f},
      {0.5f, 0, 0, 0.5f},
      {0.05f, 2, 0.1f, 0.05f},
      {3.0f, 0.5f, 0.05f, 3},
      {-1, 1, 0, 0},
      {INFINITY, 1, 0, 0},
      {NAN, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "frame " << c.frame << " scale " << c.scale);
    World::Get().Reset();
    Time::setTimeScale(c.scale);
    World::Get().Step(c.frame);
    World::Get().Step(c.frame);
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.delta);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.unscaledDelta);
    EXPECT_NEAR(Time::time(), 2.0 * c.delta, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 2.0 * c.unscaledDelta, 1e-6);
  }
  Time::setTimeScale(1);
}

Task<> WaitReal(double s, double* doneAt) {
  co_await WaitRealSeconds(s);
  *doneAt = Time::unscaledTime();
}

Task<> WaitGame(double s, double* doneAt) {
  co_await Seconds(s);
  *doneAt = Time::unscaledTime();
}

TEST_F(TimeTest, AWaitEndsInTheFirstFrameAtOrAfterItsTime) {
  struct Case {
    double seconds;
    float frame;
    int frames;  // frames until it ends
  };
  // Whole numbers of frames, where a float sum of frame times lands a hair off the end.
  const Case cases[] = {{1.2, 0.1f, 12},   {1.2, 1.0f / 60, 72}, {0.3, 0.1f, 3},   {1.5, 1.0f / 60, 90}, {0.7, 0.1f, 7},
                        {2.0, 0.02f, 100}, {1.0, 0.01f, 100},    {0.5, 0.01f, 50}, {0.25, 0.1f, 3}};
  for (const auto& c : cases) {
    for (bool real : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (real ? "real " : "game ") << c.seconds << " s in frames of " << c.frame);
      World::Get().Reset();
      Host* host = Node::Create("host")->AddComponent<Host>();
      double doneAt = -1;
      host->StartRoutine(real ? WaitReal(c.seconds, &doneAt) : WaitGame(c.seconds, &doneAt));
      int frames = 0;
      while (doneAt < 0 && frames < 1000) {
        World::Get().Step(c.frame);
        ++frames;
      }
      EXPECT_EQ(frames, c.frames);
    }
  }
}

TEST_F(TimeTest, RealSecondsIgnoreTheTimeScaleAndStalledFrames) {
  struct Case {
    const char* name;
    float scale;
    std::vector<float> frames;  // stepped in order after the start
    int realDoneAfter;          // frames until the 1 s real wait ends
    int gameDoneAfter;          // frames until the 1 s game wait ends (0: not within the frames)
  };
  const Case cases[] = {
      {"even frames", 1, std::vector<float>(61, 1.0f / 60), 60, 60},
      {"paused game", 0, std::vector<float>(61, 1.0f / 60), 60, 0},
      {"double speed", 2, std::vector<float>(61, 1.0f / 60), 60, 30},
      {"two stalls", 1, {0.5f, 0.5f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 2, 10},
      {"one long stall", 1, {2.0f, 0.1f}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    Time::setTimeScale(c.scale);
    Host* host = Node::Create("host")->AddComponent<Host>();
    double realAt = -1, gameAt = -1;
    host->StartRoutine(WaitReal(1.0f, &realAt));
    host->StartRoutine(WaitGame(1.0f, &gameAt));
    int realFrame = 0, gameFrame = 0;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      World::Get().Step(c.frames[i]);
      if (realAt >= 0 && !realFrame) realFrame = static_cast<int>(i) + 1;
      if (gameAt >= 0 && !gameFrame) gameFrame = static_cast<int>(i) + 1;
    }
    // A frame or two of float slack at exact boundaries.
    EXPECT_NEAR(realFrame, c.realDoneAfter, c.realDoneAfter > 10 ? 1 : 0);
    EXPECT_NEAR(gameFrame, c.gameDoneAfter, c.gameDoneAfter > 10 ? 1 : 0);
  }
  Time::setTimeScale(1);
}

}  // namespace
