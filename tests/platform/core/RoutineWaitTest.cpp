// When a wait that is already over resumes: every wait is first checked in the
// routine pass of the frame after the one it began in, wherever the routine runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// Every point a wait can begin at; the test runs each of them against each kind of wait.
enum class Where { Outside, Awake, Start, FixedUpdate, Update, Routine, ScheduledCall, LateUpdate, EndOfFrame };
enum class Wait { UntilTrue, ZeroSeconds, ZeroRealSeconds, NextFrame };

const char* Name(Where w) {
  switch (w) {
    case Where::Outside:
      return "outside the frame";
    case Where::Awake:
      return "Awake";
    case Where::Start:
      return "Start";
    case Where::FixedUpdate:
      return "FixedUpdate";
    case Where::Update:
      return "Update";
    case Where::Routine:
      return "another routine";
    case Where::ScheduledCall:
      return "a scheduled call";
    case Where::LateUpdate:
      return "LateUpdate";
    case Where::EndOfFrame:
      return "end of frame";
  }
  // The switch has no default, so compilers can warn about an unhandled enumerator; this return
  // covers values outside the enum.
  return "?";
}

// Frame numbers start at -1, so a routine that never started or never resumed fails the checks
// instead of passing by chance.
struct Record {
  long long startFrame = -1;
  long long resumeFrame = -1;
  bool resumedAfterUpdate = false;
  bool resumedBeforeLateUpdate = false;
};

// The two flags are passed as pointers because their values at the moment of resuming matter, not
// those at the start.
Task<> AwaitOnce(Wait w, Record* rec, const bool* updated, const bool* lateUpdated) {
  rec->startFrame = Time::frameCount();
  switch (w) {
    case Wait::UntilTrue: {
      auto ready = Until([] { return true; });
      co_await ready;
      break;
    }
    case Wait::ZeroSeconds:
      co_await Seconds(0);
      break;
    case Wait::ZeroRealSeconds:
      co_await WaitRealSeconds(0);
      break;
    case Wait::NextFrame:
      co_await NextFrame();
      break;
  }
  rec->resumeFrame = Time::frameCount();
  rec->resumedAfterUpdate = *updated;
  rec->resumedBeforeLateUpdate = !*lateUpdated;
}

// Starts the routine from the hook it is told to, in the first frame that hook runs.
class Starter : public Component {
 public:
  Starter(Where w, Wait wt, Record* r) : where(w), wait(wt), rec(r) {}
  // Hooks such as Update call this every frame; the guard keeps one routine per case, so the
  // record is written once.
  void Go() {
    if (done) return;
    done = true;
    StartRoutine(AwaitOnce(wait, rec, &updated, &lateUpdated));
  }
  // Together these mark the position in the frame: updated true with lateUpdated false holds only
  // between Update and LateUpdate.
  bool updated = false, lateUpdated = false;

 protected:
  void Awake() override {
    if (where == Where::Awake) Go();
  }
  void Start() override {
    if (where == Where::Start) Go();
    // The component is a parameter, not a capture: the lambda object dies at the end of this
    // statement, while parameters are kept in the coroutine frame across the wait.
    if (where == Where::Routine)
      StartRoutine([](Starter* s) -> Task<> {
        co_await NextFrame();
        s->Go();
      }(this));
    if (where == Where::ScheduledCall) Invoke([this] { Go(); }, 0);
  }
  void FixedUpdate() override {
    updated = lateUpdated = false;
    if (where == Where::FixedUpdate) Go();
  }
  // Clears lateUpdated as well, so a frame without a FixedUpdate still leaves the pair right for
  // the routine pass.
  void Update() override {
    updated = true;
    lateUpdated = false;
    if (where == Where::Update) Go();
  }
  void LateUpdate() override {
    lateUpdated = true;
    if (where == Where::LateUpdate) Go();
    if (where == Where::EndOfFrame) World::Get().AtEndOfFrame([this] { Go(); });
  }

 private:
  Where where;
  Wait wait;
  Record* rec;
  bool done = false;
};

TEST(RoutineWaitTest, AWaitAlreadyOverResumesInTheNextFramesRoutinePass) {
  for (Where where : {Where::Outside, Where::Awake, Where::Start, Where::FixedUpdate, Where::Update, Where::Routine,
                      Where::ScheduledCall, Where::LateUpdate, Where::EndOfFrame}) {
    for (Wait wait : {Wait::UntilTrue, Wait::ZeroSeconds, Wait::ZeroRealSeconds, Wait::NextFrame}) {
      SCOPED_TRACE(::testing::Message() << "started from " << Name(where) << ", wait " << static_cast<int>(wait));
      World::Get().Reset();
      Record rec;
      auto* s = Node::Create("s")->AddComponent<Starter>(where, wait, &rec);
      World::Get().Step(1.0f / 60);
      // One frame has already run, so this start falls between two steps and after that frame's
      // LateUpdate.
      if (where == Where::Outside) s->Go();
      // Several frames are allowed because some cases start late: the one from another routine
      // waits a frame before it calls Go. A late resume then shows up as a wrong frame number, not
      // as a missing one.
      for (int i = 0; i < 4; ++i) World::Get().Step(1.0f / 60);
      ASSERT_GE(rec.startFrame, 0);
      EXPECT_EQ(rec.resumeFrame, rec.startFrame + 1);
      EXPECT_TRUE(rec.resumedAfterUpdate);
      EXPECT_TRUE(rec.resumedBeforeLateUpdate);
    }
  }
  // The loop resets only before each case, so the last one is cleared here.
  World::Get().Reset();
}

}  // namespace
