// What a hook may do to the tree while the engine walks it: every hook a probe
// hears, crossed with every structural change it might make. Whatever the
// change, no hook may reach a destroyed or inactive component, every life must
// close (Awake with OnDestroy, OnEnable with OnDisable) and nothing may touch
// freed memory (run under AddressSanitizer).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LifeProbe.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

using namespace engine;
using probe::Hook;
using probe::Probe;

namespace {

// How the hook under test is made to run.
enum class Trigger { Activate, Instantiate, Frames, Deactivate, DestroyNow, DestroyLater };

// The change the hook makes.
enum class Action {
  // The order is part of the contract: AllCases casts 0 up to LoadScene to this type, and
  // kActionNames is indexed by the value. A new action goes before LoadScene, with its name at the
  // same position in that table.
  DestroySelfNow,
  DestroySiblingNow,
  DestroyNephewNow,
  DestroyParentNow,
  ClearParentsChildren,
  DestroySiblingLater,
  DestroyOwnComponentLater,
  DeactivateSelf,
  DeactivateSibling,
  DeactivateParent,
  ToggleParent,
  ActivateDormant,
  MoveSiblingUnderDormant,
  MoveSiblingToRoots,
  MoveSelfUnderOther,
  MoveOtherUnderSibling,
  ReorderSiblings,
  InstantiateUnderParent,
  AddComponentToSibling,
  DisableSibling,
  DisableSelf,
  ClearScene,
  StepInside,
  PauseInside,
  StartRoutineOnSelf,
  StartRoutineOnSibling,
  LoadScene,
};

// Has the shape and ids that Build gives P, for the Instantiate cases. The top node must be called
// P and land under Root, because Perform looks its targets up by path, and the id "s" is what gets
// armed.
const char* kTree = R"({
  "name": "P", "components": [{"type": "Probe", "id": "p"}],
  "children": [
    {"name": "S", "components": [{"type": "Probe", "id": "s"}, {"type": "Probe", "id": "s2"}]},
    {"name": "B", "components": [{"type": "Probe", "id": "b"}],
     "children": [{"name": "BC", "components": [{"type": "Probe", "id": "bc"}]}]},
    {"name": "D", "active": false, "components": [{"type": "Probe", "id": "d"}]}
  ]})";

const char* kMade = R"({"name": "Made", "components": [{"type": "Probe", "id": "made"}],
  "children": [{"name": "MadeChild", "components": [{"type": "Probe", "id": "made.child"}]}]})";

// The probe "s" on node S is armed with the action.
struct Armed {
  // Both fields are copied into the probe with id "s", either by arm() or by ArmOnRead, and are
  // set afresh by each case before the tree is built.
  Hook when;
  std::function<void(Probe&)> action;
} armed;

// Must also find inactive nodes: the Activate trigger looks up P while it is inactive and uses the
// result without a check.
Node* At(const char* path) {
  return World::Get().FindPath(path);
}

// The node takes over the shared pointer, so the returned one is only borrowed. It is read before
// the move, which leaves p empty.
Probe* Add(Node* n, const std::string& id) {
  auto p = std::make_shared<Probe>(id);
  Probe* raw = p.get();
  n->Attach(std::move(p), true);
  return raw;
}

// A routine that outlives a few frames.
Task<> Linger(int* steps) {
  // Five waits against the four Steps of a case, so a routine whose owner survives is still
  // suspended when the world is reset.
  for (int i = 0; i < 5; ++i) {
    ++*steps;
    co_await NextFrame();
  }
}
// At namespace scope because the suspended routine keeps its address long after the hook that
// started it has returned.
int lingerSteps = 0;

