// How the frame walks components: every type gets the hooks it overrides however it
// declares them, the passes keep registration order, and a hook may destroy anything
// (itself, a sibling, its parent, the whole scene) without a destroyed component being
// called again or freed memory being read (run under the address sanitizer).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

// Overrides every frame hook publicly.
class PublicHooks : public Component {
 public:
  void Update() override { calls.push_back("public.Update"); }
  void LateUpdate() override { calls.push_back("public.LateUpdate"); }
  void FixedUpdate() override { calls.push_back("public.FixedUpdate"); }
};

// Overrides them where a caller outside the class cannot see them.
class PrivateHooks : public Component {
 private:
  void Update() override { calls.push_back("private.Update"); }
  void LateUpdate() override { calls.push_back("private.LateUpdate"); }
  void FixedUpdate() override { calls.push_back("private.FixedUpdate"); }
};

// Inherits the overrides of a base without declaring any of its own.
class Inherited : public PublicHooks {};

// Overrides LateUpdate only.
class LateOnly : public Component {
 protected:
  void LateUpdate() override { calls.push_back("late.LateUpdate"); }
};

std::vector<std::string> Frame() {
  calls.clear();
  World::Get().Step(0.02f);
  return calls;
}

class FrameWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    calls.clear();
  }
  void TearDown() override { World::Get().Reset(); }
};

TEST_F(FrameWalkTest, EveryWayOfDeclaringAHookIsCalled) {
  ComponentRegistry::Register<PrivateHooks>("FrameWalkPrivateHooks");
  struct Case {
    const char* what;
    std::function<void(Node*)> add;
    std::vector<std::string> expect;
  };
  const std::vector<std::string> pub{"public.FixedUpdate", "public.Update", "public.LateUpdate"};
  const std::vector<std::string> priv{"private.FixedUpdate", "private.Update", "private.LateUpdate"};
  const std::vector<Case> cases{
      {"public overrides", [](Node* n) { n->AddComponent<PublicHooks>(); }, pub},
      {"private overrides", [](Node* n) { n->AddComponent<PrivateHooks>(); }, priv},
      {"overrides of a base", [](Node* n) { n->AddComponent<Inherited>(); }, pub},
      {"one hook only", [](Node* n) { n->AddComponent<LateOnly>(); }, {"late.LateUpdate"}},
      {"made by the registry", [](Node* n) { n->Attach(ComponentRegistry::Create("FrameWalkPrivateHooks"), true); },
       priv},
      {"made by hand, type unknown", [](Node* n) { n->Attach(std::make_shared<PrivateHooks>(), true); }, priv},
  };
  for (const auto& c : cases) {
    World::Get().Reset();
    c.add(Node::Create("n"));
    World::Get().Step(0.001f);  // Start
    EXPECT_EQ(Frame(), c.expect) << c.what;
  }
}

// Records its hooks and runs an action in the hook named by `when`.
class Actor : public Component {
 public:
  std::string id;
  std::string when;
  std::function<void(Actor*)> act;
  int afterwards = 0;  // written after the action, so a freed actor shows under the sanitizer
  explicit Actor(std::string id_) : id(std::move(id_)) {}
  void StartTicking() {
    // One routine and one repeating call, so the schedule pass visits this actor too.
    StartRoutine(Tick());
    InvokeRepeating([this] { Hook("Invoke"); }, 0, 0.001f);
  }

 protected:
  void FixedUpdate() override { Hook("FixedUpdate"); }
  void Update() override { Hook("Update"); }
  void LateUpdate() override { Hook("LateUpdate"); }
  void OnApplicationFocus(bool) override { Hook("Focus"); }

 private:
  Task<> Tick() {
    for (;;) {
      co_await NextFrame();
      Hook("Routine");
    }
  }
  void Hook(const std::string& hook) {
    calls.push_back(id + "." + hook);
    if (hook == when && act) {
      auto a = std::move(act);
      a(this);
      ++afterwards;
    }
  }
};

