// World transforms: positions go through the parents' rotation and scale, and
// every way back (SetWorldPosition, InverseTransformPoint, SetParent keeping the
// world position) lands where it started.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Affine.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, kEps);
  EXPECT_NEAR(got.y, want.y, kEps);
  EXPECT_NEAR(got.z, want.z, kEps);
}

struct Case {
  const char* name;
  Vec3 parentPos;
  float parentRot;
  Vec3 parentScale;
  Vec3 childLocal;
  Vec3 world;  // where the child is in the world
};

const Case kCases[] = {
    {"plain parent", {10, 5, 0}, 0, {1, 1, 1}, {1, 2, 0}, {11, 7, 0}},
    {"scaled parent", {10, 5, 0}, 0, {2, 3, 1}, {1, 2, 0}, {12, 11, 0}},
    {"quarter turn", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
    {"half turn", {1, 1, 0}, 180, {1, 1, 1}, {2, 1, 0}, {-1, 0, 0}},
    {"turn then move", {4, 0, 0}, 90, {1, 1, 1}, {0, 2, 0}, {2, 0, 0}},
    {"turn and stretch: scale first", {0, 0, 0}, 90, {2, 1, 1}, {1, 1, 0}, {-1, 2, 0}},
    {"negative quarter", {0, 0, 0}, -90, {1, 1, 1}, {1, 0, 0}, {0, -1, 0}},
    {"thirty degrees", {0, 0, 0}, 30, {1, 1, 1}, {2, 0, 0}, {1.7320508f, 1, 0}},
    {"mirrored", {3, 0, 0}, 0, {-1, 1, 1}, {1, 1, 0}, {2, 1, 0}},
    {"depth keeps its own axis", {0, 0, -10}, 90, {1, 1, 2}, {1, 0, 3}, {0, 1, -4}},
};

class TransformTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    World::Get().Reset();
    const Case& c = GetParam();
    parent = Node::Create("parent");
    parent->SetLocalPosition(c.parentPos);
    parent->SetLocalRotation(parent->LocalRotation().WithZ(c.parentRot));
    parent->SetLocalScale(c.parentScale);
    child = Node::Create("child");
    child->SetParent(parent);
    child->SetLocalPosition(c.childLocal);
  }
  void TearDown() override { World::Get().Reset(); }
  Node* parent = nullptr;
  Node* child = nullptr;
};

TEST_P(TransformTest, WorldPositionGoesThroughRotationAndScale) {
  ExpectNear(child->WorldPosition(), GetParam().world);
  ExpectNear(parent->TransformPoint(GetParam().childLocal), GetParam().world);
}

TEST_P(TransformTest, SetWorldPositionFindsTheLocalPosition) {
  child->SetLocalPosition({});
  child->SetWorldPosition(GetParam().world);
  ExpectNear(child->LocalPosition(), GetParam().childLocal);
  ExpectNear(parent->InverseTransformPoint(GetParam().world), GetParam().childLocal);
}

TEST_P(TransformTest, AGrandchildFollowsBothLevels) {
  // A grandchild at the origin of the child sits at the child's world position, and one
  // unit along the child's x axis lies along the parent's turned and scaled x axis.
  Node* g = Node::Create("g");
  g->SetParent(child);
  ExpectNear(g->WorldPosition(), GetParam().world);
  g->SetLocalPosition({1, 0, 0});
  Affine m = parent->WorldMatrix();
  Vec2 axis = m.TransformVector({1, 0});
  ExpectNear(g->WorldPosition(), GetParam().world + Vec3{axis.x, axis.y, 0});
}

TEST_P(TransformTest, SetParentCanKeepTheWorldPlace) {
  Node* loose = Node::Create("loose");
  loose->SetLocalPosition(GetParam().world);
  loose->SetLocalRotation(loose->LocalRotation().WithZ(15));
  loose->SetParent(parent, true);
  ExpectNear(loose->WorldPosition(), GetParam().world);
  EXPECT_NEAR(loose->WorldRotation(), 15, kEps);
  loose->SetParent(nullptr, true);
  ExpectNear(loose->LocalPosition(), GetParam().world);
  EXPECT_NEAR(loose->LocalRotation().z, 15, kEps);
}

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  std::string n = param.param.name;
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Cases, TransformTest, ::testing::ValuesIn(kCases), CaseName);

