// EnemyAI: the physics-driven follower pushes its body along grid paths to its
// target, asks again every half second, mirrors its node by the push, and
// survives its target or itself going away while a request is pending.
#include <gtest/gtest.h>

#include "people/EnemyAI.h"
#include "platform/nav/NavFixture.h"
#include "platform/nav/PathRequester.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using engine::Node;
using engine::Vec2;
using engine::navtest::Map;

class EnemyAITest : public engine::navtest::NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    engine::navtest::Build(Map{{"........................................"}});  // 40 cells
    Node* n = Node::Create("Enemy");
    n->SetLocalPosition({0.5f, 0.5f, 0});
    n->AddComponent<engine::PathRequester>();
    body = n->AddComponent<engine::Rigidbody2D>();
    body->drag = 1.5f;
    ai = n->AddComponent<EnemyAI>();
    goal = Node::Create("Goal");
    goal->SetLocalPosition({30.5f, 0.5f, 0});
    ai->target = goal->Self();
  }
  engine::Rigidbody2D* body = nullptr;
  EnemyAI* ai = nullptr;
  Node* goal = nullptr;
};

TEST_F(EnemyAITest, PushesItsBodyAlongThePathToTheTarget) {
  Frames(3);
  ASSERT_FALSE(ai->path.error) << "the first request goes out on the first frame";
  EXPECT_EQ(ai->path.points.back(), Vec2(30.5f, 0.5f));
  int frames = 0;
  while (!ai->reachedEndOfPath && frames < 60 * 30) {
    Frames(1);
    ++frames;
    if (frames == 120) {
      EXPECT_GT(body->velocity.x, 0.1f);
      EXPECT_EQ(ai->GetNode()->LocalScale().x, -1) << "mirrored while pushed right";
    }
  }
  ASSERT_TRUE(ai->reachedEndOfPath);
  // It stops pushing within nextWayPointDistance of the end and drifts on a little.
  EXPECT_GT(body->Position().x, 30.5f - ai->nextWayPointDistance - 0.01f);
  EXPECT_FLOAT_EQ(body->Position().y, 0.5f);
}

TEST_F(EnemyAITest, AsksForANewPathEveryHalfSecond) {
  Frames(3);
  ASSERT_FALSE(ai->path.error);
  goal->SetLocalPosition({0.5f, 0.5f, 0});  // now behind it
  Frames(31);                               // half a second and a frame for the answer
  EXPECT_EQ(ai->path.points.back(), Vec2(0.5f, 0.5f));
  Frames(60);
  EXPECT_EQ(ai->GetNode()->LocalScale().x, 1) << "pushed left, it faces left";
}

TEST_F(EnemyAITest, ATargetDestroyedWhileARequestIsPendingLeavesTheLastPath) {
  Frames(1);  // the first request is out
  engine::DestroyImmediate(goal);
  Frames(120);
  ASSERT_FALSE(ai->path.error) << "the pending answer still arrives";
  EXPECT_EQ(ai->path.points.back(), Vec2(30.5f, 0.5f));
  EXPECT_GT(body->Position().x, 1) << "and is followed";
}

TEST_F(EnemyAITest, WithoutARigidBodyItDoesNothing) {
  engine::DestroyImmediate(body->GetNode());
  Node* n = Node::Create("Lone");
  n->AddComponent<engine::PathRequester>();
  auto* lone = n->AddComponent<EnemyAI>();
  lone->target = goal->Self();
  Frames(60);
  EXPECT_TRUE(lone->path.error);
  EXPECT_EQ(n->LocalPosition().x, 0);
}

}  // namespace
