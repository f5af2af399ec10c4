// The lifecycle rules game code relies on (docs/engine-lifecycle.md), one test each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LifeProbe.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

using namespace engine;
using probe::Journal;
using probe::Probe;

namespace {

class LifecycleRulesTest : public ::testing::Test {
 protected:
  // The reset comes first because destroying leftover nodes can make their probes write to the
  // journal. Clearing afterwards gives the test empty records.
  void SetUp() override {
    World::Get().Reset();
    probe::Clear();
  }
  void TearDown() override { World::Get().Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step(1.0f / 60);
  }
  // The enabled flag is set before attaching, so a probe made with false is never enabled on the
  // way in. The raw pointer is taken before the move empties p; it does not own the probe and must
  // not be used once the node has let go of it.
  static Probe* Add(Node* n, const std::string& id, bool enabled = true) {
    auto p = std::make_shared<Probe>(id);
    p->SetEnabled(enabled);
    Probe* raw = p.get();
    n->Attach(std::move(p), true);
    return raw;
  }
  // The node starts as a root and is then moved, so siblings stand in the order of the calls.
  // Under an inactive parent it is already inactive in the hierarchy when probes are added.
  static Node* Child(Node* parent, const std::string& name) {
    Node* n = Node::Create(name);
    n->SetParent(parent);
    return n;
  }
  // Keeps the journal entries that end in the given text, in their original order. The size test
  // comes first because the subtraction would wrap around for a shorter entry. Pass the leading
  // dot: ".Update" matches "p.Update" but not "p.LateUpdate".
  static std::vector<std::string> Only(const std::string& hook) {
    std::vector<std::string> out;
    for (auto& e : Journal())
      if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0) out.push_back(e);
    return out;
  }
};

// Counts before it waits, so starting the routine already gives 1 and each later resume adds one.
Task<> CountFrames(int* counter) {
  for (;;) {
    ++*counter;
    co_await NextFrame();
  }
}

TEST_F(LifecycleRulesTest, SwitchingAComponentOffKeepsItsRoutinesRunning) {
  Probe* p = Add(Node::Create("n"), "p");
  int frames = 0;
  p->StartRoutine(CountFrames(&frames));
  p->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(frames, 4);  // the first run at the start, then one per frame
  EXPECT_EQ(p->RunningRoutines(), 1);
}

TEST_F(LifecycleRulesTest, DeactivatingTheNodeStopsRoutinesEvenOfASwitchedOffComponent) {
  Node* n = Node::Create("n");
  Probe* p = Add(n, "p");
  int frames = 0;
  p->StartRoutine(CountFrames(&frames));
  p->SetEnabled(false);
  // Switching the node off ends the routine for good. Switching it on again does not revive it, so
  // the count stays at the 1 from the start.
  n->SetActive(false);
  n->SetActive(true);
  Frames(3);
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(p->RunningRoutines(), 0);
}

// A scheduled call fires at its time whatever happens to its owner's activity.
struct ScheduleCase {
  const char* name;
  // Called once for each of the two owners, which share a node, so a change to the node must cope
  // with being applied twice.
  void (*change)(Node*, Probe*);
};

void PrintTo(const ScheduleCase& c, std::ostream* os) {
  *os << c.name;
}

class ScheduledCallsSurvive : public LifecycleRulesTest, public ::testing::WithParamInterface<ScheduleCase> {};

// 55 steps of 0.02 s reach 1.1 s. The single call is due at 0.5, the repeating one at 0.25, 0.5,
// 0.75 and 1.0, and its fifth at 1.25 lies beyond the end. A call can only fire on a step, so it
// may be up to 0.02 s late; the tolerance adds a little for rounding.
TEST_P(ScheduledCallsSurvive, OnceAndRepeatingKeepTheirTimes) {
  Node* n = Node::Create("n");
  // One owner per kind of call, so that this checks the owner's activity and nothing else.
  Probe* p = Add(n, "p");
  Probe* q = Add(n, "q");
  std::vector<double> once, repeating;
  p->Invoke([&] { once.push_back(Time::time()); }, 0.5f);
  q->InvokeRepeating([&] { repeating.push_back(Time::time()); }, 0.25f, 0.25f);
  GetParam().change(n, p);
  GetParam().change(n, q);
  for (int i = 0; i < 55; ++i) World::Get().Step(0.02f);  // 1.1 s
  ASSERT_EQ(once.size(), 1u);
  EXPECT_NEAR(once[0], 0.5, 0.021);
  ASSERT_EQ(repeating.size(), 4u);
  for (size_t i = 0; i < repeating.size(); ++i) EXPECT_NEAR(repeating[i], 0.25 * (i + 1), 0.021);
  // The single call is used up after firing, while the repeating one stays scheduled.
  EXPECT_FALSE(p->IsInvoking());
  EXPECT_TRUE(q->IsInvoking());
}

