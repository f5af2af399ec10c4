// The frame's own bookkeeping stays right whatever a hook does while the engine walks:
//  - the schedule pass skips a component until its earliest scheduled call falls due, so a
//    call added, cancelled or replaced from another component's hook (in any pass, before or
//    after the owner in the walk) must still fire in the frame it is due;
//  - each hook walk stops where the frame's snapshot ended, so a snapshot taken between two
//    walks of one frame (after hooks destroyed components and left holes) must neither skip
//    nor repeat anyone in the walks after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

using namespace engine;

namespace {

// The frame a call fired in, counted by the test (1 is the first frame after the setup).
int frame = 0;
std::vector<std::string> journal;

// Where the driver acts: one of its frame hooks, its routine, its own scheduled call, or an
// end-of-frame call it queues.
enum class Where { FixedUpdate, Update, Routine, Call, LateUpdate, EndOfFrame };

const char* Name(Where w) {
  static const char* names[] = {"FixedUpdate", "Update", "routine", "scheduled call", "LateUpdate", "end of frame"};
  return names[static_cast<int>(w)];
}

// Runs `act` once, in frame `on`, from the chosen place.
class Driver : public Component {
 public:
  Where where = Where::Update;
  int on = 2;
  std::function<void()> act;
  void Arm() {
    if (where == Where::Routine) StartRoutine(Tick());
    if (where == Where::Call) InvokeRepeating([this] { Maybe(Where::Call); }, 0, 1.0 / 60);
  }

 protected:
  void FixedUpdate() override { Maybe(Where::FixedUpdate); }
  void Update() override {
    Maybe(Where::Update);
    if (where == Where::EndOfFrame && frame == on) World::Get().AtEndOfFrame([this] { Run(); });
  }
  void LateUpdate() override { Maybe(Where::LateUpdate); }

 private:
  Task<> Tick() {
    for (;;) {
      co_await NextFrame();
      Maybe(Where::Routine);
    }
  }
  void Maybe(Where w) {
    if (w == where && frame == on) Run();
  }
  void Run() {
    if (auto a = std::move(act)) a();
  }
};

class Target : public Component {};

class FrameBookkeepingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    World::Get().Reset();
    journal.clear();
    frame = 0;
  }
  void TearDown() override { World::Get().Reset(); }
  // Steps frames of 1/60 s, numbering them.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      World::Get().Step(1.0f / 60);
    }
  }
};

// Notes a call of the target with the frame it fired in.
void Record(const char* what) {
  journal.push_back(std::string(what) + "@" + std::to_string(frame));
}

TEST_F(FrameBookkeepingTest, CallsChangedFromAnotherComponentsHookFireWhenDue) {
  // The target always holds a call far ahead, so the schedule pass has learnt to skip it.
  struct Change {
    const char* what;
    std::function<void(Target*)> act;
    // Whether the change makes a call due in the frame of the change (else the next frame).
    bool dueAtOnce;
    std::vector<std::string> expect;  // "@0" stands for the frame the call should fire in
  };
  const std::vector<Change> changes{
      {"a call with no delay", [](Target* t) { t->Invoke([] { Record("near"); }, 0); }, true, {"near@0"}},
      {"every call cancelled, then a near one",
       [](Target* t) {
         t->CancelInvoke();
         t->Invoke([] { Record("near"); }, 0);
       },
       true,
       {"near@0"}},
      {"a repeating call with no delay",
       [](Target* t) { t->InvokeRepeating([] { Record("rep"); }, 0, 100); },
       true,
       {"rep@0"}},
      {"switched off and on again, then a near call",
       [](Target* t) {
         t->SetEnabled(false);
         t->SetEnabled(true);
         t->Invoke([] { Record("near"); }, 0);
       },
       true,
       {"near@0"}},
      {"its node switched off, then a near call",
       [](Target* t) {
         t->GetNode()->SetActive(false);
         t->Invoke([] { Record("near"); }, 0);
       },
       true,
       {"near@0"}},
      // Two frames ahead: never in the frame of the change.
      {"a call in two frames", [](Target* t) { t->Invoke([] { Record("soon"); }, 2.0 / 60 - 1e-4); }, false, {}},
  };
  for (bool targetFirst : {true, false}) {
    for (Where where :
         {Where::FixedUpdate, Where::Update, Where::Routine, Where::Call, Where::LateUpdate, Where::EndOfFrame}) {
      for (const auto& change : changes) {
        std::string trace = std::string(change.what) + " from the driver's " + Name(where) +
                            (targetFirst ? ", target first" : ", target last");
        SCOPED_TRACE(trace);
        World::Get().Reset();
        journal.clear();
        frame = 0;
        Target* target = nullptr;
        if (targetFirst) target = Node::Create("target")->AddComponent<Target>();
        auto* driver = Node::Create("driver")->AddComponent<Driver>();
        if (!targetFirst) target = Node::Create("target")->AddComponent<Target>();
        target->Invoke([] { Record("far"); }, 100);
        driver->where = where;
        driver->on = 3;
        driver->act = [target, &change] { change.act(target); };
        driver->Arm();
        Frames(2);  // the far call has been looked at and skipped
        Frames(1);  // the driver acts
        // Before the schedule pass, or during it ahead of the target, the call runs in this frame;
        // otherwise in the next.
        bool thisFrame = where == Where::FixedUpdate || where == Where::Update ||
                         ((where == Where::Routine || where == Where::Call) && !targetFirst);
        int due = change.dueAtOnce ? (thisFrame ? 3 : 4) : 5;
        Frames(3);
        std::vector<std::string> expect;
        for (auto e : change.expect) expect.push_back(e.replace(e.find("@0"), 2, "@" + std::to_string(due)));
        if (change.expect.empty()) expect.push_back("soon@5");
        EXPECT_EQ(journal, expect);
      }
    }
  }
}

