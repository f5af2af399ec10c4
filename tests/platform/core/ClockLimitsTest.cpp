// The clock's limits and what follows from them: a time scale that is not a finite number of 0 or
// more is refused, the fixed step runs a bounded number of times per frame whatever the scale,
// routines run only on active nodes, and a world version changes on every move.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Node.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

using namespace engine;

namespace {

class ClockLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Get().Reset(); }
  void TearDown() override { World::Get().Reset(); }
};

class FixedCounter : public Component {
 public:
  int steps = 0;

 protected:
  void FixedUpdate() override { ++steps; }
};

TEST_F(ClockLimitsTest, TimeScaleRefusesWhatIsNotAFiniteNumberOfZeroOrMore) {
  const float refused[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN(), -1.0f, -1e-30f};
  Time::setTimeScale(2.5f);
  for (float s : refused) {
    LogCapture log;
    Time::setTimeScale(s);
    EXPECT_EQ(Time::timeScale(), 2.5f) << s;
    EXPECT_EQ(log.Errors(), 1) << s;
  }
  Time::setTimeScale(0);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Time::setTimeScale(1e6f);
  EXPECT_EQ(Time::timeScale(), 1e6f);
}

TEST_F(ClockLimitsTest, AHugeScaleRunsAtMostTheCapOfFixedStepsPerFrame) {
  for (float scale : {10000.0f, 1e30f}) {
    World::Get().Reset();
    auto* c = Node::Create("Counter")->AddComponent<FixedCounter>();
    World::Get().Step(1.0f / 60);  // Start
    Time::setTimeScale(scale);
    for (int frame = 0; frame < 3; ++frame) {
      int before = c->steps;
      World::Get().Step(1.0f / 60);
      EXPECT_EQ(c->steps - before, Time::maxFixedStepsPerFrame()) << "scale " << scale << ", frame " << frame;
    }
  }
  // Back at the normal speed the fixed clock follows game time again: the skipped time is not caught up.
  World::Get().Reset();
  auto* c = Node::Create("Counter")->AddComponent<FixedCounter>();
  World::Get().Step(1.0f / 60);
  Time::setTimeScale(10000);
  World::Get().Step(1.0f / 60);
  Time::setTimeScale(1);
  int before = c->steps;
  for (int i = 0; i < 50; ++i) World::Get().Step(0.02f);
  EXPECT_NEAR(c->steps - before, 50, 1);
}

TEST_F(ClockLimitsTest, ScalesUpToTheCapLoseNoFixedStep) {
  // The cap allows ten times the game's speed at the longest frame.
  auto* c = Node::Create("Counter")->AddComponent<FixedCounter>();
  Time::setTimeScale(10);
  World::Get().Step(0.1f);
  int before = c->steps;
  double start = Time::time();
  for (int i = 0; i < 20; ++i) World::Get().Step(0.1f);
  EXPECT_NEAR(c->steps - before, (Time::time() - start) / Time::fixedDeltaTime(), 1);
}

// Starts a routine that counts the frames it runs in.
class Counting : public Component {
 public:
  int runs = 0;
  bool ended = false;
  void Begin(int frames) { StartRoutine(Run(frames)); }

 private:
  Task<> Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++runs;
      co_await NextFrame();
    }
    ended = true;
  }
};

TEST_F(ClockLimitsTest, ARoutineStartedOnAnInactiveNodeDoesNotRun) {
  Node* parent = Node::Create("Parent");
  Node* n = Node::Create("Child");
  n->SetParent(parent);
  auto* c = n->AddComponent<Counting>();
  for (Node* off : {n, parent}) {
    off->SetActive(false);
    LogCapture log;
    c->Begin(3);
    for (int i = 0; i < 5; ++i) World::Get().Step(1.0f / 60);
    EXPECT_EQ(c->runs, 0);
    EXPECT_EQ(c->RunningRoutines(), 0);
    EXPECT_TRUE(log.Contains("inactive")) << "the refusal is logged";
    off->SetActive(true);
  }
  // Switched off alone, the component still runs its routines (deactivation is what stops them).
  c->SetEnabled(false);
  c->Begin(3);
  for (int i = 0; i < 5; ++i) World::Get().Step(1.0f / 60);
  EXPECT_EQ(c->runs, 3);
  EXPECT_TRUE(c->ended);
}

TEST_F(ClockLimitsTest, WorldVersionChangesOnEveryMoveOfAnAncestor) {
  Node* parent = Node::Create("Parent");
  Node* child = Node::Create("Child");
  child->SetParent(parent);
  (void)child->WorldPosition();
  uint64_t v0 = child->WorldVersion();
  parent->SetLocalPosition({1, 0, 0});
  uint64_t v1 = child->WorldVersion();
  EXPECT_NE(v1, v0);
  // Moved again with nobody reading the transform in between: still a different transform.
  parent->SetLocalPosition({2, 0, 0});
  uint64_t v2 = child->WorldVersion();
  EXPECT_NE(v2, v1);
  parent->SetLocalScale({2, 2, 1});
  parent->SetLocalRotation({0, 0, 30});
  EXPECT_NE(child->WorldVersion(), v2);
  // Equal versions still mean the same transform.
  uint64_t v3 = child->WorldVersion();
  Vec3 p = child->WorldPosition();
  EXPECT_EQ(child->WorldVersion(), v3);
  EXPECT_EQ(child->WorldPosition().x, p.x);
}

}  // namespace
