/*
 * Exercises routines and delayed calls on a component by stepping the global world by hand. A
 * fresh world and one host component are made for each test, and the coroutines report through
 * pointers to the test's locals, which are checked after a known number of frames. A started
 * routine runs at once up to its first wait, so the counts already include one step before any
 * frame has passed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    host = Node::Create("host")->AddComponent<Host>();
  }
  void TearDown() override { World::Get().Reset(); }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) World::Get().Step(dt);
  }
  Host* host = nullptr;
};

// Never returns, so the counter must stay valid for as long as the world is stepped with this
// routine alive.
Task<> CountFrames(int* counter) {
  for (;;) {
    ++*counter;
    co_await NextFrame();
  }
}

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
  int n = 0;
  host->StartRoutine(CountFrames(&n));
  EXPECT_EQ(n, 1);
  Frames(3);
  EXPECT_EQ(n, 4);
}

Task<> WaitSeconds(float s, double* doneAt) {
  co_await Seconds(s);
  *doneAt = Time::time();
}

// At 1/60 s a frame, 1.5 s takes 90 frames: after 89 the clock is near 1.483 and the wait must
// still hold. Two more frames, not one, leave room for rounding in the summed float steps.
TEST_F(RoutineTest, SecondsWaitsForGameTime) {
  double doneAt = -1;
  host->StartRoutine(WaitSeconds(1.5f, &doneAt));
  Frames(89);
  EXPECT_LT(doneAt, 0);
  Frames(2);
  EXPECT_GE(doneAt, 1.5);
  EXPECT_LT(doneAt, 1.5 + 2.0 / 60);
  EXPECT_EQ(host->RunningRoutines(), 0);
}

// The awaiter is a named local here, so it is awaited as an lvalue and lives in the coroutine
// frame across the wait.
Task<std::string> Produce(bool* flag) {
  auto ready = Until([flag] { return *flag; });
  co_await ready;
  co_return std::string("made");
}

Task<> HoldWhileWaiting(std::shared_ptr<int> shared, long* countAfter) {
  auto ready = Until([shared] { return *shared > 0; });
  co_await ready;
  *countAfter = shared.use_count();
}

TEST_F(RoutineTest, NamedAwaiterKeepsItsCapturesExactlyOnce) {
  auto shared = std::make_shared<int>(0);
  long countAfter = 0;
  host->StartRoutine(HoldWhileWaiting(shared, &countAfter));
  *shared = 1;
  Frames(1);
  // The routine's parameter, its awaiter's capture (moved into the wait) and ours.
  EXPECT_GE(countAfter, 2);
  Frames(1);
  // Only the test's own pointer is left once the coroutine frame, with its parameter and awaiter,
  // has been destroyed; a higher count would mean a leaked copy.
  EXPECT_EQ(shared.use_count(), 1);
}

Task<> Consume(bool* flag, std::string* out) {
  *out = co_await Produce(flag);
}

TEST_F(RoutineTest, AwaitingATaskDeliversItsValue) {
  bool flag = false;
  std::string out;
  host->StartRoutine(Consume(&flag, &out));
  Frames(5);
  EXPECT_EQ(out, "");
  flag = true;
  Frames(1);
  EXPECT_EQ(out, "made");
}

TEST_F(RoutineTest, UntilIsFirstCheckedOnTheNextFrame) {
  bool flag = true;
  std::string out;
  host->StartRoutine(Consume(&flag, &out));
  EXPECT_EQ(out, "");  // never completes in the frame it was started
  Frames(1);
  EXPECT_EQ(out, "made");
}

// Lives as a local inside a coroutine, so the flag turns false exactly when that coroutine's frame
// is destroyed, even though the loop never ends.
struct Tracker {
  bool* alive;
  explicit Tracker(bool* a) : alive(a) { *alive = true; }
  ~Tracker() { *alive = false; }
};

Task<> Inner(bool* innerAlive) {
  Tracker t(innerAlive);
  for (;;) co_await NextFrame();
}

Task<> Outer(bool* outerAlive, bool* innerAlive) {
  Tracker t(outerAlive);
  co_await Inner(innerAlive);
}

// The owner holds only the outer routine, which is suspended on the inner one; both flags must
// fall, so destruction has to reach the nested frame too.
TEST_F(RoutineTest, RoutineDiesWithItsOwnerDestroyed) {
  bool outer = false, inner = false;
  host->StartRoutine(Outer(&outer, &inner));
  EXPECT_TRUE(outer && inner);
  Destroy(host->GetNode());
  Frames(1);
  EXPECT_FALSE(outer);
  EXPECT_FALSE(inner);
}

// Reactivating the node before the next frame must not revive the routine: n keeps the 1 from its
// immediate first step.
TEST_F(RoutineTest, RoutineDiesWhenOwnerIsDisabled) {
  int n = 0;
  host->StartRoutine(CountFrames(&n));
  host->GetNode()->SetActive(false);
  host->GetNode()->SetActive(true);
  Frames(3);
  EXPECT_EQ(n, 1);
}

Task<> StopSelf(Component* owner, int* steps) {
  ++*steps;
  co_await NextFrame();
  ++*steps;
  owner->StopAllRoutines();
  ++*steps;  // the frame finishes this step, then is destroyed at its next wait
  co_await NextFrame();
  ++*steps;
}

// Steps reach 1 on start and 2 and 3 in the next frame; the fourth increment would show that the
// stopped routine was resumed.
TEST_F(RoutineTest, StopAllRoutinesFromInsideARoutineIsSafe) {
  int steps = 0;
  host->StartRoutine(StopSelf(host, &steps));
  Frames(3);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(host->RunningRoutines(), 0);
}

TEST_F(RoutineTest, InvokeAndInvokeRepeating) {
  int once = 0, rep = 0;
  host->Invoke([&] { ++once; }, 0.5f);
  host->InvokeRepeating([&] { ++rep; }, 0.1f, 0.25f);
  Frames(60);  // one second
  EXPECT_EQ(once, 1);
  EXPECT_EQ(rep, 4);  // 0.1, 0.35, 0.6, 0.85
  // The next repeat would be due at 1.1 s, inside the second batch of frames, so an unchanged
  // count proves the cancel.
  host->CancelInvoke();
  Frames(60);
  EXPECT_EQ(rep, 4);
}

TEST_F(RoutineTest, InvokeIsCancelledWhenOwnerIsDestroyed) {
  int calls = 0;
  host->Invoke([&] { ++calls; }, 0.1f);
  DestroyImmediate(host->GetNode());
  // Thirty frames are half a second, well past the 0.1 s delay.
  Frames(30);
  EXPECT_EQ(calls, 0);
}

}  // namespace