TEST(AffineTest, InverseUndoesAndASingularMatrixGivesTheIdentity) {
  Affine m = Affine::FromTrs({3, -2}, 37, {2, 0.5f});
  Vec2 p{1.25f, -4};
  Vec2 back = m.Inverse().TransformPoint(m.TransformPoint(p));
  EXPECT_NEAR(back.x, p.x, kEps);
  EXPECT_NEAR(back.y, p.y, kEps);
  Affine flat = Affine::FromTrs({3, 1}, 20, {0, 1});
  EXPECT_FALSE(flat.Invertible());
  EXPECT_EQ(flat.Inverse(), Affine::Identity());
}

TEST(AffineTest, QuarterTurnsAreExact) {
  for (float deg : {90.0f, 180.0f, 270.0f, -90.0f, 450.0f}) {
    Affine m = Affine::FromTrs({}, deg, {1, 1});
    for (float v : {m.a, m.b, m.c, m.d}) EXPECT_TRUE(v == 0 || v == 1 || v == -1) << deg;
  }
}

TEST(NodeWorldTest, AParentWithAZeroScaleLeavesThatAxisAtZero) {
  World::Get().Reset();
  Node* p = Node::Create("p");
  p->SetLocalPosition({2, 2, 0});
  p->SetLocalScale({0, 2, 1});
  Node* c = Node::Create("c");
  c->SetParent(p);
  c->SetWorldPosition({5, 6, 0});
  EXPECT_EQ(c->LocalPosition(), (Vec3{0, 2, 0}));
  EXPECT_EQ(c->InverseTransformPoint({1, 1, 0}), (Vec3{0, 0, 0}));
  World::Get().Reset();
}

// What a node's world transform must be, worked out afresh from the local values: the parent's
// matrix times the local one, from the root down; z through the parents' z positions and scales.
Affine FreshMatrix(const Node* n) {
  return n->Parent() ? FreshMatrix(n->Parent()) * n->LocalMatrix() : n->LocalMatrix();
}
float FreshZ(const Node* n) {
  float z = n->LocalPosition().z;
  for (const Node* p = n->Parent(); p; p = p->Parent()) z = p->LocalPosition().z + p->LocalScale().z * z;
  return z;
}

