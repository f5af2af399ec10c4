// A child path split once and followed every frame: after every change a hook or the game may make to the
// tree (the node destroyed now or at the frame's end, replaced, renamed, moved, put behind a
// same-named sibling, its parent renamed or moved), it answers exactly what Node::Find answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/anim/ChildPath.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"

namespace engine {
namespace {

// Doors/Frame/Left and Doors/Frame/Right, with a spare node elsewhere.
struct Tree {
  Node* root = Node::Create("Doors");
  Node* frame = Under(root, "Frame");
  Node* left = Under(frame, "Left");
  Node* right = Under(frame, "Right");
  Node* spare = Node::Create("Spare");

  static Node* Under(Node* parent, const char* name) {
    Node* n = Node::Create(name);
    n->SetParent(parent);
    return n;
  }
};

struct ChangeCase {
  const char* name;
  const char* path;
  std::function<void(Tree&)> change;
};

// Runs a check from its node's OnDestroy hook.
class DestroyProbe : public Component {
 public:
  std::function<void()> check;

 protected:
  void OnDestroy() override {
    if (check) check();
  }
};

class ChildPathTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Get().Reset(); }
  void TearDown() override { World::Get().Reset(); }
};

TEST_F(ChildPathTest, AnswersWhatFindAnswersAfterEveryChange) {
  const ChangeCase cases[] = {
      {"nothing", "Frame/Left", [](Tree&) {}},
      {"destroyed now", "Frame/Left", [](Tree& t) { DestroyImmediate(t.left); }},
      {"destroyed at the frame's end", "Frame/Left", [](Tree& t) { Destroy(t.left); }},
      {"replaced by a new node of the name", "Frame/Left",
       [](Tree& t) {
         DestroyImmediate(t.left);
         Tree::Under(t.frame, "Left");
       }},
      {"renamed", "Frame/Left", [](Tree& t) { t.left->name = "Gone"; }},
      {"renamed in place to a name of the same length", "Frame/Left", [](Tree& t) { t.left->name[1] = 'x'; }},
      {"another node takes the name", "Frame/Left",
       [](Tree& t) {
         t.left->name = "Old";
         t.right->name = "Left";
       }},
      {"moved under another parent", "Frame/Left", [](Tree& t) { t.left->SetParent(t.spare); }},
      {"moved up to the start node", "Frame/Left", [](Tree& t) { t.left->SetParent(t.root); }},
      {"moved to the roots", "Frame/Left", [](Tree& t) { t.left->SetParent(nullptr); }},
      {"a same-named sibling put before it", "Frame/Left",
       [](Tree& t) {
         Node* twin = Tree::Under(t.frame, "Left");
         twin->SetSiblingIndex(0);
       }},
      {"a same-named sibling put after it", "Frame/Left", [](Tree& t) { Tree::Under(t.frame, "Left"); }},
      {"the earlier twin destroyed", "Frame/Right",
       [](Tree& t) {
         Node* twin = Tree::Under(t.frame, "Right");
         twin->SetSiblingIndex(0);
         DestroyImmediate(twin);
       }},
      {"its parent renamed", "Frame/Left", [](Tree& t) { t.frame->name = "Casing"; }},
      {"its parent moved away", "Frame/Left", [](Tree& t) { t.frame->SetParent(t.spare); }},
      {"its parent replaced, the node kept", "Frame/Left",
       [](Tree& t) {
         Node* casing = Tree::Under(t.root, "Frame");
         casing->SetSiblingIndex(0);
         t.left->SetParent(casing);
       }},
      {"the start node moved", "Frame/Left", [](Tree& t) { t.root->SetParent(t.spare); }},
      {"a final slash", "Frame/", [](Tree& t) { t.frame->name = "Frame"; }},
      {"an empty part", "Frame//Left", [](Tree& t) { Tree::Under(t.frame, ""); }},
  };
  for (const ChangeCase& c : cases) {
    World::Get().Reset();
    Tree t;
    ChildPath path(c.path);
    EXPECT_EQ(path.Resolve(t.root), t.root->Find(c.path)) << c.name << ": before";
    c.change(t);
    EXPECT_EQ(path.Resolve(t.root), t.root->Find(c.path)) << c.name;
    // Asked again with nothing changed in between (the answer it keeps).
    EXPECT_EQ(path.Resolve(t.root), t.root->Find(c.path)) << c.name << ": again";
  }
}

TEST_F(ChildPathTest, ANodeBeingDestroyedIsPassedOverWhileItIsStillAttached) {
  // Destroying Frame marks Left destroyed before Frame's own hooks run, while both still hang in
  // the tree: a hook that samples then must not be handed Left.
  Tree t;
  ChildPath path("Frame/Left");
  ASSERT_EQ(path.Resolve(t.root), t.left);
  int checks = 0;
  auto* probe = t.frame->AddComponent<DestroyProbe>();
  probe->check = [&] {
    ++checks;
    EXPECT_EQ(t.root->Find("Frame/Left"), nullptr);
    EXPECT_EQ(path.Resolve(t.root), nullptr);
  };
  DestroyImmediate(t.frame);
  EXPECT_EQ(checks, 1);
}

TEST_F(ChildPathTest, FindsANodeThatAppearsLaterAndLosesOneThatGoes) {
  Tree t;
  ChildPath path("Frame/Middle");
  EXPECT_EQ(path.Resolve(t.root), nullptr);
  Node* middle = Tree::Under(t.frame, "Middle");
  EXPECT_EQ(path.Resolve(t.root), middle);
  DestroyImmediate(middle);
  World::Get().Step(1.0f / 60);  // the node is freed by now
  EXPECT_EQ(path.Resolve(t.root), nullptr);
}

TEST_F(ChildPathTest, AnEmptyPathIsTheStartAndCopiesResolveOnTheirOwn) {
  Tree t;
  ChildPath self("");
  EXPECT_EQ(self.Resolve(t.frame), t.frame);
  EXPECT_EQ(self.Resolve(nullptr), nullptr);
  ChildPath left("Frame/Left");
  EXPECT_EQ(left.Resolve(t.root), t.left);
  ChildPath copy = left;  // its parts point into its own text
  left = ChildPath("Frame/Right");
  EXPECT_EQ(copy.Resolve(t.root), t.left);
  EXPECT_EQ(left.Resolve(t.root), t.right);
  t.left->name = "Gone";
  EXPECT_EQ(copy.Resolve(t.root), nullptr);
}

}  // namespace
}  // namespace engine
