// What a routine or a scheduled call may do to its owner while the scheduler
// walks its lists, as a table: who acts (a routine in the routine pass, a
// routine started from a click handler, from Update or at the end of a frame, a
// single or a repeating call) times what it does. Bystanders around the actor
// show that the walk neither skips nor repeats anyone and that what was
// stopped stays stopped.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

enum class Actor { RoutinePass, RoutineClick, RoutineUpdate, RoutineEndOfFrame, Call, RepeatingCall };
enum class Action { StartRoutine, CancelOwnCall, CancelInvoke, StopAllRoutines, Destroy, DestroyNow, Deactivate };

const char* Name(Actor a) {
  switch (a) {
    case Actor::RoutinePass:
      return "routine in the routine pass";
    case Actor::RoutineClick:
      return "routine started by a click handler";
    case Actor::RoutineUpdate:
      return "routine started in Update";
    case Actor::RoutineEndOfFrame:
      return "routine started at the end of a frame";
    case Actor::Call:
      return "scheduled call";
    case Actor::RepeatingCall:
      return "repeating call";
  }
  return "?";
}

const char* Name(Action a) {
  switch (a) {
    case Action::StartRoutine:
      return "starts a routine";
    case Action::CancelOwnCall:
      return "cancels its own call";
    case Action::CancelInvoke:
      return "cancels every call";
    case Action::StopAllRoutines:
      return "stops every routine";
    case Action::Destroy:
      return "destroys its node at the end of the frame";
    case Action::DestroyNow:
      return "destroys its node at once";
    case Action::Deactivate:
      return "deactivates its node";
  }
  return "?";
}

Task<> Count(int* n) {
  for (;;) {
    ++*n;
    co_await NextFrame();
  }
}

// What the components saw; kept outside them, since some of them are destroyed.
struct Seen {
  int before = 0, after = 0, calls = 0, started = 0, sibling = 0, other = 0;
  int actions = 0;
  long long actFrame = -1, ownId = 0;
  int beforeAtAct = 0, afterAtAct = 0, callsAtAct = 0, siblingAtAct = 0;
  bool goneAtOnce = false;
};

class Counter : public Component {
 public:
  void Begin(int* steps) { StartRoutine(Count(steps)); }
};

// The component that acts, with bystander routines before and after the acting one and a repeating call.
class Owner : public Component {
 public:
  Owner(Actor a, Action b, Seen* s) : actor(a), action(b), seen(s) {}

  void Setup() {
    StartRoutine(Count(&seen->before));
    if (actor == Actor::RoutinePass)
      StartRoutine([](Owner* o) -> Task<> {
        co_await NextFrame();
        o->Act();
        co_await NextFrame();
      }(this));
    StartRoutine(Count(&seen->after));
    InvokeRepeating([s = seen] { ++s->calls; }, 1.0 / 60, 1.0 / 60);
    if (actor == Actor::Call) seen->ownId = Invoke([this] { Act(); }, 0);
    if (actor == Actor::RepeatingCall) seen->ownId = InvokeRepeating([this] { Act(); }, 1.0 / 60, 1.0 / 60);
  }
  void StartActing() {
    if (seen->actFrame >= 0) return;
    StartRoutine([](Owner* o) -> Task<> {
      o->Act();
      co_await NextFrame();
    }(this));
  }

 protected:
  void Update() override {
    if (actor == Actor::RoutineUpdate) StartActing();
    if (actor == Actor::RoutineEndOfFrame) {
      Handle<Owner> self = Self<Owner>();
      World::Get().AtEndOfFrame([self] {
        if (Owner* o = self.Get()) o->StartActing();
      });
    }
  }

 private:
  void Act() {
    ++seen->actions;
    if (seen->actFrame >= 0) return;  // a repeating call acts on its first call only
    seen->actFrame = Time::frameCount();
    seen->beforeAtAct = seen->before;
    seen->afterAtAct = seen->after;
    seen->callsAtAct = seen->calls;
    seen->siblingAtAct = seen->sibling;
    Handle<Owner> self = Self<Owner>();
    switch (action) {
      case Action::StartRoutine:
        StartRoutine(Count(&seen->started));
        break;
      case Action::CancelOwnCall:
        CancelInvoke(seen->ownId);
        break;
      case Action::CancelInvoke:
        CancelInvoke();
        break;
      case Action::StopAllRoutines:
        StopAllRoutines();
        break;
      case Action::Destroy:
        engine::Destroy(GetNode());
        break;
      case Action::DestroyNow:
        DestroyImmediate(GetNode());
        break;
      case Action::Deactivate:
        GetNode()->SetActive(false);
        break;
    }
    seen->goneAtOnce = !self;
  }

