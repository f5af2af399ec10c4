// The panel stack on a small table of its own: hook order, reuse, fresh nodes.
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawingUiComponents.h"
#include "platform/ui/InteractiveUiComponents.h"
#include "platform/ui/RectTransform.h"
#include "shell/UIPanelTable.h"

namespace {

// One log shared by all recording panels, so the order of hooks across different panels can be
// compared. SetUp empties it before each test.
std::vector<std::string> calls;

// A panel that writes "<node name>.<hook>" to the log and does nothing else in its hooks, apart
// from the optional destruction in OnExit. The overrides do not call the base class, so whatever
// the tests see beyond the log comes from the manager.
class RecordingPanel : public BasePanel {
 public:
  void OnEnter() override { calls.push_back(GetNode()->name + ".OnEnter"); }
  void OnPause() override { calls.push_back(GetNode()->name + ".OnPause"); }
  void OnResume() override { calls.push_back(GetNode()->name + ".OnResume"); }
  void OnExit() override {
    calls.push_back(GetNode()->name + ".OnExit");
    // Destroy is deferred: the node lives until the world's next step, so a test must step the
    // world before it can see the panel gone.
    if (destroyOnExit) engine::Destroy(GetNode());
  }
  bool destroyOnExit = false;
  // Filled from the prefab's JSON: B sets it to true, while A has no such key and its panel is
  // kept for reuse.
  void Read(const nlohmann::json& j, engine::ReadContext& ctx) override { ctx.Get(j, "destroyOnExit", destroyOnExit); }

 protected:
  void Awake() override { calls.push_back(GetNode()->name + ".Awake"); }
};

// Creates the parent folders first, since ofstream does not. The stream is a temporary that closes
// at the end of the statement, so the text is on disk before anything loads it.
void Write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// Gives each test its own resource folder with two prefabs and a two-row panel table, and clears
// the engine's process-wide state before and after, so that no node, cached template or panel
// carries over to the next test.
class UIManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder. Tests
    // within one process share the name, and TearDown removes the folder between them.
    root = std::filesystem::temp_directory_path() / ("mt-uimgr-" + std::to_string(::getpid()));
    // Splash maps to A and CurShop to B. Other panel types have no row on purpose, which the test
    // of a failing push relies on.
    Write(root / "UIPanelType.json", R"({"infoList":[
      {"panelTypeString":"Splash","path":"Prefabs/A"},
      {"panelTypeString":"CurShop","path":"Prefabs/B"}]})");
    Write(root / "Prefabs/A.json", R"({"name":"A","components":[{"type":"RecordingPanel"}],
      "children":[{"name":"OK","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"}]}]})");
    Write(root / "Prefabs/B.json", R"({"name":"B","components":[{"type":"RecordingPanel","destroyOnExit":true}]})");
    // Must be read before SetRoot replaces it, because TearDown puts this value back.
    saved = engine::Resources::Root();
    engine::Resources::SetRoot(root.string());
    // The prefab files name their components by string, so the types have to be registered before
    // the first push builds a panel.
    engine::ComponentRegistry::Register<RecordingPanel>("RecordingPanel");
    engine::RegisterInteractiveUiComponents();
    engine::RegisterDrawingUiComponents();
    engine::Screen::SetSize(720, 1280);
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::World::Get().Reset();
    // The prefabs have the same paths in each test, so templates cached earlier are dropped
    // together with the manager that may hold panels of the old world.
    engine::Template::ClearCache();
    UIManager::ResetInstance();
    // Panels are placed under the node with this name, so it must exist before a test pushes one.
    // It is created after the world's reset, which would remove it.
    engine::Node* canvas = engine::Node::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    calls.clear();
  }
  void TearDown() override {
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::World::Get().Reset();
    engine::Template::ClearCache();
    UIManager::ResetInstance();
    // The old root is restored before the temporary folder goes, so the resource root does not
    // point at a deleted folder.
    engine::Resources::SetRoot(saved);
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
  std::string saved;
};

TEST_F(UIManagerTest, PushPushPopRunsTheHooksInOrder) {
  auto& ui = UIManager::Instance();
  ASSERT_TRUE(ui.Loaded()) << ui.LoadError();
  ui.PushPanel(UIPanelType::Splash);
  ui.PushPanel(UIPanelType::CurShop);
  ui.PopPanel();
  // A is paused before B is even built, and B's exit comes before A resumes. A gets OnResume here,
  // not a second OnEnter.
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnter", "A.OnPause", "B.Awake", "B.OnEnter", "B.OnExit",
                                             "A.OnResume"}));
  EXPECT_EQ(ui.StackNames(), (std::vector<std::string>{"Splash"}));
  EXPECT_EQ(engine::World::Get().FindPath("Canvas/A"), ui.Top()->GetNode());  // placed under the canvas
}

