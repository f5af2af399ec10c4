// Routines whose owner dies while they run: the owner (and its frame) must stay
// valid until the routine reaches its next wait, wherever the routine was started.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

class Host : public Component {};

// Counts its frames and clears a flag when its frame is destroyed.
struct Alive {
  bool* flag;
  explicit Alive(bool* f) : flag(f) { *flag = true; }
  ~Alive() { *flag = false; }
};

class RoutineOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Get().Reset(); }
  void TearDown() override { World::Get().Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step(1.0f / 60);
  }
};

// Destroys its own node before its first wait, then keeps using its frame.
Task<> DestroyOwnNode(Host* owner, bool* alive, std::string* log) {
  Alive a(alive);
  std::string local = "before";
  DestroyImmediate(owner->GetNode());
  local += "+after";  // the frame must still be there
  *log = local;
  co_await NextFrame();
  *log += "+resumed";  // never: the routine ends at its wait
}

TEST_F(RoutineOwnerTest, DestroyingItsOwnNodeBeforeTheFirstWaitFromAClickHandler) {
  Host* host = Node::Create("host")->AddComponent<Host>();
  Handle<Host> handle = host->Self<Host>();
  bool alive = false;
  std::string log;
  host->StartRoutine(DestroyOwnNode(host, &alive, &log));  // as a click handler would
  EXPECT_EQ(log, "before+after");
  EXPECT_FALSE(alive);
  EXPECT_FALSE(handle);
  Frames(2);
  EXPECT_EQ(log, "before+after");
}

TEST_F(RoutineOwnerTest, DestroyingItsOwnNodeBeforeTheFirstWaitFromAnEndOfFrameCall) {
  Host* host = Node::Create("host")->AddComponent<Host>();
  bool alive = false;
  std::string log;
  World::Get().AtEndOfFrame([host, &alive, &log] { host->StartRoutine(DestroyOwnNode(host, &alive, &log)); });
  Frames(1);
  EXPECT_EQ(log, "before+after");
  EXPECT_FALSE(alive);
  Frames(2);
  EXPECT_EQ(log, "before+after");
  EXPECT_EQ(World::Get().NodeCount(), 0);
}

// Waits a frame, then destroys another node.
Task<> DestroyOther(Handle<Node> victim, int* steps) {
  ++*steps;
  co_await NextFrame();
  if (Node* v = victim.Get()) DestroyImmediate(v);
  ++*steps;
  co_await NextFrame();
  ++*steps;
}

Task<> CountForever(int* n) {
  for (;;) {
    ++*n;
    co_await NextFrame();
  }
}

TEST_F(RoutineOwnerTest, OwnerDestroyedByAnotherRoutineInTheSameFrame) {
  // Both orders: the victim's routine is walked before or after the killer's.
  for (bool victimFirst : {true, false}) {
    SCOPED_TRACE(victimFirst ? "victim first" : "killer first");
    World::Get().Reset();
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    Node* victimNode = victimFirst ? a : b;
    // The scheduler walks components in the order they were made.
    Host* first = a->AddComponent<Host>();
    Host* second = b->AddComponent<Host>();
    Host* victim = victimFirst ? first : second;
    Host* killer = victimFirst ? second : first;
    int victimSteps = 0, killerSteps = 0;
    bool innerAlive = false;
    victim->StartRoutine(CountForever(&victimSteps));
    victim->StartRoutine([](bool* flag) -> Task<> {
      Alive inner(flag);
      for (;;) co_await NextFrame();
    }(&innerAlive));
    killer->StartRoutine(DestroyOther(victimNode->Self(), &killerSteps));
    Frames(1);
    EXPECT_EQ(killerSteps, 2);
    EXPECT_EQ(victimSteps, victimFirst ? 2 : 1);  // stepped this frame only if walked first
    EXPECT_FALSE(innerAlive);
    Frames(2);
    EXPECT_EQ(killerSteps, 3);
    EXPECT_EQ(victimSteps, victimFirst ? 2 : 1);
    EXPECT_EQ(World::Get().NodeCount(), 1);
  }
}