INSTANTIATE_TEST_SUITE_P(OwnerChanges, ScheduledCallsSurvive,
                         ::testing::Values(ScheduleCase{"Untouched", [](Node*, Probe*) {}},
                                           ScheduleCase{"ComponentOff", [](Node*, Probe* p) { p->SetEnabled(false); }},
                                           ScheduleCase{"NodeInactive", [](Node* n, Probe*) { n->SetActive(false); }},
                                           ScheduleCase{"ParentInactive",
                                                        [](Node* n, Probe*) {
                                                          // The second call, made for q, finds the parent from
                                                          // the first and leaves it, so the node is not moved
                                                          // under another one.
                                                          if (n->Parent()) return;
                                                          Node* parent = Node::Create("parent");
                                                          n->SetParent(parent);
                                                          parent->SetActive(false);
                                                        }},
                                           ScheduleCase{"NodeOffAndOnAgain",
                                                        [](Node* n, Probe*) {
                                                          // No frame runs between the two switches, so this
                                                          // shows that the deactivation itself does not cancel
                                                          // or restart a schedule.
                                                          n->SetActive(false);
                                                          n->SetActive(true);
                                                        }}),
                         [](const ::testing::TestParamInfo<ScheduleCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(LifecycleRulesTest, DestroyingTheOwnerEndsItsScheduledCalls) {
  Probe* p = Add(Node::Create("n"), "p");
  int calls = 0;
  p->InvokeRepeating([&] { ++calls; }, 0.1f, 0.1f);
  Frames(12);  // 0.2 s
  // The count is read rather than fixed, because rounding decides whether the call due at 0.2 s
  // has already fired. The 30 frames after the destroy last half a second, long enough for several
  // more calls if the schedule had survived.
  int before = calls;
  EXPECT_GT(before, 0);
  Destroy(p->GetNode());
  Frames(30);
  EXPECT_EQ(calls, before);
}

// Awake depends on the node being active, not on the component being enabled. The switched-off
// probe therefore hears Awake in its place before "on", but gets OnEnable only when it is switched
// on itself.
TEST_F(LifecycleRulesTest, AwakeRunsForASwitchedOffComponentWhenItsNodeFirstBecomesActive) {
  Node* n = Node::Create("n");
  n->SetActive(false);
  Probe* off = Add(n, "off", false);
  Add(n, "on");
  EXPECT_TRUE(Journal().empty());
  n->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"off.Awake", "on.Awake", "on.OnEnable"}));
  Journal().clear();
  off->SetEnabled(true);  // Awake is not repeated
  EXPECT_EQ(Journal(), (std::vector<std::string>{"off.OnEnable"}));
}

TEST_F(LifecycleRulesTest, AwakeRunsForASwitchedOffComponentAddedToAnActiveNode) {
  Add(Node::Create("n"), "off", false);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"off.Awake"}));
  Frames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"off.Awake"}));  // no Start or Update while off
}

// Root R (inactive) holds A{A1, A2} and B, two probes on each node.
class ActivationOrder : public LifecycleRulesTest {
 protected:
  void SetUp() override {
    LifecycleRulesTest::SetUp();
    root = Node::Create("R");
    // The root is switched off before anything is attached, so building the tree runs no hook and
    // the journal is still empty when the test body begins.
    root->SetActive(false);
    Node* a = Child(root, "A");
    Node* a1 = Child(a, "A1");
    Node* a2 = Child(a, "A2");
    Node* b = Child(root, "B");
    for (auto [node, id] :
         std::vector<std::pair<Node*, std::string>>{{root, "r"}, {a, "a"}, {a1, "a1"}, {a2, "a2"}, {b, "b"}}) {
      // On each node "x" is attached before "y", which fixes the order expected among components
      // of one node.
      Add(node, id + "x");
      Add(node, id + "y");
    }
  }
  Node* root = nullptr;
  // Depth first, with a node before its children and siblings in the order they were added.
  // Expected turns it into the journal entries for one hook.
  const std::vector<std::string> treeOrder{"rx", "ry", "ax", "ay", "a1x", "a1y", "a2x", "a2y", "bx", "by"};
  std::vector<std::string> Expected(const std::string& hook) const {
    std::vector<std::string> out;
    for (auto& id : treeOrder) out.push_back(id + "." + hook);
    return out;
  }
};