// The manager pauses the panel below, whatever the panel's own OnPause does (this one only records the call).
TEST_F(UIManagerTest, APausedPanelTakesNoTapsUntilItIsTheTopAgain) {
  auto& ui = UIManager::Instance();
  ui.PushPanel(UIPanelType::Splash);
  engine::Node* ok = engine::World::Get().FindPath("Canvas/A/OK");
  ASSERT_NE(ok, nullptr);
  int clicks = 0;
  ok->GetComponent<engine::Button>()->AddListener([&] { ++clicks; });
  // The player's click at the button's centre, taken up by one frame of input.
  auto click = [&] {
    // Goes the way of a real click: the rect's centre in canvas units is turned into screen
    // pixels, and the event system has to find the button from that point by itself. Tap is handed
    // the node directly, so the two cover different routes.
    engine::Rect r = ok->GetComponent<engine::RectTransform>()->CanvasRect();
    engine::Vec2 at = engine::Canvas::Main()->CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
    engine::Input::InjectPointerDown(at);
    engine::Input::InjectPointerUp(at);
    engine::Input::BeginFrame();
    engine::EventSystem::Process();
  };
  EXPECT_TRUE(engine::EventSystem::Tap(ok));
  click();
  // One click from Tap and one from the pointer. While the panel is paused, neither route may
  // raise this count.
  EXPECT_EQ(clicks, 2);
  ui.PushPanel(UIPanelType::CurShop);
  EXPECT_TRUE(ui.GetPanel(UIPanelType::Splash)->IsPaused());
  EXPECT_FALSE(engine::EventSystem::Tap(ok));
  click();
  EXPECT_EQ(clicks, 2);
  ui.PopPanel();
  EXPECT_FALSE(ui.GetPanel(UIPanelType::Splash)->IsPaused());
  EXPECT_TRUE(engine::EventSystem::Tap(ok));
  click();
  // Pushed again while it stands on the stack, the panel is the top and takes taps.
  ui.PushPanel(UIPanelType::Splash);
  EXPECT_TRUE(engine::EventSystem::Tap(ok));
  // The 2 from before, then Tap and click after the pop, then one Tap after the second push: 2 + 2
  // + 1 = 5.
  EXPECT_EQ(clicks, 5);
}

TEST_F(UIManagerTest, PopOnAnEmptyStackDoesNothing) {
  UIManager::Instance().PopPanel();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(UIManager::Instance().StackNames().empty());
}

TEST_F(UIManagerTest, DestroyedPanelIsBuiltAfreshOnTheNextPush) {
  auto& ui = UIManager::Instance();
  ui.PushPanel(UIPanelType::CurShop);
  engine::Node* first = ui.Top()->GetNode();
  // The handle can be asked whether the node still lives; the raw pointer must not be used after
  // the step below.
  auto firstHandle = first->Self();
  ui.PopPanel();
  // Carries out the destruction that B's OnExit queued. Without it the old node would still be
  // there at the next push.
  engine::World::Get().Step(0.016f);
  EXPECT_FALSE(firstHandle);
  ui.PushPanel(UIPanelType::CurShop);
  EXPECT_TRUE(ui.Top());
  // Two Awakes prove that a second node was built, not that the first was entered again.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "B.Awake"), 2);
}

TEST_F(UIManagerTest, LivePanelPushedTwiceStandsTwiceOnTheStack) {
  auto& ui = UIManager::Instance();
  ui.PushPanel(UIPanelType::Splash);
  ui.PushPanel(UIPanelType::Splash);
  EXPECT_EQ(ui.StackNames(), (std::vector<std::string>{"Splash", "Splash"}));
  // Both stack entries stand for the same node: it is built once, and the second push enters it
  // again.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "A.Awake"), 1);
  EXPECT_EQ(calls.back(), "A.OnEnter");
}

TEST_F(UIManagerTest, PushOfATypeWithoutARowFailsAndLeavesTheTopRunning) {
  auto& ui = UIManager::Instance();
  ui.PushPanel(UIPanelType::Splash);
  calls.clear();
  // Starts after the good push, so the line count below covers the failing push alone.
  engine::LogCapture log;
  ui.PushPanel(UIPanelType::AdsAward);
  EXPECT_EQ(ui.StackNames(), (std::vector<std::string>{"Splash"}));
  // Nothing changes, not even for a moment: the top is neither paused nor resumed, and the log has one line.
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("no template for panel AdsAward"));
}

TEST_F(UIManagerTest, CanvasIsFoundAgainAfterTheCachedOneIsDestroyed) {
  auto& ui = UIManager::Instance();
  engine::Node* c1 = ui.CanvasTransform();
  ASSERT_NE(c1, nullptr);
  // The first lookup filled the manager's cache. Destroying the node at once leaves that cache
  // without a living canvas, so the next call has to search by name and find the new one.
  engine::DestroyImmediate(c1);
  engine::Node* c2 = engine::Node::Create("Canvas");
  EXPECT_EQ(ui.CanvasTransform(), c2);
}

TEST(UIPanelTableTest, BadTablesNameTheFileAndTheRow) {
  struct Case {
    const char* text;
    const char* expect;
  };
  // Rows are counted from 0, so the duplicate in the second row is reported as row 1. The
  // lower-case "splash" is refused because the names must match in case.
  const Case cases[] = {
      {"nope", "not valid JSON"},
      {R"({"rows":[]})", "'infoList'"},
      {R"({"infoList":[{"panelTypeString":"Splashy","path":"P"}]})", "row 0: 'Splashy' is not a panel type"},
      {R"({"infoList":[{"panelTypeString":"splash","path":"P"}]})", "row 0: 'splash' is not a panel type"},
      {R"({"infoList":[{"panelTypeString":"Splash","path":"P"},{"panelTypeString":"Splash","path":"Q"}]})",
       "row 1: a second row for Splash"},
      {R"({"infoList":[{"panelTypeString":"Splash"}]})", "row 0: 'path'"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Parse must fail and also fill in the error, which has to hold both the file name passed in
    // and the reason for that case.
    EXPECT_FALSE(UIPanelTable::Parse(c.text, "UIPanelType.json", error)) << c.text;
    EXPECT_NE(error.find("UIPanelType.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
}

}  // namespace
