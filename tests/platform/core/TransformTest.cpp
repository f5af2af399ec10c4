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
    parent->localPosition = c.parentPos;
    parent->localRotation.z = c.parentRot;
    parent->localScale = c.parentScale;
    child = Node::Create("child");
    child->SetParent(parent);
    child->localPosition = c.childLocal;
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
  child->localPosition = {};
  child->SetWorldPosition(GetParam().world);
  ExpectNear(child->localPosition, GetParam().childLocal);
  ExpectNear(parent->InverseTransformPoint(GetParam().world), GetParam().childLocal);
}

TEST_P(TransformTest, AGrandchildFollowsBothLevels) {
  // A grandchild at the origin of the child sits at the child's world position, and one
  // unit along the child's x axis lies along the parent's turned and scaled x axis.
  Node* g = Node::Create("g");
  g->SetParent(child);
  ExpectNear(g->WorldPosition(), GetParam().world);
  g->localPosition = {1, 0, 0};
  Affine m = parent->WorldMatrix();
  Vec2 axis = m.TransformVector({1, 0});
  ExpectNear(g->WorldPosition(), GetParam().world + Vec3{axis.x, axis.y, 0});
}

TEST_P(TransformTest, SetParentCanKeepTheWorldPlace) {
  Node* loose = Node::Create("loose");
  loose->localPosition = GetParam().world;
  loose->localRotation.z = 15;
  loose->SetParent(parent, true);
  ExpectNear(loose->WorldPosition(), GetParam().world);
  EXPECT_NEAR(loose->WorldRotation(), 15, kEps);
  loose->SetParent(nullptr, true);
  ExpectNear(loose->localPosition, GetParam().world);
  EXPECT_NEAR(loose->localRotation.z, 15, kEps);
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
  p->localPosition = {2, 2, 0};
  p->localScale = {0, 2, 1};
  Node* c = Node::Create("c");
  c->SetParent(p);
  c->SetWorldPosition({5, 6, 0});
  EXPECT_EQ(c->localPosition, (Vec3{0, 2, 0}));
  EXPECT_EQ(c->InverseTransformPoint({1, 1, 0}), (Vec3{0, 0, 0}));
  World::Get().Reset();
}

// A pass remembers each node's world matrix for nodes below it: inside one pass the numbers
// are exactly WorldMatrix's, and a later pass sees whatever moved in between.
TEST(NodeWorldTest, AMatrixPassGivesWorldMatrixExactlyAndANewPassSeesMoves) {
  World::Get().Reset();
  std::mt19937 rng(7);
  auto uni = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  std::vector<Node*> nodes;
  for (int i = 0; i < 200; ++i) {
    Node* n = Node::Create("n" + std::to_string(i));
    n->localPosition = {uni(-9, 9), uni(-9, 9), 0};
    n->localRotation.z = uni(-180, 180);
    n->localScale = {uni(-2, 2), uni(0.1f, 2), 1};
    if (i > 0) n->SetParent(nodes[static_cast<size_t>(std::uniform_int_distribution<int>(0, i - 1)(rng))]);
    nodes.push_back(n);
  }
  for (int round = 0; round < 3; ++round) {
    uint64_t pass = Node::NewMatrixPass();
    // Ask leaves and roots in a mixed order, so some parents are remembered before and some after.
    for (size_t k = 0; k < nodes.size(); ++k) {
      Node* n = nodes[(k * 37) % nodes.size()];
      Affine want = n->WorldMatrix();
      EXPECT_EQ(n->WorldMatrixInPass(pass), want) << n->name;
      EXPECT_EQ(n->WorldMatrixInPass(pass), want) << n->name << ", asked again";
    }
    nodes[static_cast<size_t>(round) * 10]->localRotation.z += 33;
    nodes[static_cast<size_t>(round) * 10 + 1]->SetParent(nodes[150 + static_cast<size_t>(round)]);
  }
  // A chain far deeper than any scene.
  Node* deep = Node::Create("deep");
  deep->localPosition = {1, 0, 0};
  for (int i = 0; i < 2000; ++i) {
    Node* c = Node::Create("c");
    c->localPosition = {1, 0, 0};
    c->SetParent(deep);
    deep = c;
  }
  EXPECT_FLOAT_EQ(deep->WorldMatrixInPass(Node::NewMatrixPass()).tx, 2001);
  EXPECT_FLOAT_EQ(deep->WorldMatrix().tx, 2001);
  World::Get().Reset();
}

}  // namespace