  Actor actor;
  Action action;
  Seen* seen;
};

TEST(SchedulerActionTest, WhatARoutineOrCallMayDoWhileTheSchedulerWalks) {
  constexpr int kFrames = 3;
  for (Actor actor : {Actor::RoutinePass, Actor::RoutineClick, Actor::RoutineUpdate, Actor::RoutineEndOfFrame,
                      Actor::Call, Actor::RepeatingCall}) {
    for (Action action : {Action::StartRoutine, Action::CancelOwnCall, Action::CancelInvoke, Action::StopAllRoutines,
                          Action::Destroy, Action::DestroyNow, Action::Deactivate}) {
      bool isCall = actor == Actor::Call || actor == Actor::RepeatingCall;
      if (action == Action::CancelOwnCall && !isCall) continue;  // a routine ends itself by returning
      SCOPED_TRACE(::testing::Message() << Name(actor) << " " << Name(action));
      World::Get().Reset();
      Seen seen;
      Node* node = Node::Create("owner");
      auto* owner = node->AddComponent<Owner>(actor, action, &seen);
      node->AddComponent<Counter>()->Begin(&seen.sibling);
      Handle<Owner> handle = owner->Self<Owner>();
      Handle<Node> nodeHandle = node->Self();
      owner->Setup();
      Node::Create("other")->AddComponent<Counter>()->Begin(&seen.other);
      if (actor == Actor::RoutineClick) owner->StartActing();
      for (int i = 0; i < kFrames; ++i) World::Get().Step(1.0f / 60);

      ASSERT_GE(seen.actFrame, 0) << "the actor never acted";
      // The other node is walked exactly once per frame whatever happens beside it.
      EXPECT_EQ(seen.other, 1 + kFrames);
      int framesAfterAct = kFrames - static_cast<int>(seen.actFrame);
      if (action == Action::Destroy) {
        // Queued: gone after the frame; nothing of it runs in a later frame.
        EXPECT_FALSE(handle);
        EXPECT_LE(seen.before, seen.beforeAtAct + 1);
        EXPECT_LE(seen.after, seen.afterAtAct + 1);
        EXPECT_LE(seen.calls, seen.callsAtAct + 1);
        EXPECT_LE(seen.sibling, seen.siblingAtAct + 1);
        EXPECT_EQ(World::Get().NodeCount(), 1);
        continue;
      }
      bool gone = action == Action::DestroyNow;
      bool stopsRoutines = action == Action::StopAllRoutines || gone || action == Action::Deactivate;
      EXPECT_EQ(seen.goneAtOnce, gone);
      EXPECT_EQ(bool(handle), !gone);
      EXPECT_EQ(World::Get().NodeCount(), gone ? 1 : 2);
      if (action == Action::Deactivate) {
        EXPECT_FALSE(nodeHandle->ActiveInHierarchy());
      }
      // The sibling component stops with its node and is untouched otherwise.
      bool siblingStops = gone || action == Action::Deactivate;
      EXPECT_EQ(seen.sibling, siblingStops ? seen.siblingAtAct : 1 + kFrames);
      if (stopsRoutines) {
        EXPECT_EQ(seen.before, seen.beforeAtAct);
        EXPECT_EQ(seen.after, seen.afterAtAct);
        if (!gone) {
          EXPECT_EQ(owner->RunningRoutines(), 0);
        }
      } else {
        // Neither skipped nor stepped twice, before or after the actor in the list.
        EXPECT_EQ(seen.before, 1 + kFrames);
        EXPECT_EQ(seen.after, 1 + kFrames);
      }
      // Whether scheduled calls outlive a deactivation is the lifecycle's rule, tested with it.
      if (action == Action::CancelInvoke || gone) {
        EXPECT_EQ(seen.calls, seen.callsAtAct);
        if (!gone) {
          EXPECT_FALSE(owner->IsInvoking());
        }
      } else if (action != Action::Deactivate) {
        EXPECT_EQ(seen.calls, kFrames);
      }
      if (action == Action::StartRoutine) {
        EXPECT_EQ(seen.started, 1 + framesAfterAct);
      }
      if (action == Action::CancelOwnCall) {
        EXPECT_FALSE(owner->IsInvoking(seen.ownId));
      }
      // A repeating actor that was not cancelled goes on once per frame (scheduled calls
      // outlive their node's deactivation).
      bool keepsRepeating =
          actor == Actor::RepeatingCall &&
          (action == Action::StartRoutine || action == Action::StopAllRoutines || action == Action::Deactivate);
      EXPECT_EQ(seen.actions, keepsRepeating ? 1 + framesAfterAct : 1);
    }
  }
  World::Get().Reset();
}

}  // namespace