// The scene: parent P holding A, B and C in order, each on its own child node, and D on a root of its own.
struct Scene {
  Node* parent = nullptr;
  Actor* a = nullptr;
  Actor* b = nullptr;
  Actor* c = nullptr;
  Actor* d = nullptr;
  Handle<Node> nodeA, nodeB, nodeC, nodeD;
};

Scene Build() {
  Scene s;
  s.parent = Node::Create("P");
  auto child = [&](const char* name) {
    Node* n = Node::Create(name);
    n->SetParent(s.parent);
    auto* actor = n->AddComponent<Actor>(name);
    return actor;
  };
  s.a = child("A");
  s.b = child("B");
  s.c = child("C");
  s.d = Node::Create("D")->AddComponent<Actor>("D");
  for (Actor* x : {s.a, s.b, s.c, s.d}) x->StartTicking();
  s.nodeA = s.a->GetNode()->Self();
  s.nodeB = s.b->GetNode()->Self();
  s.nodeC = s.c->GetNode()->Self();
  s.nodeD = s.d->GetNode()->Self();
  World::Get().Step(0.001f);  // Start
  return s;
}

bool Called(const std::vector<std::string>& seen, const std::string& call) {
  for (auto& c : seen)
    if (c == call) return true;
  return false;
}

TEST_F(FrameWalkTest, HooksDestroyingAnythingNeverReachTheDestroyed) {
  struct Case {
    const char* hook;
    const char* target;  // whose node B destroys at once: self, earlier (A), later (C), parent, scene
  };
  std::vector<Case> cases;
  for (const char* hook : {"FixedUpdate", "Update", "Routine", "Invoke", "LateUpdate"})
    for (const char* target : {"self", "earlier", "later", "parent", "scene"}) cases.push_back({hook, target});
  for (const auto& k : cases) {
    World::Get().Reset();
    Scene s = Build();
    std::string target = k.target;
    s.b->when = k.hook;
    s.b->act = [target](Actor* self) {
      Node* mine = self->GetNode();
      if (target == "self") DestroyImmediate(mine);
      if (target == "earlier") DestroyImmediate(mine->Parent()->Child(0));
      if (target == "later") DestroyImmediate(mine->Parent()->Child(2));
      if (target == "parent") DestroyImmediate(mine->Parent());
      if (target == "scene") World::Get().ClearScene();
      // The destroying hook still runs to its end on a live object.
      calls.push_back(std::string("destroyed:") + (self->IsDestroyed() ? "self" : "other"));
    };
    std::string where = std::string(k.hook) + " / " + k.target;
    auto seen = Frame();
    // Which actors are gone, and after which call none of their hooks may run.
    std::vector<std::string> gone;
    if (target == "self") gone = {"B"};
    if (target == "earlier") gone = {"A"};
    if (target == "later") gone = {"C"};
    if (target == "parent") gone = {"A", "B", "C"};
    if (target == "scene") gone = {"A", "B", "C", "D"};
    size_t at = 0;
    while (at < seen.size() && seen[at].rfind("destroyed:", 0) != 0) ++at;
    ASSERT_LT(at, seen.size()) << where << ": the action never ran";
    for (size_t i = at + 1; i < seen.size(); ++i)
      for (auto& g : gone) EXPECT_NE(seen[i].substr(0, 2), g + ".") << where << ": " << seen[i] << " after destroy";
    // Those left keep running, the next frame too; the destroyed stay silent.
    auto next = Frame();
    for (const char* id : {"A", "B", "C", "D"}) {
      bool isGone = std::find(gone.begin(), gone.end(), id) != gone.end();
      EXPECT_EQ(Called(next, std::string(id) + ".Update"), !isGone) << where << " next frame: " << id;
      EXPECT_EQ(Called(next, std::string(id) + ".Routine"), !isGone) << where << " next frame: " << id;
    }
    EXPECT_EQ(static_cast<bool>(s.nodeB), target != "self" && target != "parent" && target != "scene") << where;
  }
}

