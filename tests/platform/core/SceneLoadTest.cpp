// Loading a scene: the new scene is read in full before the running one is
// cleared, so a broken scene file leaves the game where it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LifeProbe.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

using namespace engine;
using probe::Journal;

namespace {

// A component with a number field and a node reference, as scenes use them.
class Aim : public Component {
 public:
  float speed = 1;
  Handle<Node> target;
  // The key names here are part of what the broken cases check: "speed": "fast" must fail with an
  // error that quotes 'speed'.
  void Read(const nlohmann::json& j, ReadContext& ctx) override {
    ctx.Get(j, "speed", speed);
    ctx.GetNode(j, "target", target);
  }
};

// Each test starts with two roots: Old, with Child below it, which a load clears, and Keep, with
// Slot below it, which a load spares.
class SceneLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    probe::Clear();
    // Scene files name component types by these strings, so they must be registered before
    // LoadScene reads one; an unregistered name such as "Nope" fails the load.
    ComponentRegistry::Register<probe::Probe>("Probe");
    ComponentRegistry::Register<Aim>("Aim");
    // The resource root outlives the test, so TearDown puts this saved value back.
    oldRoot = Resources::Root();
    // The process id keeps test processes running at the same time out of each other's files.
    dir = std::filesystem::temp_directory_path() / ("scene_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Scenes");
    Resources::SetRoot(dir.string());
    // The running scene: Old/Child with a probe, and a kept root.
    Node* old = Node::Create("Old");
    old->AddComponent<probe::Probe>("old");
    Node* child = Node::Create("Child");
    child->SetParent(old);
    Node* keep = Node::Create("Keep");
    keep->DontDestroyOnLoad();
    Node* slot = Node::Create("Slot");
    slot->SetParent(keep);
    // One frame takes the old probe through its start-up hooks; clearing the journal afterwards
    // leaves only what a load itself causes.
    World::Get().Step(0.02f);
    Journal().clear();
  }
  void TearDown() override {
    World::Get().Reset();
    Resources::SetRoot(oldRoot);
    std::error_code ec;
    // With an error code passed in, a failed removal does not throw out of TearDown.
    std::filesystem::remove_all(dir, ec);
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // LoadScene opens the file.
    std::ofstream(dir / "Scenes" / (name + ".json")) << text;
  }
  std::string oldRoot;
  std::filesystem::path dir;
};

struct BrokenScene {
  const char* name;
  const char* text;  // nullptr: no file at all
  const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenScene.
void PrintTo(const BrokenScene& c, std::ostream* os) {
  *os << c.name;
}

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BrokenSceneTest : public SceneLoadTest, public ::testing::WithParamInterface<BrokenScene> {};

TEST_P(BrokenSceneTest, LeavesTheRunningSceneInPlaceWithOneError) {
  const BrokenScene& c = GetParam();
  if (c.text) Write("Next", c.text);
  // A handle turns false when its node is destroyed, so it can still be tested where a raw pointer
  // would dangle.
  Handle<Node> old = World::Get().FindPath("Old")->Self();
  int nodes = World::Get().NodeCount();

  std::string error;
  EXPECT_FALSE(Template::LoadScene("Scenes/Next", &error));
  EXPECT_NE(error.find("Next.json"), std::string::npos) << error;
  EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_TRUE(old);
  EXPECT_TRUE(old->GetComponent<probe::Probe>()->IsActiveAndEnabled());
  // An unchanged count also shows that no half-built node of the new scene stayed behind.
  EXPECT_EQ(World::Get().NodeCount(), nodes);
  // The message is evaluated only when the check fails, that is when the journal has an entry, so
  // front() is never called on an empty one.
  EXPECT_TRUE(Journal().empty()) << "no hook may run, old or new: " << Journal().front();

  // Without a place for the reason, it is logged: one line.
  LogCapture log;
  EXPECT_FALSE(Template::LoadScene("Scenes/Next"));
  // Stops the test here on a wrong count, since the next lines index the first entry.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find(c.reason), std::string::npos);

  World::Get().Step(0.02f);  // the frames go on as before
  EXPECT_TRUE(old);
  EXPECT_EQ(World::Get().NodeCount(), nodes);
}

// BadField breaks only in its second root, after a valid probe in the first, so reading root by
// root with immediate waking would show up in the journal. ReferenceIntoTheOldScene names a node
// that does exist while loading but is about to be cleared. The names become test names, so they
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSceneTest,
    ::testing::Values(
        BrokenScene{"Missing", nullptr, "scene not found"}, BrokenScene{"BadJson", "{\"roots\": [", "not valid JSON"},
        BrokenScene{"NotAScene", R"({"name": "X"})", "needs a 'roots' list"},
        BrokenScene{"UnknownType", R"({"roots": [{"name": "New", "components": [{"type": "Nope"}]}]})",
                    "unknown component type 'Nope'"},
        BrokenScene{"BadField",
                    R"({"roots": [{"name": "New", "components": [{"type": "Probe", "id": "new"}]},
                                  {"name": "More", "components": [{"type": "Aim", "speed": "fast"}]}]})",
                    "'speed' must be a number"},
        BrokenScene{"BadReference",
                    R"({"roots": [{"name": "New", "components": [{"type": "Aim", "target": "New/Nowhere"}]}]})",
                    "no node at path 'New/Nowhere'"},
        BrokenScene{"ReferenceIntoTheOldScene",
                    R"({"roots": [{"name": "New", "components": [{"type": "Aim", "target": "Old/Child"}]}]})",
                    "no node at path 'Old/Child'"}),
    [](const ::testing::TestParamInfo<BrokenScene>& param) { return std::string(param.param.name); });