// Runs inside a hook of self, so self and its node may be gone once the switch has acted, and
// nothing may use them after that. The nodes are looked up on each call because the tree may
// already have changed: once B has moved to the roots, for example, "Root/P/B" finds nothing.
void Perform(Action a, Probe& self) {
  Node* p = At("Root/P");
  Node* s = self.GetNode();
  Node* b = At("Root/P/B");
  Node* d = At("Root/P/D");
  Node* other = At("Other");
  switch (a) {
    case Action::DestroySelfNow:
      DestroyImmediate(s);
      break;
    case Action::DestroySiblingNow:
      DestroyImmediate(b);
      break;
    case Action::DestroyNephewNow:
      DestroyImmediate(At("Root/P/B/BC"));
      break;
    case Action::DestroyParentNow:
      DestroyImmediate(p);
      break;
    case Action::ClearParentsChildren:
      if (p) {
        // A copy, since each destruction changes the parent's own list and would upset a loop
        // running over it. S is normally first in it, so the hook's own node goes before its
        // siblings.
        auto kids = p->Children();
        for (auto& k : kids) DestroyImmediate(k.get());
      }
      break;
    case Action::DestroySiblingLater:
      Destroy(b);
      break;
    case Action::DestroyOwnComponentLater:
      // Removes only the component: node S stays, along with its second probe "s2".
      Destroy(&self);
      break;
    case Action::DeactivateSelf:
      if (s) s->SetActive(false);
      break;
    case Action::DeactivateSibling:
      if (b) b->SetActive(false);
      break;
    case Action::DeactivateParent:
      if (p) p->SetActive(false);
      break;
    case Action::ToggleParent:
      if (p) {
        // Both changes happen within one hook, so a full disabling and enabling of the subtree is
        // nested in the walk that called the hook.
        p->SetActive(false);
        p->SetActive(true);
      }
      break;
    case Action::ActivateDormant:
      if (d) d->SetActive(true);
      break;
    case Action::MoveSiblingUnderDormant:
      // B keeps its own active flag but becomes inactive through its new parent.
      if (b && d) b->SetParent(d);
      break;
    case Action::MoveSiblingToRoots:
      if (b) b->SetParent(nullptr);
      break;
    case Action::MoveSelfUnderOther:
      if (s && other) s->SetParent(other);
      break;
    case Action::MoveOtherUnderSibling:
      if (b && other) other->SetParent(b);
      break;
    case Action::ReorderSiblings:
      if (b) b->SetSiblingIndex(0);
      break;
    case Action::InstantiateUnderParent:
      if (p) Template::FromText(kMade, "Prefabs/Made.json", nullptr)->Instantiate(p);
      break;
    case Action::AddComponentToSibling:
      if (b) Add(b, "added");
      break;
    case Action::DisableSibling:
      if (b) b->GetComponent<Probe>()->SetEnabled(false);
      break;
    case Action::DisableSelf:
      self.SetEnabled(false);
      break;
    case Action::ClearScene:
      World::Get().ClearScene();
      break;
    case Action::StepInside:
      // In the Frames cases the hook is itself called from a Step, so this one is nested inside
      // it.
      World::Get().Step(0.02f);
      break;
    case Action::PauseInside:
      World::Get().SendPause(true);
      break;
    // A destroyed component (in its own OnDestroy) takes no new work: that stops a debug build, and
    // DeferredFreeTest checks it.
    case Action::StartRoutineOnSelf:
      if (!self.IsDestroyed()) self.StartRoutine(Linger(&lingerSteps));
      break;
    case Action::StartRoutineOnSibling:
      if (b)
        if (Probe* sib = b->GetComponent<Probe>(); sib && !sib->IsDestroyed()) sib->StartRoutine(Linger(&lingerSteps));
      break;
    case Action::LoadScene:
      // Reads the Next.json that SetUp wrote under the temporary resource root.
      EXPECT_TRUE(Template::LoadScene("Scenes/Next"));
      break;
  }
}

struct Case {
  Hook hook;
  Trigger trigger;
  Action action;
};

class TreeChangeTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    World::Get().Reset();
    probe::Clear();
    // An Instantiate case leaves ArmOnRead registered under this name, so the plain probe is put
    // back for the next case.
    ComponentRegistry::Register<Probe>("Probe");
    oldRoot = Resources::Root();
    // The process id keeps test processes running side by side out of each other's directory.
    // Cases in one process reuse the name, which works because TearDown removes the directory.
    dir = std::filesystem::temp_directory_path() / ("tree_change_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Scenes");
    std::ofstream(dir / "Scenes" / "Next.json")
        << R"({"roots": [{"name": "Loaded", "components": [{"type": "Probe", "id": "loaded"}]}]})";
    Resources::SetRoot(dir.string());
  }
  void TearDown() override {
    World::Get().Reset();
    Resources::SetRoot(oldRoot);
    // With an error code, a failed removal does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string oldRoot;
  std::filesystem::path dir;

  // Builds Root/P{S, B/BC, D(inactive)} and a second root Other; P starts inactive when asked.
  void Build(Trigger t) {
    Node* root = Node::Create("Root");
    Add(Node::Create("Other"), "o");
    if (t == Trigger::Instantiate) return;  // the tree is made by the trigger
    Node* p = Node::Create("P");
    p->SetParent(root);
    // Must come before any probe is added below P: Awake has to be still pending when the test
    // arms "s", which happens only after Build returns.
    if (t == Trigger::Activate) p->SetActive(false);
    Add(p, "p");
    Node* s = Node::Create("S");
    s->SetParent(p);
    Add(s, "s");
    Add(s, "s2");
    Node* b = Node::Create("B");
    b->SetParent(p);
    Add(b, "b");
    Node* bc = Node::Create("BC");
    bc->SetParent(b);
    Add(bc, "bc");
    Node* d = Node::Create("D");
    d->SetParent(p);
    d->SetActive(false);
    Add(d, "d");
  }
};

TEST_P(TreeChangeTest, HookChangesTreeSafely) {
  const Case c = GetParam();
  bool fired = false;
  armed = {c.hook, [&fired, a = c.action](Probe& self) {
             // Set before the action, which may destroy the probe holding this closure; nothing
             // captured is read after Perform.
             fired = true;
             Perform(a, self);
           }};
  LogCapture log;
  Build(c.trigger);
  // Finds "s" by its id under every root, including below an inactive P in the Activate cases. Its
  // neighbour "s2" stays unarmed, so it shows what happens to a component on the same node when
  // "s" makes the change.
  auto arm = [&] {
    for (auto& r : World::Get().Roots()) {
      std::vector<Probe*> ps;
      r->GetComponentsInChildren(ps);
      for (Probe* pr : ps)
        if (pr->counts->id == "s") {
          pr->when = armed.when;
          pr->action = armed.action;
        }
    }
  };
  // Has to precede the first Step, because that is where Start runs for the active tree and a
  // Start case would otherwise miss its only chance. In the Instantiate cases there is no "s" yet.
  if (c.trigger != Trigger::Instantiate) arm();
  World::Get().Step(0.02f);  // Start for what exists

  switch (c.trigger) {
    case Trigger::Activate:
      At("Root/P")->SetActive(true);
      break;
    case Trigger::Instantiate: {
      // Arm through the template: "s" is armed at the moment it is read.
      auto t = Template::FromText(kTree, "Prefabs/Tree.json", nullptr);
      ASSERT_TRUE(t);
      ComponentRegistry::Register<Probe>("Probe");
      // Awake and OnEnable run during Instantiate, so arming after it returns would be too late.
      // Deriving from Probe lets the lookups by that type in Perform go on working.
      struct ArmOnRead : Probe {
        void Read(const nlohmann::json& f, ReadContext& ctx) override {
          // The base goes first because it gives the probe the id tested next.
          Probe::Read(f, ctx);
          if (counts->id == "s") {
            when = armed.when;
            action = armed.action;
          }
        }
      };
      ComponentRegistry::Register<ArmOnRead>("Probe");
      t->Instantiate(At("Root"));
      break;
    }
    // Nothing to trigger: the Steps before and after this switch call the hook.
    case Trigger::Frames:
      break;
    case Trigger::Deactivate:
      At("Root/P")->SetActive(false);
      break;
    case Trigger::DestroyNow:
      DestroyImmediate(At("Root/P"));
      break;
    case Trigger::DestroyLater:
      // Only queues the destruction; OnDestroy is heard in the Steps below.
      Destroy(At("Root/P"));
      break;
  }
  // Gives work the action left behind, such as queued destructions, new Starts and waiting
  // routines, frames in which to go wrong.
  for (int i = 0; i < 3; ++i) World::Get().Step(0.02f);
  EXPECT_TRUE(fired) << "the hook never ran, so the case tested nothing";
  // Needs the tree as the action left it, so it runs before Reset. The check for closed lives
  // comes after, since Reset ends the lives that are still open.
  probe::CheckLiveTree();
  World::Get().Reset();
  probe::CheckClosedLives();
  std::string faults;
  for (auto& f : probe::Faults()) faults += f + "\n";
  EXPECT_TRUE(probe::Faults().empty()) << faults;
}