TEST_F(FrameBookkeepingTest, CancellingTheEarliestCallLeavesTheLaterOnesOnTime) {
  // The skip time was set by the earliest call; once it is cancelled the later ones keep their frames.
  Target* target = Node::Create("target")->AddComponent<Target>();
  long long early = target->Invoke([] { Record("early"); }, 1.5 / 60);
  target->Invoke([] { Record("late"); }, 3.5 / 60);
  target->InvokeRepeating([] { Record("rep"); }, 2.5 / 60, 2.0 / 60);
  Frames(1);
  EXPECT_TRUE(target->CancelInvoke(early));
  Frames(6);
  EXPECT_EQ(journal, (std::vector<std::string>{"rep@3", "late@4", "rep@5", "rep@7"}));
}

// Records its frame hooks.
class Walker : public Component {
 public:
  std::string id;
  std::function<void()> inFixedUpdate;
  explicit Walker(std::string id_) : id(std::move(id_)) {}

 protected:
  void FixedUpdate() override {
    journal.push_back(id + ".Fixed");
    if (auto a = std::move(inFixedUpdate)) a();
  }
  void Update() override { journal.push_back(id + ".Update"); }
  void LateUpdate() override { journal.push_back(id + ".Late"); }
  void OnApplicationPause(bool) override { journal.push_back(id + ".Pause"); }
};

// Runs between the fixed steps and the Update walk, outside any walk (set by a test, cleared after).
std::function<void()> beforeUpdate;

TEST_F(FrameBookkeepingTest, ASnapshotBetweenTheWalksOfAFrameNeitherSkipsNorRepeats) {
  static bool hooked = false;
  if (!hooked) {
    // Kept for the process; does nothing unless a test sets it.
    World::Get().BeforeUpdate([] {
      if (beforeUpdate) beforeUpdate();
    });
    hooked = true;
  }
  struct Case {
    const char* what;
    std::vector<const char*> destroyed;  // by A's FixedUpdate, at once
    std::vector<std::string> update;     // the Update walk that follows the pause message
  };
  const std::vector<Case> cases{
      {"one later component destroyed", {"C"}, {"A.Update", "B.Update", "D.Update", "E.Update"}},
      {"the last two destroyed", {"D", "E"}, {"A.Update", "B.Update", "C.Update"}},
      {"every other one destroyed", {"B", "D"}, {"A.Update", "C.Update", "E.Update"}},
      {"the acting one destroyed", {"A"}, {"B.Update", "C.Update", "D.Update", "E.Update"}},
  };
  for (bool newcomer : {false, true}) {
    for (const auto& k : cases) {
      SCOPED_TRACE(std::string(k.what) + (newcomer ? ", a newcomer added" : ""));
      World::Get().Reset();
      std::vector<Walker*> walkers;
      for (const char* id : {"A", "B", "C", "D", "E"}) walkers.push_back(Node::Create(id)->AddComponent<Walker>(id));
      World::Get().Step(0.001f);  // Start
      walkers[0]->inFixedUpdate = [&] {
        for (const char* id : k.destroyed) DestroyImmediate(World::Get().FindGlobal(id));
        // Registered mid-frame: it starts next frame.
        if (newcomer) Node::Create("N")->AddComponent<Walker>("N");
      };
      // The pause message walks a snapshot of its own, outside any walk: the holes are closed here.
      beforeUpdate = [] { World::Get().SendPause(true); };
      journal.clear();
      World::Get().Step(0.02f);  // exactly one fixed step
      beforeUpdate = nullptr;
      std::vector<std::string> alive;
      for (const char* id : {"A", "B", "C", "D", "E"})
        if (std::find(k.destroyed.begin(), k.destroyed.end(), std::string_view(id)) == k.destroyed.end())
          alive.push_back(id);
      // A hears its FixedUpdate before it acts; the others only if they survived.
      std::vector<std::string> expect{"A.Fixed"};
      for (auto& id : alive)
        if (id != "A") expect.push_back(id + ".Fixed");
      for (auto& id : alive) expect.push_back(id + ".Pause");  // not the newcomer: it has not started
      for (auto& u : k.update) expect.push_back(u);
      for (auto& id : alive) expect.push_back(id + ".Late");
      EXPECT_EQ(journal, expect);
      // Next frame every survivor and the newcomer run once each, in order.
      journal.clear();
      World::Get().Step(0.001f);
      if (newcomer) alive.push_back("N");
      std::vector<std::string> next;
      for (auto& id : alive) next.push_back(id + ".Update");
      for (auto& id : alive) next.push_back(id + ".Late");
      EXPECT_EQ(journal, next);
    }
  }
}

}  // namespace
