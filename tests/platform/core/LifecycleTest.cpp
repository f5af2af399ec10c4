/*
 * Drives the engine's world by hand and compares the hooks that components hear with exact
 * expected lists. A local probe component appends "id.Hook" to one shared event list, which tests
 * often clear after their setup so that only the step under test is compared. Creation, activation
 * and immediate destruction run their hooks inside the call, while Start, the updates and deferred
 * destruction need a call to Step. Other tests cover handles, lookup by path or name, reparenting
 * and clearing the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

// Shared by all probes of a test, so it shows the order across components and not just within one.
std::vector<std::string> events;

class Probe : public Component {
 public:
  std::string id;
  // Runs after the Awake event is recorded. AddComponent on an active node calls Awake before it
  // returns, so a test that sets this afterwards must keep the node inactive until then.
  std::function<void(Probe*)> onAwake;
  explicit Probe(std::string id_ = "p") : id(std::move(id_)) {}

 protected:
  void Awake() override {
    events.push_back(id + ".Awake");
    if (onAwake) onAwake(this);
  }
  void OnEnable() override { events.push_back(id + ".OnEnable"); }
  void Start() override { events.push_back(id + ".Start"); }
  void Update() override { events.push_back(id + ".Update"); }
  void LateUpdate() override { events.push_back(id + ".LateUpdate"); }
  void FixedUpdate() override { events.push_back(id + ".FixedUpdate"); }
  void OnDisable() override { events.push_back(id + ".OnDisable"); }
  void OnDestroy() override { events.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The world is reset before the list is cleared, so hooks of leftover components do not show up
  // in the next test.
  void SetUp() override {
    World::Get().Reset();
    events.clear();
  }
  void TearDown() override { World::Get().Reset(); }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
  Node* n = Node::Create("n");
  n->AddComponent<Probe>("a");
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  events.clear();
  // One frame of 0.02 s holds exactly one fixed step, hence a single FixedUpdate, which comes
  // after Start and before Update.
  World::Get().Step(0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepFollowsAccumulatedTime) {
  Node::Create("n")->AddComponent<Probe>("a");
  events.clear();
  for (int i = 0; i < 60; ++i) World::Get().Step(1.0f / 60);
  int fixed = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (auto& e : events) fixed += e == "a.FixedUpdate";
  // One second of frames holds 50 steps of 0.02 s (give or take the float remainder).
  EXPECT_GE(fixed, 49);
  EXPECT_LE(fixed, 50);
}

TEST_F(LifecycleTest, InactiveNodeDefersAwakeUntilActivated) {
  Node* n = Node::Create("n");
  n->SetActive(false);
  n->AddComponent<Probe>("a");
  EXPECT_TRUE(events.empty());
  n->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  events.clear();
  n->SetActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"a.OnDisable"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndStopsUpdates) {
  Node* parent = Node::Create("parent");
  Node* child = Node::Create("child");
  child->SetParent(parent);
  child->AddComponent<Probe>("c");
  // Lets Start and the first updates happen beforehand, so that the silence after the deactivation
  // really means updates have stopped.
  World::Get().Step(0.016f);
  events.clear();
  parent->SetActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable"}));
  EXPECT_FALSE(child->ActiveInHierarchy());
  events.clear();
  World::Get().Step(0.016f);
  EXPECT_TRUE(events.empty());
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndHandlesGoEmpty) {
  Node* n = Node::Create("n");
  Probe* p = n->AddComponent<Probe>("a");
  Handle<Node> hn = n->Self();
  Handle<Probe> hp = p->Self<Probe>();
  World::Get().Step(0.016f);
  events.clear();
  Destroy(n);
  EXPECT_TRUE(hn);  // still there until the frame ends
  World::Get().Step(0.016f);
  EXPECT_FALSE(hn);
  EXPECT_FALSE(hp);
  EXPECT_EQ(events.back(), "a.OnDestroy");
  EXPECT_EQ(World::Get().FindPath("n"), nullptr);
}

// A handle answers from its object while the object lives and is not destroyed; once it is freed
// the handle stays empty, also when new objects are made (one may take the freed memory).
TEST_F(LifecycleTest, HandlesAnswerOnlyForTheirOwnLiveObject) {
  Node* n = Node::Create("n");
  Probe* p = n->AddComponent<Probe>("a");
  Handle<Probe> hp = p->Self<Probe>();
  Handle<Component> hc = hp;
  EXPECT_EQ(hc.Get(), p);
  Handle<Node> hn = n->Self();
  // Keeps the node's memory alive past its destruction. The handle must then come up empty because
  // the node is destroyed, not because it is freed.
  auto keep = n->shared_from_this();
  DestroyImmediate(n);
  EXPECT_EQ(hn.Get(), nullptr) << "a destroyed node still held in memory";
  EXPECT_EQ(hc.Get(), nullptr);
  // Drops the last reference the test holds. Making 64 nodes afterwards gives one a good chance of
  // landing at the old address, where a handle that compared addresses alone would wake up again.
  keep.reset();
  std::vector<Node*> made;
  for (int i = 0; i < 64; ++i) made.push_back(Node::Create("new"));
  EXPECT_EQ(hn.Get(), nullptr);
  EXPECT_EQ(hp.Get(), nullptr);
  Handle<Node> again = made.back()->Self();
  EXPECT_EQ(again.Get(), made.back());
  again.Reset();
  EXPECT_EQ(again.Get(), nullptr);
  EXPECT_FALSE(again == made.back()->Self());
}

TEST_F(LifecycleTest, DestroyImmediateRunsChildrenFirst) {
  Node* parent = Node::Create("parent");
  parent->AddComponent<Probe>("p");
  Node* child = Node::Create("child");
  child->SetParent(parent);
  child->AddComponent<Probe>("c");
  events.clear();
  DestroyImmediate(parent);
  // Disabling goes from parent to child and is finished for the whole tree before destruction
  // starts, which goes from child to parent.
  EXPECT_EQ(events, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
  EXPECT_TRUE(World::Get().Roots().empty());
}

TEST_F(LifecycleTest, ComponentDestroyingItsNodeInAwakeIsSafe) {
  Node* n = Node::Create("n");
  auto* p = n->AddComponent<Probe>("a");
  Handle<Node> h = n->Self();
  p->onAwake = nullptr;
  Node* m = Node::Create("m");
  // The inactive node holds Awake back until the callback is in place; SetActive then triggers it,
  // and the node is destroyed in the middle of its own activation. The handle to n shows that an
  // unrelated node is untouched.
  m->SetActive(false);
  auto* q = m->AddComponent<Probe>("b");
  q->onAwake = [](Probe* self) { DestroyImmediate(self->GetNode()); };
  m->SetActive(true);
  EXPECT_EQ(World::Get().FindPath("m"), nullptr);
  World::Get().Step(0.016f);
  EXPECT_TRUE(h);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
  class Spawner : public Component {
   protected:
    void Update() override {
      // Without this flag a new node would be spawned in every frame.
      if (!done) {
        done = true;
        Node::Create("spawned")->AddComponent<Probe>("s");
      }
    }
    bool done = false;
  };
  Node::Create("n")->AddComponent<Spawner>();
  World::Get().Step(0.016f);
  // Spawner records nothing itself, so the list shows the new probe alone: Awake and OnEnable run
  // at once inside Update, while Start and the updates wait for the next frame.
  EXPECT_EQ(events, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
  events.clear();
  World::Get().Step(0.016f);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "s.Start");
}

TEST_F(LifecycleTest, FindByPathAndGlobalName) {
  Node* a = Node::Create("A");
  Node* b = Node::Create("B");
  b->SetParent(a);
  Node* c = Node::Create("C");
  c->SetParent(b);
  // Find starts below the node it is called on, so "A" is left out, while FindPath begins with the
  // name of a root.
  EXPECT_EQ(a->Find("B/C"), c);
  EXPECT_EQ(World::Get().FindPath("A/B/C"), c);
  EXPECT_EQ(World::Get().FindGlobal("C"), c);
  EXPECT_EQ(c->Path(), "A/B/C");
  EXPECT_EQ(a->Find("B/X"), nullptr);
  // C itself stays switched on but is inactive through its parent, which is enough to hide it from
  // the global search.
  b->SetActive(false);
  EXPECT_EQ(World::Get().FindGlobal("C"), nullptr);  // global search sees active nodes only
}

TEST_F(LifecycleTest, SetParentKeepsWorldPositionWhenAsked) {
  Node* p = Node::Create("p");
  p->SetLocalPosition({10, 5, 0});
  p->SetLocalScale({2, 2, 1});
  Node* c = Node::Create("c");
  c->SetLocalPosition({4, 4, 0});
  c->SetParent(p, true);
  EXPECT_EQ(c->WorldPosition(), (Vec3{4, 4, 0}));
  // Keeping the world position means undoing the parent's offset and scale: (4 - 10) / 2 = -3 and
  // (4 - 5) / 2 = -0.5.
  EXPECT_EQ(c->LocalPosition(), (Vec3{-3, -0.5f, 0}));
  Node* d = Node::Create("d");
  d->SetLocalPosition({1, 1, 0});
  d->SetParent(p, false);
  // Without keeping it, the local position stays and the node moves: 10 + 1 * 2 = 12 and 5 + 1 * 2
  // = 7.
  EXPECT_EQ(d->WorldPosition(), (Vec3{12, 7, 0}));
}

TEST_F(LifecycleTest, ClearSceneKeepsNodesMarkedToSurvive) {
  Node* kept = Node::Create("kept");
  // The mark is the only difference between the two root nodes, so it alone decides which one
  // survives.
  kept->DontDestroyOnLoad();
  Node::Create("gone");
  World::Get().ClearScene();
  EXPECT_NE(World::Get().FindPath("kept"), nullptr);
  EXPECT_EQ(World::Get().FindPath("gone"), nullptr);
}

}  // namespace
