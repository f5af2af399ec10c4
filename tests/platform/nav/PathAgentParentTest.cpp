// Path agents whose node has a parent that is scaled, turned or mirrored, from the start or by a
// change in place while they walk: the walk stays on the grid in world space, whatever the parent does.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/nav/NavFixture.h"
#include "platform/nav/PathAgent.h"

namespace engine {
namespace {

using navtest::Build;
using navtest::Map;

struct ParentPose {
  Vec2 at;
  float turn;
  Vec2 scale;
};

struct ParentCase {
  const char* name;
  ParentPose start;
  bool changes;  // the parent takes `then` in place after a second of walking
  ParentPose then;
};

void PrintTo(const ParentCase& c, std::ostream* os) {
  *os << c.name;
}

const ParentCase kParents[] = {
    {"ScaledByTwoAtTheOrigin", {{0, 0}, 0, {2, 2}}, false, {}},
    {"TurnedAQuarterAtTheOrigin", {{0, 0}, 90, {1, 1}}, false, {}},
    {"MirroredAtTheOrigin", {{0, 0}, 0, {-1, 1}}, false, {}},
    {"TurnedAndStretchedAwayFromTheOrigin", {{3, -2}, 30, {2, 0.5f}}, false, {}},
    {"TurnsInPlaceWhileItWalks", {{0, 0}, 0, {1, 1}}, true, {{0, 0}, 90, {1, 1}}},
    {"ScalesInPlaceWhileItWalks", {{4, 1}, 0, {1, 1}}, true, {{4, 1}, 0, {3, 3}}},
    {"TurnsAndScalesInPlaceWhileItWalks", {{4, 1}, 45, {2, 2}}, true, {{4, 1}, -60, {0.5f, 1.5f}}},
};

class PathAgentParentTest : public navtest::NavTest, public ::testing::WithParamInterface<ParentCase> {
 protected:
  static void Pose(Node* n, const ParentPose& p) {
    n->SetLocalPosition({p.at.x, p.at.y, 0});
    n->SetLocalRotation({0, 0, p.turn});
    n->SetLocalScale({p.scale.x, p.scale.y, 1});
  }
  static Vec2 World(const PathAgent* a) {
    Vec3 p = a->GetNode()->WorldPosition();
    return {p.x, p.y};
  }
};

TEST_P(PathAgentParentTest, WalksTheCorridorInWorldSpaceAndArrives) {
  const ParentCase& c = GetParam();
  const Map corridor{{"...................."}};  // 20 cells
  Build(corridor);
  Node* parent = Node::Create("People");
  Pose(parent, c.start);
  Node* n = Node::Create("Npc");
  n->SetParent(parent);
  n->SetWorldPosition({0.5f, 0.5f, 0});
  PathAgent* a = n->AddComponent<PathAgent>();
  a->maxSpeed = 2;
  const Vec2 goal = Map::Cell(19, 0);
  a->SetDestinationPoint(goal);

  Frames(60);
  EXPECT_NEAR(World(a).x, 2.5f, 0.05f) << "two units in the first second";
  EXPECT_NEAR(World(a).y, 0.5f, 1e-3f);
  Vec2 from = World(a);
  if (c.changes) {
    // The parent turns or scales where it stands; the walker is put back where it was in the world.
    Pose(parent, c.then);
    n->SetWorldPosition({from.x, from.y, 0});
  }
  int frames = 0;
  while ((World(a) - goal).Length() > 1e-3f && frames < 600) {
    Frames(1);
    ++frames;
    ASSERT_NEAR(World(a).y, 0.5f, 1e-3f) << "left the corridor at frame " << frames << ", x " << World(a).x;
    ASSERT_GE(World(a).x, from.x - 1e-3f) << "frame " << frames;
    ASSERT_LE(World(a).x, goal.x + 1e-3f) << "frame " << frames;
  }
  EXPECT_NEAR(frames, (goal.x - from.x) / 2 * 60, 3) << "at 2 units a second";
  Frames(10);
  EXPECT_NEAR((World(a) - goal).Length(), 0, 1e-3f) << "it stands at the end";
}

INSTANTIATE_TEST_SUITE_P(Parents, PathAgentParentTest, ::testing::ValuesIn(kParents),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace engine