TEST_F(SceneLoadTest, GoodSceneReplacesTheOldOneAndResolvesItsOwnPaths) {
  // The new scene reuses the old root's name: references must reach the new nodes.
  Write("Next", R"({"roots": [
      {"name": "Old", "components": [{"type": "Probe", "id": "new"},
                                     {"type": "Aim", "target": "Old/Child"}],
       "children": [{"name": "Child"}]},
      {"name": "Other", "components": [{"type": "Aim", "target": "Keep/Slot"}]}]})");
  Node* oldChild = World::Get().FindPath("Old/Child");
  // Taken before the load, because oldChild itself must not be used afterwards.
  Handle<Node> oldHandle = oldChild->Self();
  std::string error;
  ASSERT_TRUE(Template::LoadScene("Scenes/Next", &error)) << error;
  EXPECT_FALSE(oldHandle);
  Node* newChild = World::Get().FindPath("Old/Child");
  ASSERT_NE(newChild, nullptr);
  EXPECT_EQ(World::Get().FindPath("Old")->GetComponent<Aim>()->target.Get(), newChild);
  // Keep/Slot is not in the file: a reference may also reach a node that survives the load, unlike
  // Old/Child in the broken case.
  EXPECT_EQ(World::Get().FindPath("Other")->GetComponent<Aim>()->target.Get(), World::Get().FindPath("Keep/Slot"));
  // The old scene is gone before the new one wakes.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"old.OnDisable", "old.OnDestroy", "new.Awake", "new.OnEnable"}));
}

TEST_F(SceneLoadTest, LoadFromAHookAtTheEndOfTheFrameIsSafe) {
  Write("Next", R"({"roots": [{"name": "New", "components": [{"type": "Probe", "id": "new"}]}]})");
  auto* p = World::Get().FindPath("Old")->GetComponent<probe::Probe>();
  // The lambda captures nothing, so it does not depend on the probe whose scene it replaces.
  p->action = [](probe::Probe&) {
    World::Get().AtEndOfFrame([] { EXPECT_TRUE(Template::LoadScene("Scenes/Next")); });
    EXPECT_TRUE(Template::LoadScene("Scenes/Next"));  // straight from Update too
  };
  World::Get().Step(0.02f);
  World::Get().Step(0.02f);
  EXPECT_EQ(World::Get().FindPath("Old"), nullptr);
  ASSERT_NE(World::Get().FindPath("New"), nullptr);
  int news = 0;
  // FindPath returns a single node and would hide a duplicate. Two loads succeed, so a second one
  // that failed to clear the first would give 2 here.
  for (auto& r : World::Get().Roots()) news += r->name == "New";
  EXPECT_EQ(news, 1);
  // This check needs the nodes still alive, the one for closed lives needs them gone, hence the
  // Reset between them.
  probe::CheckLiveTree();
  World::Get().Reset();
  probe::CheckClosedLives();
  EXPECT_TRUE(probe::Faults().empty()) << probe::Faults().front();
}

}  // namespace
