#include "people/NPC.h"

#include "people/CrowdFixture.h"
#include "people/NpcWorld.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"

namespace crowdtest {
namespace {

class NPCTest : public CrowdTest {};

// Holding the speed-up raises false (10), letting go raises true (2), for customers and clerks.
TEST_F(NPCTest, TheSpeedEventSetsEveryWalkersSpeed) {
  FakeShop* s = Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  std::vector<NPC*> people = {Customer(), Customer(), Clerk(s)};
  struct Case {
    bool isUp;
    float speed;
  } cases[] = {{false, 10}, {true, 2}, {false, 10}};
  for (const Case& k : cases) {
    hub->NpcSpeed(k.isUp);
    for (NPC* p : people) EXPECT_FLOAT_EQ(p->Agent()->maxSpeed, k.speed) << p->npcName << " isUp " << k.isUp;
  }
}

// Someone who comes while the speed-up is held walks fast from the start, not only from the next
// press; letting go slows them with everyone else.
TEST_F(NPCTest, APersonMadeWhileTheSpeedUpIsHeldWalksFast) {
  FakeShop* s = Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  NpcWorld::fastForward = [] { return true; };
  std::vector<NPC*> people = {Customer(), Clerk(s)};
  NpcWorld::fastForward = [] { return false; };
  NPC* later = Customer();
  const float madeWith = Customer()->Agent()->maxSpeed;
  for (NPC* p : people) EXPECT_FLOAT_EQ(p->Agent()->maxSpeed, 10) << p->npcName;
  EXPECT_NE(madeWith, 10);
  EXPECT_FLOAT_EQ(later->Agent()->maxSpeed, madeWith) << "made with the button let go";
  hub->NpcSpeed(true);
  for (NPC* p : people) EXPECT_FLOAT_EQ(p->Agent()->maxSpeed, 2) << p->npcName;
  NpcWorld::fastForward = nullptr;
}

// A person destroyed while the speed event is being raised is skipped, whoever destroys it.
TEST_F(NPCTest, APersonDestroyedDuringTheSpeedEventIsSkipped) {
  Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  engine::Handle<CustomerNPC> firstHandle, secondHandle;
  // Attached before the walkers, so it runs first: both are gone before their turn comes.
  hub->npcSpeed.Add([&](bool) {
    if (firstHandle) engine::DestroyImmediate(firstHandle->GetNode());
    if (secondHandle) engine::DestroyImmediate(secondHandle->GetNode());
  });
  firstHandle = Customer()->Self<CustomerNPC>();
  secondHandle = Customer()->Self<CustomerNPC>();
  CustomerNPC* third = Customer();
  hub->NpcSpeed(false);
  EXPECT_FALSE(firstHandle);
  EXPECT_FALSE(secondHandle);
  EXPECT_FLOAT_EQ(third->Agent()->maxSpeed, 10);
  hub->NpcSpeed(true);
  EXPECT_FLOAT_EQ(third->Agent()->maxSpeed, 2);
  EXPECT_EQ(hub->npcSpeed.Count(), 2) << "the destroyed walkers left the event";
  EXPECT_EQ(NpcCensus::Alive("Customer"), 1);
  EXPECT_EQ(roster->curCustomerNum, 1) << "destroyed customers leave the roster";
}

// Facing: walking right mirrors the figure, anything else shows it plain.
TEST_F(NPCTest, FacingFollowsTheHorizontalVelocity) {
  Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  CustomerNPC* c = Customer();
  c->FaceByVelocity();
  EXPECT_FLOAT_EQ(c->Figure()->GetNode()->LocalScale().x, 0.35f) << "standing";
  EXPECT_FLOAT_EQ(c->Figure()->GetNode()->LocalScale().y, 0.35f);
}

// The figure is kept once found, but a figure destroyed, rebuilt or moved away is looked up
// again: facing always reaches the figure the person shows now, or nothing.
TEST_F(NPCTest, TheFigureIsFoundAgainOnceRebuiltMovedOrDestroyed) {
  Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  struct Case {
    const char* name;
    // Changes the person's figure; returns the figure it should show now (nullptr: none).
    engine::SkeletonAnimation* (*change)(engine::Node* person, engine::Node* girl);
  };
  const Case cases[] = {
      {"figure rebuilt on Girl",
       [](engine::Node*, engine::Node* girl) {
         engine::Destroy(girl->GetComponent<engine::SkeletonAnimation>());
         engine::World::Get().Step(1 / 60.f);
         return girl->AddComponent<engine::SkeletonAnimation>();
       }},
      {"Girl rebuilt",
       [](engine::Node* person, engine::Node* girl) {
         engine::DestroyImmediate(girl);
         engine::Node* again = engine::Node::Create("Girl");
         again->SetParent(person);
         return again->AddComponent<engine::SkeletonAnimation>();
       }},
      {"figure moved to the person's node",
       [](engine::Node* person, engine::Node* girl) {
         engine::DestroyImmediate(girl);
         return person->AddComponent<engine::SkeletonAnimation>();
       }},
      {"Girl moved away",
       [](engine::Node*, engine::Node* girl) -> engine::SkeletonAnimation* {
         girl->SetParent(nullptr);
         return nullptr;
       }},
      {"Girl renamed",
       [](engine::Node*, engine::Node* girl) -> engine::SkeletonAnimation* {
         girl->name = "Boy";
         return nullptr;
       }},
      {"Girl destroyed",
       [](engine::Node*, engine::Node* girl) -> engine::SkeletonAnimation* {
         engine::DestroyImmediate(girl);
         return nullptr;
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CustomerNPC* c = Customer();
    ASSERT_NE(c, nullptr);
    engine::SkeletonAnimation* first = c->Figure();
    ASSERT_NE(first, nullptr);
    engine::Handle<engine::Node> girl = first->GetNode()->Self();
    ASSERT_EQ(girl->name, "Girl");
    engine::SkeletonAnimation* now = k.change(c->GetNode(), girl.Get());
    EXPECT_EQ(c->Figure(), now);
    if (girl) girl->SetLocalScale({1, 1, 1});
    if (now) now->GetNode()->SetLocalScale({1, 1, 1});
    c->FaceByVelocity();
    if (now) {
      EXPECT_FLOAT_EQ(now->GetNode()->LocalScale().x, 0.35f);
    }
    if (girl && girl.Get() != (now ? now->GetNode() : nullptr)) {
      EXPECT_FLOAT_EQ(girl->LocalScale().x, 1) << "a figure the person no longer shows is left alone";
    }
  }
}

// Every kind is counted in and out once.
TEST_F(NPCTest, TheCensusCountsEachPersonOnce) {
  FakeShop* s = Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  CustomerNPC* c = Customer();
  c->Init(NPCType::Customer, "again", start->Self(), {});
  Clerk(s);
  EXPECT_EQ(NpcCensus::Spawned("Customer"), 1);
  EXPECT_EQ(NpcCensus::Spawned("Clerk"), 1);
  engine::DestroyImmediate(c->GetNode());
  engine::World::Get().Reset();
  EXPECT_EQ(NpcCensus::Destroyed("Customer"), 1);
  EXPECT_EQ(NpcCensus::Destroyed("Clerk"), 1);
  EXPECT_EQ(NpcCensus::Alive("Customer") + NpcCensus::Alive("Clerk"), 0);
}

}  // namespace
}  // namespace crowdtest