// Outside the frame step nothing else holds the owner: a routine it started on
// another node destroys it while its own routine is still running.
TEST_F(RoutineOwnerTest, OwnerDestroyedByARoutineItStartedFromAClickHandler) {
  Host* victim = Node::Create("victim")->AddComponent<Host>();
  Host* killer = Node::Create("killer")->AddComponent<Host>();
  bool victimAlive = false;
  std::string log;
  victim->StartRoutine([](Host* self, Host* k, bool* alive, std::string* out) -> Task<> {
    Alive a(alive);
    k->StartRoutine([](Handle<Node> target, std::string* o) -> Task<> {
      *o += "killer";
      if (Node* t = target.Get()) DestroyImmediate(t);
      co_await NextFrame();
      *o += "+killer resumed";
    }(self->GetNode()->Self(), out));
    *out += "+victim goes on";  // its frame and its owner must still be there
    co_await NextFrame();
    *out += "+never";
  }(victim, killer, &victimAlive, &log));
  EXPECT_EQ(log, "killer+victim goes on");
  EXPECT_FALSE(victimAlive);
  Frames(2);
  EXPECT_EQ(log, "killer+victim goes on+killer resumed");
  EXPECT_EQ(World::Get().NodeCount(), 1);
}

// Starts a routine on another node, then destroys that node, then destroys its own.
Task<> StartThenDestroy(Host* self, Host* other, bool* otherAlive, bool* selfAlive, int* steps) {
  Alive mine(selfAlive);
  other->StartRoutine([](bool* flag) -> Task<> {
    Alive a(flag);
    for (;;) co_await NextFrame();
  }(otherAlive));
  ++*steps;
  DestroyImmediate(other->GetNode());
  ++*steps;
  DestroyImmediate(self->GetNode());
  ++*steps;
  co_await NextFrame();
  ++*steps;
}

TEST_F(RoutineOwnerTest, StartsARoutineOnANodeThenDestroysItAndItsOwn) {
  for (bool inFrame : {false, true}) {
    SCOPED_TRACE(inFrame ? "from a routine pass" : "from a click handler");
    World::Get().Reset();
    Host* self = Node::Create("self")->AddComponent<Host>();
    Host* other = Node::Create("other")->AddComponent<Host>();
    bool otherAlive = false, selfAlive = false;
    int steps = 0;
    if (inFrame) {
      self->StartRoutine([](Host* s, Host* o, bool* oa, bool* sa, int* n) -> Task<> {
        co_await NextFrame();
        co_await StartThenDestroy(s, o, oa, sa, n);
      }(self, other, &otherAlive, &selfAlive, &steps));
      Frames(1);
    } else {
      self->StartRoutine(StartThenDestroy(self, other, &otherAlive, &selfAlive, &steps));
    }
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(otherAlive);
    EXPECT_FALSE(selfAlive);
    Frames(2);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(World::Get().NodeCount(), 0);
  }
}

// A routine on the same node starts a second one there, which destroys the node before its first wait.
TEST_F(RoutineOwnerTest, NestedStartOnTheSameNodeThatDestroysIt) {
  Host* host = Node::Create("host")->AddComponent<Host>();
  bool outerAlive = false, innerAlive = false;
  std::string log;
  host->StartRoutine([](Host* h, bool* oa, bool* ia, std::string* out) -> Task<> {
    Alive a(oa);
    h->StartRoutine(DestroyOwnNode(h, ia, out));
    *out += "+outer";  // the outer frame is still running here
    co_await NextFrame();
    *out += "+never";
  }(host, &outerAlive, &innerAlive, &log));
  EXPECT_EQ(log, "before+after+outer");
  EXPECT_FALSE(outerAlive);
  EXPECT_FALSE(innerAlive);
  Frames(2);
  EXPECT_EQ(log, "before+after+outer");
}

}  // namespace