// The journal must hold ten Awakes followed by ten OnEnables, so in OnEnable a component can rely
// on the whole subtree having been awakened.
TEST_F(ActivationOrder, SwitchingASubtreeOnRunsEveryAwakeBeforeAnyOnEnable) {
  root->SetActive(true);
  std::vector<std::string> expected = Expected("Awake");
  for (auto& e : Expected("OnEnable")) expected.push_back(e);
  EXPECT_EQ(Journal(), expected);
}

TEST_F(ActivationOrder, OnDisableVisitsSiblingsFirstToLastParentsFirst) {
  root->SetActive(true);
  Journal().clear();
  root->SetActive(false);
  EXPECT_EQ(Journal(), Expected("OnDisable"));
}

TEST_F(ActivationOrder, DestroyVisitsSiblingsFirstToLastInBothPasses) {
  root->SetActive(true);
  Journal().clear();
  DestroyImmediate(root);
  EXPECT_EQ(Only(".OnDisable"), Expected("OnDisable"));
  // Children before parents, siblings first to last.
  EXPECT_EQ(Only(".OnDestroy"), (std::vector<std::string>{
                                    "a1x.OnDestroy", "a1y.OnDestroy", "a2x.OnDestroy", "a2y.OnDestroy", "ax.OnDestroy",
                                    "ay.OnDestroy", "bx.OnDestroy", "by.OnDestroy", "rx.OnDestroy", "ry.OnDestroy"}));
  // Every OnDisable comes before the first OnDestroy.
  EXPECT_EQ(Journal().size(), 20u);
  EXPECT_NE(Journal()[9].find(".OnDisable"), std::string::npos);
}

TEST_F(ActivationOrder, DeferredDestroyKeepsTheSameOrder) {
  root->SetActive(true);
  Journal().clear();
  Destroy(root);
  // Destroy only queues the tree, and the hooks run when this frame ends. The frame's own hooks
  // also reach the journal, so the checks filter by hook name.
  Frames(1);
  EXPECT_EQ(Only(".OnDisable"), Expected("OnDisable"));
  EXPECT_EQ(Only(".OnDestroy").front(), "a1x.OnDestroy");
  EXPECT_EQ(Only(".OnDestroy").back(), "ry.OnDestroy");
}

TEST_F(LifecycleRulesTest, DestroyedComponentLetsGoOfItsNode) {
  Node* n = Node::Create("n");
  auto held = std::make_shared<Probe>("p");
  n->Attach(held, true);
  DestroyImmediate(n);
  EXPECT_TRUE(held->IsDestroyed());
  EXPECT_EQ(held->GetNode(), nullptr);
  EXPECT_FALSE(held->IsActiveAndEnabled());
  held->SetEnabled(false);  // letting go is harmless on a destroyed component
  // Switching it on again is the caller's fault: a debug build stops; a release build does nothing.
  EXPECT_DEBUG_DEATH(held->SetEnabled(true), "SetEnabled\\(true\\) on a destroyed object");
  EXPECT_EQ(Only(".OnEnable").size(), 1u);
}

// A frame step belongs to the main loop; from inside a hook it is refused.
TEST_F(LifecycleRulesTest, FrameStepFromInsideAHookIsRefusedWithOneError) {
  Probe* p = Add(Node::Create("n"), "p");
  Frames(1);
  double before = -1, after = -1;
  p->when = probe::Hook::Update;
  // Set after the first frame, so that frame is an ordinary one. The probe clears the action
  // before running it, so it acts in the second frame only.
  p->action = [&](Probe&) {
    before = Time::time();
    World::Get().Step(0.05f);
    after = Time::time();
  };
  LogCapture log;
  Frames(1);
  EXPECT_EQ(before, after);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("World::Step"), std::string::npos);
  Frames(1);  // the world goes on stepping afterwards
  // Three frames give three Updates. A nested step that was let through would have moved the time
  // on and could have added a fourth.
  EXPECT_EQ(Only(".Update").size(), 3u);
}