// Pairs each hook only with triggers that can make it run, as the test fails when the hook stays
// silent. The 12 pairs times 27 actions give 324 cases.
std::vector<Case> AllCases() {
  std::vector<std::pair<Hook, Trigger>> where = {
      {Hook::Awake, Trigger::Activate},       {Hook::Awake, Trigger::Instantiate},
      {Hook::OnEnable, Trigger::Activate},    {Hook::OnEnable, Trigger::Instantiate},
      {Hook::Start, Trigger::Frames},         {Hook::FixedUpdate, Trigger::Frames},
      {Hook::Update, Trigger::Frames},        {Hook::LateUpdate, Trigger::Frames},
      {Hook::OnDisable, Trigger::Deactivate}, {Hook::OnDisable, Trigger::DestroyNow},
      {Hook::OnDestroy, Trigger::DestroyNow}, {Hook::OnDestroy, Trigger::DestroyLater},
  };
  std::vector<Case> out;
  for (auto [h, t] : where)
    for (int a = 0; a <= static_cast<int>(Action::LoadScene); ++a) out.push_back({h, t, static_cast<Action>(a)});
  return out;
}

const char* kActionNames[] = {"DestroySelfNow",
                              "DestroySiblingNow",
                              "DestroyNephewNow",
                              "DestroyParentNow",
                              "ClearParentsChildren",
                              "DestroySiblingLater",
                              "DestroyOwnComponentLater",
                              "DeactivateSelf",
                              "DeactivateSibling",
                              "DeactivateParent",
                              "ToggleParent",
                              "ActivateDormant",
                              "MoveSiblingUnderDormant",
                              "MoveSiblingToRoots",
                              "MoveSelfUnderOther",
                              "MoveOtherUnderSibling",
                              "ReorderSiblings",
                              "InstantiateUnderParent",
                              "AddComponentToSibling",
                              "DisableSibling",
                              "DisableSelf",
                              "ClearScene",
                              "StepInside",
                              "PauseInside",
                              "StartRoutineOnSelf",
                              "StartRoutineOnSibling",
                              "LoadScene"};
// Indexed by Trigger, so it follows the order of that enum.
const char* kTriggerNames[] = {"Activate", "Instantiate", "Frames", "Deactivate", "DestroyNow", "DestroyLater"};

// Builds the test name, which googletest requires to be unique and free of spaces. Trigger 2 with
// action 22, for instance, ends in "_Frames_StepInside".
std::string CaseName(const Case& c) {
  return std::string(probe::HookName(c.hook)) + "_" + kTriggerNames[static_cast<int>(c.trigger)] + "_" +
         kActionNames[static_cast<int>(c.action)];
}

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
  *os << CaseName(c);
}

INSTANTIATE_TEST_SUITE_P(HooksTimesActions, TreeChangeTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& param) { return CaseName(param.param); });

}  // namespace