TEST_F(FrameWalkTest, PassesRunInRegistrationOrderWhateverOrderRoutinesStartIn) {
  Scene s = Build();  // every actor already ticks, started A, B, C, D
  Frame();
  auto seen = Frame();
  std::vector<std::string> routines;
  for (auto& c : seen)
    if (c.find(".Routine") != std::string::npos) routines.push_back(c);
  EXPECT_EQ(routines, (std::vector<std::string>{"A.Routine", "B.Routine", "C.Routine", "D.Routine"}));

  // Actors that start ticking in reverse order are still stepped in registration order.
  World::Get().Reset();
  std::vector<Actor*> actors;
  for (const char* id : {"E", "F", "G"}) actors.push_back(Node::Create(id)->AddComponent<Actor>(id));
  World::Get().Step(0.001f);
  for (auto it = actors.rbegin(); it != actors.rend(); ++it) (*it)->StartTicking();
  Frame();
  seen = Frame();
  routines.clear();
  for (auto& c : seen)
    if (c.find(".Routine") != std::string::npos) routines.push_back(c);
  EXPECT_EQ(routines, (std::vector<std::string>{"E.Routine", "F.Routine", "G.Routine"}));
}

// Schedules calls on another component from its own scheduled call.
class Caller : public Component {
 public:
  Caller* other = nullptr;
  void Go() {
    Invoke(
        [this] {
          calls.push_back("caller");
          other->Invoke([] { calls.push_back("callee"); }, 0);
        },
        0);
  }
};

TEST_F(FrameWalkTest, ACallScheduledDuringTheSchedulePassRunsWhenTheWalkReachesItsOwner) {
  // A later component scheduled during the pass is reached in the same pass; an earlier one next frame.
  for (bool calleeLater : {true, false}) {
    World::Get().Reset();
    Caller* first = Node::Create("first")->AddComponent<Caller>();
    Caller* second = Node::Create("second")->AddComponent<Caller>();
    Caller* caller = calleeLater ? first : second;
    caller->other = calleeLater ? second : first;
    World::Get().Step(0.001f);
    caller->Go();
    auto seen = Frame();
    if (calleeLater) {
      EXPECT_EQ(seen, (std::vector<std::string>{"caller", "callee"}));
    } else {
      EXPECT_EQ(seen, (std::vector<std::string>{"caller"}));
      EXPECT_EQ(Frame(), (std::vector<std::string>{"callee"}));
    }
  }
}

TEST_F(FrameWalkTest, FocusHookDestroyingALaterNodeSilencesIt) {
  Scene s = Build();
  s.a->when = "Focus";
  s.a->act = [](Actor* self) { DestroyImmediate(self->GetNode()->Parent()->Child(1)); };
  calls.clear();
  World::Get().SendFocus(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Focus", "C.Focus", "D.Focus"}));
}

// Refuses every template it is read from.
class Refuses : public PublicHooks {
 public:
  void Read(const nlohmann::json&, ReadContext& ctx) override { ctx.Fail("refuses", "never reads"); }
};

TEST_F(FrameWalkTest, ComponentsOfAFailedTemplateAreNeverWalked) {
  // The failed tree is freed without being destroyed; the frame must not reach its components.
  ComponentRegistry::Register<PublicHooks>("FrameWalkPublicHooks");
  ComponentRegistry::Register<Refuses>("FrameWalkRefuses");
  auto t = Template::FromText(
      R"({"name":"X","components":[{"type":"FrameWalkPublicHooks"}],"children":[{"name":"Y","components":[{"type":"FrameWalkRefuses"}]}]})",
      "Prefabs/X.json", nullptr);
  ASSERT_TRUE(t);
  std::string err;
  EXPECT_EQ(t->Instantiate(nullptr, &err), nullptr);
  EXPECT_TRUE(Frame().empty());
  Node::Create("n")->AddComponent<LateOnly>();
  World::Get().Step(0.001f);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"late.LateUpdate"}));
}

}  // namespace
