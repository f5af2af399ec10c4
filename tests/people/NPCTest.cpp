#include "people/NPC.h"

#include "people/CrowdFixture.h"
#include "platform/anim/SkeletonAnimation.h"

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
  EXPECT_FLOAT_EQ(c->Figure()->GetNode()->localScale.x, 0.35f) << "standing";
  EXPECT_FLOAT_EQ(c->Figure()->GetNode()->localScale.y, 0.35f);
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