TEST_F(LifecycleRulesTest, ResetFromInsideAHookIsRefused) {
  Probe* p = Add(Node::Create("n"), "p");
  Frames(1);
  // Runs in Update, the default hook of a probe. The node count of 1 afterwards shows that the
  // running world was not emptied under the hook.
  p->action = [](Probe&) { World::Get().Reset(); };
  LogCapture log;
  Frames(1);
  EXPECT_EQ(World::Get().NodeCount(), 1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("World::Reset"), std::string::npos);
}

TEST_F(LifecycleRulesTest, PauseSentFromInsideAHookReachesEveryoneAndTheFrameGoesOn) {
  Node* n = Node::Create("n");
  Probe* first = Add(n, "first");
  Add(n, "second");
  Add(n, "third");
  Frames(1);
  Journal().clear();
  // The pause is sent while the first of three probes is being updated. The other two must still
  // get their Update, once and in order, so the message must not disturb the walk in progress.
  first->action = [](Probe&) { World::Get().SendPause(true); };
  Frames(1);
  EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"first.Update", "second.Update", "third.Update"}));
  EXPECT_EQ(Only(".LateUpdate").size(), 3u);
}

// A node whose destruction has begun can neither leave its tree nor take new members.
TEST_F(LifecycleRulesTest, MovingNodesOutOfOrIntoADyingTreeIsRefused) {
  Node* tree = Node::Create("tree");
  Node* leaf = Child(tree, "leaf");
  Node* outsider = Node::Create("outsider");
  Probe* p = Add(tree, "p");
  // Handles are taken before the destruction because they can be tested afterwards, when a raw
  // pointer to the leaf may no longer be used.
  Handle<Node> leafHandle = leaf->Self();
  Handle<Node> outsiderHandle = outsider->Self();
  auto made = Template::FromText(R"({"name": "made"})", "Prefabs/Made.json", nullptr);
  ASSERT_TRUE(made);
  // A marker that is not null and is never dereferenced. Finding nullptr later proves that the
  // action ran and that Instantiate returned nothing.
  Node* instance = reinterpret_cast<Node*>(1);
  p->when = probe::Hook::OnDisable;  // parents first: the leaf is not destroyed yet
  p->action = [&](Probe&) {
    leaf->SetParent(nullptr);
    outsider->SetParent(tree);
    instance = made->Instantiate(tree);
  };
  LogCapture log;
  DestroyImmediate(tree);
  EXPECT_FALSE(leafHandle);     // destroyed with its tree
  EXPECT_TRUE(outsiderHandle);  // not swallowed by it
  EXPECT_EQ(outsider->Parent(), nullptr);
  EXPECT_EQ(instance, nullptr);
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_NE(log.Lines()[0].text.find("'leaf' is being destroyed"), std::string::npos) << log.Lines()[0].text;
  EXPECT_NE(log.Lines()[2].text.find("Prefabs/Made.json"), std::string::npos) << log.Lines()[2].text;
  EXPECT_EQ(World::Get().NodeCount(), 1);
}

TEST_F(LifecycleRulesTest, AComponentSitsOnOneNodeOnly) {
  Node* a = Node::Create("a");
  Node* b = Node::Create("b");
  auto p = std::make_shared<Probe>("p");
  a->Attach(p, true);
  LogCapture log;
  // The second attach is refused with one log line and changes nothing: the probe stays on a, b
  // stays empty and Awake is not run again.
  b->Attach(p, true);
  EXPECT_EQ(p->GetNode(), a);
  EXPECT_TRUE(b->Components().empty());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(Only(".Awake").size(), 1u);
}

#ifndef NDEBUG
// Engine-only steps check what the engine itself must keep true, and stop with a message.
TEST_F(LifecycleRulesTest, BrokenEngineInvariantStopsADebugBuildWithAMessage) {
  // In this style the child process starts the test program afresh and runs this test again,
  // instead of continuing from a plain fork, which is unreliable when other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Node* a = Node::Create("a");
  Node* child = Node::Create("child");
  child->SetParent(a);
  auto held = child->shared_from_this();
  // The stop happens in the child process, so the world of this process stays usable for TearDown.
  EXPECT_DEATH(a->AdoptChild(held), "engine invariant broken: Node::AdoptChild: the child already has a parent");
}
#endif

}  // namespace
