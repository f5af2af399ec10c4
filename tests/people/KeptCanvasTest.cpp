// The kept canvas of a UI node: it answers what a fresh canvas lookup answers
// after the canvas is destroyed or replaced, the node or a node above it moves,
// the tree is rebuilt, or a scene load replaces the main canvas.
#include "people/KeptCanvas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/input/UiRaycaster.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawingUiComponents.h"

namespace {

// The scene of every case: a world person "Customer" with its bubble (a canvas of its own) and
// the bubble's backdrop "Bg" (the node asked about), a HUD root with a canvas, and a second
// bubble tree "Other" with its own canvas.
struct Scene {
  engine::Node* customer;
  engine::Node* bubble;
  engine::Node* bg;
  engine::Node* hud;
  engine::Node* other;
};

Scene Build() {
  Scene s{};
  s.hud = engine::Node::Create("Hud");
  s.hud->AddComponent<engine::Canvas>();
  s.customer = engine::Node::Create("Customer");
  s.bubble = engine::Node::Create("RoleDialogue");
  s.bubble->SetParent(s.customer);
  s.bubble->AddComponent<engine::Canvas>();
  s.bg = engine::Node::Create("Bg");
  s.bg->SetParent(s.bubble);
  s.other = engine::Node::Create("Other");
  s.other->AddComponent<engine::Canvas>();
  return s;
}

class KeptCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::World::Get().Reset(); }
  void TearDown() override { engine::World::Get().Reset(); }
};

TEST_F(KeptCanvasTest, AnswersAsAFreshLookupAfterEveryChange) {
  struct Case {
    const char* name;
    // Changes the scene after the first lookup; returns the node to ask about now.
    engine::Node* (*change)(Scene& s);
  };
  const Case cases[] = {
      {"the canvas destroyed at the end of the frame",
       [](Scene& s) {
         engine::Destroy(s.bubble->GetComponent<engine::Canvas>());
         engine::World::Get().Step(1 / 60.f);
         return s.bg;
       }},
      {"the canvas removed, a new one in its place",
       [](Scene& s) {
         engine::Canvas* old = s.bubble->GetComponent<engine::Canvas>();
         s.bubble->RemoveComponent(old);
         engine::World::Get().Step(1 / 60.f);
         s.bubble->AddComponent<engine::Canvas>();
         return s.bg;
       }},
      {"the node moved under another canvas",
       [](Scene& s) {
         s.bg->SetParent(s.other);
         return s.bg;
       }},
      {"the bubble moved into the HUD",
       [](Scene& s) {
         s.bubble->SetParent(s.hud);
         return s.bg;
       }},
      {"the speaker moved into the HUD",
       [](Scene& s) {
         s.customer->SetParent(s.hud);
         return s.bg;
       }},
      {"the whole bubble rebuilt",
       [](Scene& s) {
         engine::DestroyImmediate(s.bubble);
         engine::Node* again = engine::Node::Create("RoleDialogue");
         again->SetParent(s.customer);
         again->AddComponent<engine::Canvas>();
         engine::Node* bg = engine::Node::Create("Bg");
         bg->SetParent(again);
         return bg;
       }},
      {"asked about a node of another tree",
       [](Scene& s) {
         engine::Node* n = engine::Node::Create("Label");
         n->SetParent(s.other);
         return n;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World::Get().Reset();
    Scene s = Build();
    KeptCanvas kept;
    engine::Canvas* first = kept.Of(s.bg);
    ASSERT_EQ(first, s.bubble->GetComponent<engine::Canvas>());
    ASSERT_EQ(kept.Of(s.bg), first) << "asked again unchanged";
    engine::Node* node = c.change(s);
    engine::Canvas* fresh = engine::UiRaycaster::CanvasOf(node);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, first) << "the change must change the answer";
    EXPECT_EQ(kept.Of(node), fresh);
    EXPECT_EQ(kept.Of(node), fresh) << "asked twice";
  }
}

TEST_F(KeptCanvasTest, ANodeOnNoCanvasFollowsTheMainCanvas) {
  engine::Node* first = engine::Node::Create("First");
  auto* a = first->AddComponent<engine::Canvas>();
  engine::Node* loose = engine::Node::Create("Loose");
  KeptCanvas kept;
  EXPECT_EQ(kept.Of(nullptr), a);
  EXPECT_EQ(kept.Of(loose), a);
  first->SetActive(false);
  engine::Node* second = engine::Node::Create("Second");
  auto* b = second->AddComponent<engine::Canvas>();
  EXPECT_EQ(kept.Of(loose), b) << "the main canvas changed";
  engine::DestroyImmediate(second);
  EXPECT_EQ(kept.Of(loose), nullptr) << "no canvas is left active";
}

// A scene load replaces the main canvas that a node on no canvas of its own is placed by, and
// keeps a bubble whose tree is kept across loads on its own canvas.
TEST_F(KeptCanvasTest, ASceneLoadIsSeen) {
  engine::RegisterDrawingUiComponents();
  const std::string oldRoot = engine::Resources::Root();
  const auto dir = std::filesystem::temp_directory_path() / ("kept_canvas_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Scenes");
  std::ofstream(dir / "Scenes" / "Next.json") << R"({"roots": [{"name": "Hud", "components": [{"type": "Canvas"}]}]})";
  engine::Resources::SetRoot(dir.string());

  engine::Node* hud = engine::Node::Create("Hud");
  auto* oldHud = hud->AddComponent<engine::Canvas>();
  engine::Handle<engine::Node> oldHudNode = hud->Self();
  engine::Node* keep = engine::Node::Create("Keep");
  keep->DontDestroyOnLoad();
  engine::Node* loose = engine::Node::Create("Loose");
  loose->SetParent(keep);
  engine::Node* bubble = engine::Node::Create("RoleDialogue");
  bubble->SetParent(keep);
  auto* own = bubble->AddComponent<engine::Canvas>();
  bubble->SetActive(false);  // hidden, so the HUD is the main canvas
  KeptCanvas looseKept;
  KeptCanvas bubbleKept;
  ASSERT_EQ(looseKept.Of(loose), oldHud);
  ASSERT_EQ(bubbleKept.Of(bubble), own);

  std::string error;
  const bool loaded = engine::Template::LoadScene("Scenes/Next", &error);
  engine::Resources::SetRoot(oldRoot);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  ASSERT_TRUE(loaded) << error;
  engine::Node* newHud = engine::World::Get().FindPath("Hud");
  ASSERT_NE(newHud, nullptr);
  ASSERT_FALSE(oldHudNode) << "the load replaced the HUD";
  EXPECT_EQ(looseKept.Of(loose), newHud->GetComponent<engine::Canvas>());
  EXPECT_EQ(bubbleKept.Of(bubble), own);
}

}  // namespace