// Nodes keep their world transforms until something moves: whatever moves (a node's own values,
// an ancestor's, its parent), every node below sees it at once, with exactly the fresh numbers,
// and its world version changes; a node nothing moved keeps its version.
TEST(NodeWorldTest, KeptWorldTransformsFollowEveryKindOfMove) {
  World::Get().Reset();
  std::mt19937 rng(7);
  auto uni = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto pick = [&rng](size_t n) { return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
  std::vector<Node*> nodes;
  for (int i = 0; i < 200; ++i) {
    Node* n = Node::Create("n" + std::to_string(i));
    n->SetLocalPosition({uni(-9, 9), uni(-9, 9), uni(-2, 2)});
    n->SetLocalRotation(n->LocalRotation().WithZ(uni(-180, 180)));
    n->SetLocalScale({uni(-2, 2), uni(0.1f, 2), uni(0.5f, 2)});
    if (i > 0) n->SetParent(nodes[pick(nodes.size())]);
    nodes.push_back(n);
  }
  using Move = void (*)(Node*, Node*, float);
  const std::pair<const char*, Move> moves[] = {
      {"SetLocalPosition",
       [](Node* n, Node*, float v) {
         n->SetLocalPosition({v, -v, v / 3});
       }},
      {"SetLocalRotation",
       [](Node* n, Node*, float v) {
         n->SetLocalRotation({0, 0, v * 20});
       }},
      {"SetLocalScale",
       [](Node* n, Node*, float v) {
         n->SetLocalScale({v, 1.5f, v});
       }},
      {"SetWorldPosition",
       [](Node* n, Node*, float v) {
         n->SetWorldPosition({v, v, 1});
       }},
      {"SetParent", [](Node* n, Node* to, float) { n->SetParent(to); }},
      {"SetParent keeping the world place", [](Node* n, Node* to, float) { n->SetParent(to, true); }},
      {"SetParent to the roots", [](Node* n, Node*, float) { n->SetParent(nullptr); }},
  };
  for (int round = 0; round < 60; ++round) {
    // Read every node (so all are kept), in a mixed order: some parents are worked out before
    // their children and some after.
    std::vector<uint64_t> versions;
    std::vector<Affine> before;
    for (size_t k = 0; k < nodes.size(); ++k) (void)nodes[(k * 37) % nodes.size()]->WorldMatrix();
    for (Node* n : nodes) versions.push_back(n->WorldVersion()), before.push_back(n->WorldMatrix());
    const auto& [what, move] = moves[static_cast<size_t>(round) % std::size(moves)];
    move(nodes[pick(nodes.size())], nodes[pick(nodes.size())], uni(-3, 3));
    // A second move before anyone reads: marks that stop at stale nodes must still reach below.
    if (round % 2) move(nodes[pick(nodes.size())], nodes[pick(nodes.size())], uni(-3, 3));
    for (size_t k = 0; k < nodes.size(); ++k) {
      Node* n = nodes[(k * 53) % nodes.size()];
      size_t at = (k * 53) % nodes.size();
      Affine want = FreshMatrix(n);
      ASSERT_EQ(n->WorldMatrix(), want) << what << ", round " << round << ": " << n->name;
      Vec3 p = n->WorldPosition();
      EXPECT_EQ(p.x, want.tx) << n->name;
      EXPECT_EQ(p.y, want.ty) << n->name;
      EXPECT_NEAR(p.z, FreshZ(n), kEps) << n->name;
      if (!(want == before[at]))
        EXPECT_NE(n->WorldVersion(), versions[at]) << what << ": " << n->name << " moved unseen";
    }
  }
  // A node outside the moved subtrees keeps its version.
  Node* alone = Node::Create("alone");
  (void)alone->WorldMatrix();
  uint64_t v = alone->WorldVersion();
  nodes[0]->SetLocalPosition({5, 5, 0});
  (void)nodes.back()->WorldMatrix();
  EXPECT_EQ(alone->WorldVersion(), v);
  // A child kept alive past its parent's destruction stands at its own local place.
  Node* top = Node::Create("top");
  top->SetLocalPosition({10, 0, 0});
  Node* kid = Node::Create("kid");
  kid->SetParent(top);
  auto held = kid->shared_from_this();
  EXPECT_FLOAT_EQ(kid->WorldPosition().x, 10);
  DestroyImmediate(top);
  EXPECT_EQ(kid->Parent(), nullptr);
  EXPECT_FLOAT_EQ(kid->WorldPosition().x, 0);
  held.reset();
  // A chain far deeper than any scene.
  Node* deep = Node::Create("deep");
  deep->SetLocalPosition({1, 0, 0});
  for (int i = 0; i < 2000; ++i) {
    Node* c = Node::Create("c");
    c->SetLocalPosition({1, 0, 0});
    c->SetParent(deep);
    deep = c;
  }
  EXPECT_FLOAT_EQ(deep->WorldMatrix().tx, 2001);
  Node* root = deep;
  while (root->Parent()) root = root->Parent();
  root->SetLocalPosition({2, 0, 0});
  EXPECT_FLOAT_EQ(deep->WorldPosition().x, 2002);
  World::Get().Reset();
}

// A watched node's moves are counted, also those that come from an ancestor; unwatched nodes' are not.
TEST(NodeWorldTest, OnlyWatchedNodesCountTheirMoves) {
  World::Get().Reset();
  Node* floor = Node::Create("floor");
  Node* area = Node::Create("area");
  area->SetParent(floor);
  Node* walker = Node::Create("walker");
  area->Watch();
  area->Watch();
  (void)area->WorldMatrix();
  uint64_t before = Node::WatchedMoves();
  walker->SetLocalPosition({1, 0, 0});
  EXPECT_EQ(Node::WatchedMoves(), before) << "an unwatched node counted";
  floor->SetLocalPosition({0, 2, 0});
  EXPECT_GT(Node::WatchedMoves(), before) << "a watched node moved by its parent went uncounted";
  (void)area->WorldMatrix();
  area->Unwatch();
  before = Node::WatchedMoves();
  area->SetLocalRotation({0, 0, 90});
  EXPECT_GT(Node::WatchedMoves(), before) << "one watcher is left";
  (void)area->WorldMatrix();
  area->Unwatch();
  area->Unwatch();  // one more than it had: stays at none
  before = Node::WatchedMoves();
  area->SetLocalScale({2, 2, 1});
  EXPECT_EQ(Node::WatchedMoves(), before);
  World::Get().Reset();
}

}  // namespace
