#include "game/YaSingleMono.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {

// One probe class per rule; OnAwake records what the instance was when it ran.
template <SingleRule R, SingleKeep K>
class Probe : public YaSingleMono<Probe<R, K>, R, K> {
 public:
  static inline std::vector<const void*> seenOnAwake;

 protected:
  void OnAwake() override { seenOnAwake.push_back(Probe::Instance()); }
};

// What two creations in a row leave behind.
struct Outcome {
  bool secondIsInstance;  // after both creations
  bool firstKept;         // node kept across loads
  bool secondKept;
  bool secondNodeAlive;  // after the frame ends
  int onAwakeRuns;
  bool onAwakeSawItself;  // the first OnAwake already saw its own object as the instance
};

template <class P>
Outcome CreateTwo() {
  P::seenOnAwake.clear();
  engine::Node* a = engine::Node::Create("First");
  P* first = a->AddComponent<P>();
  engine::Node* b = engine::Node::Create("Second");
  engine::Handle<engine::Node> bHandle = b->Self();
  P* second = b->AddComponent<P>();
  Outcome o{};
  o.secondIsInstance = P::Instance() == second;
  o.firstKept = a->KeptAcrossLoads();
  o.secondKept = b->KeptAcrossLoads();
  o.onAwakeRuns = static_cast<int>(P::seenOnAwake.size());
  o.onAwakeSawItself = !P::seenOnAwake.empty() && P::seenOnAwake[0] == first;
  engine::World::Get().Step(0.0f);
  o.secondNodeAlive = bHandle.Get() != nullptr;
  return o;
}

struct Case {
  std::string name;
  Outcome (*run)();
  Outcome expected;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class YaSingleMonoTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::World::Get().Reset();
  }
  void TearDown() override { engine::World::Get().Reset(); }
};

TEST_P(YaSingleMonoTest, TwoCreationsFollowTheClassRule) {
  const Case& c = GetParam();
  Outcome got = c.run();
  EXPECT_EQ(got.secondIsInstance, c.expected.secondIsInstance);
  EXPECT_EQ(got.firstKept, c.expected.firstKept);
  EXPECT_EQ(got.secondKept, c.expected.secondKept);
  EXPECT_EQ(got.secondNodeAlive, c.expected.secondNodeAlive);
  EXPECT_EQ(got.onAwakeRuns, c.expected.onAwakeRuns);
  EXPECT_TRUE(got.onAwakeSawItself);
}

using S = SingleRule;
using K = SingleKeep;
INSTANTIATE_TEST_SUITE_P(
    Rules, YaSingleMonoTest,
    ::testing::Values(
        // The base rule (GameRoot, CDKeyMgr, MesCallBack...): the last created wins, both run their work.
        Case{"LastWins", &CreateTwo<Probe<S::LastWins, K::Never>>, {true, false, false, true, 2, true}},
        // Taken only if empty, the copy stays.
        Case{"FirstWins", &CreateTwo<Probe<S::FirstWins, K::Never>>, {false, false, false, true, 2, true}},
        // MarketMgr: the copy removes its own node and does no further work.
        Case{"CopyLeaves", &CreateTwo<Probe<S::FirstWinsCopyLeaves, K::Never>>, {false, false, false, false, 1, true}},
        // AudioMgr: only the one that took the slot is kept.
        Case{"CopyLeavesKeptWhenTaken",
             &CreateTwo<Probe<S::FirstWinsCopyLeaves, K::WhenTaken>>,
             {false, true, false, false, 1, true}},
        // ShopsMgr: both nodes are marked, the copy still removes itself.
        Case{"CopyLeavesAlwaysKept",
             &CreateTwo<Probe<S::FirstWinsCopyLeaves, K::Always>>,
             {false, true, true, false, 1, true}}),
    [](const ::testing::TestParamInfo<Case>& p) { return p.param.name; });

// A subclass that brings its own creation work still registers before that work runs.
class WithWork : public YaSingleMono<WithWork> {
 public:
  WithWork* seen = nullptr;

 protected:
  void OnAwake() override { seen = Instance(); }
};

TEST(YaSingleMonoWorkTest, OwnCreationWorkRunsAfterRegistration) {
  engine::Log::SetEcho(false);
  engine::World::Get().Reset();
  auto* w = engine::Node::Create("W")->AddComponent<WithWork>();
  EXPECT_EQ(WithWork::Instance(), w);
  EXPECT_EQ(w->seen, w);
  engine::World::Get().Reset();
  EXPECT_EQ(WithWork::Instance(), nullptr);
}

}  // namespace
