#include "people/ClerkNPC.h"

#include "people/CrowdFixture.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/anim/SkeletonAnimation.h"

namespace crowdtest {
namespace {

class ClerkNPCTest : public CrowdTest {
 protected:
  static float ScaleX(ClerkNPC* c) { return c->Figure()->GetNode()->LocalScale().x; }
  static bool OnList(FakeShop* s, ClerkNPC* c) {
    for (auto& h : s->clerks)
      if (h.Get() == c->GetNode()) return true;
    return false;
  }
};

// The workplace pose by plot side, kind and floor; a later rule wins, and where none applies
// the figure keeps the scale it arrived with.
TEST_F(ClerkNPCTest, WorkplacePoseTable) {
  struct Case {
    ShopsTypeEnum kind;
    FloorPosType plot;
    FloorInfoType floor;
    float before;
    float after;
  } cases[] = {
      {ShopsTypeEnum::HotPotShop, FloorPosType::Right, FloorInfoType::Floor1, 0.35f, -0.35f},
      {ShopsTypeEnum::HotPotShop, FloorPosType::Left, FloorInfoType::Floor1, 0.35f, -0.35f},
      {ShopsTypeEnum::PetShop, FloorPosType::Right, FloorInfoType::Floor3, 0.35f, -0.35f},
      {ShopsTypeEnum::PetShop, FloorPosType::Left, FloorInfoType::Floor3, 0.35f, 0.35f},
      {ShopsTypeEnum::PetShop, FloorPosType::Left, FloorInfoType::Floor3, -0.35f, -0.35f},
      {ShopsTypeEnum::MilkTeaShop, FloorPosType::Right, FloorInfoType::Floor2, -0.35f, 0.35f},
      {ShopsTypeEnum::MilkTeaShop, FloorPosType::Left, FloorInfoType::Floor2, 0.35f, 0.35f},
      {ShopsTypeEnum::ToyShop, FloorPosType::Right, FloorInfoType::Floor4, 0.35f, -0.35f},
      {ShopsTypeEnum::ToyShop, FloorPosType::All, FloorInfoType::Floor6, 0.35f, -0.35f},
  };
  for (const Case& k : cases) {
    hours[k.kind] = {k.kind, 9, 21};
    FakeShop* s = Shop(k.kind, k.floor, k.plot);
    ClerkNPC* c = Clerk(s);
    c->Figure()->GetNode()->SetLocalScale(c->Figure()->GetNode()->LocalScale().WithX(k.before));
    c->RoleChangesDirection();
    EXPECT_FLOAT_EQ(ScaleX(c), k.after) << ToString(k.kind) << " " << ToString(k.plot) << " " << ToString(k.floor)
                                        << " from " << k.before;
    engine::DestroyImmediate(c->GetNode());
    engine::DestroyImmediate(s->GetNode());
  }
}

// Reaching the workplace: standing (facing fixed), drawn on its floor's layer, once per jump.
TEST_F(ClerkNPCTest, ArrivesAtItsWorkplaceOnItsFloor) {
  FakeShop* s = Shop(ShopsTypeEnum::PetShop, FloorInfoType::Floor3, FloorPosType::Left);
  ClerkNPC* c = Clerk(s);
  ASSERT_TRUE(OnList(s, c));
  EXPECT_EQ(c->Destination(), lifts[0]);
  ASSERT_TRUE(RunUntilWorking(c, 30)) << "walks to the elevator, jumps, walks to its place";
  EXPECT_EQ(c->CurFloor(), 3);
  const int order = c->Figure()->SortingOrder();
  EXPECT_TRUE(order == 38 || order == 39) << order;
  EXPECT_EQ(c->StateName(), "working");
}

// Walking past the other clerks' places to its own, the clerk takes up its work pose only at its own.
TEST_F(ClerkNPCTest, WalksPastOtherPlacesToItsOwn) {
  FakeShop* s = Shop(ShopsTypeEnum::PetShop, FloorInfoType::Floor3, FloorPosType::Left, 1, 3, 3);
  for (int own : {0, 2}) {
    ClerkNPC* c = Clerk(s, own);
    ASSERT_TRUE(RunUntilWorking(c, 40)) << "place " << own;
    engine::Vec3 at = c->GetNode()->WorldPosition();
    engine::Vec3 place = s->clerkPoints[own]->WorldPosition();
    EXPECT_NEAR(at.x, place.x, 1.0) << "place " << own << " reached at x " << at.x;
    engine::DestroyImmediate(c->GetNode());
  }
}

// Made inside the hours at start-up, the clerk starts at its place.
TEST_F(ClerkNPCTest, AlreadyWorkingStartsAtItsPlace) {
  FakeShop* s = Shop(ShopsTypeEnum::PetShop, FloorInfoType::Floor2, FloorPosType::Left);
  ClerkNPC* c = Clerk(s, 1, true);
  engine::Vec3 at = c->GetNode()->WorldPosition();
  engine::Vec3 place = s->clerkPoints[1]->WorldPosition();
  EXPECT_NEAR(at.x, place.x, 1e-4);
  EXPECT_NEAR(at.y, place.y, 1e-4);
  EXPECT_EQ(c->CurFloor(), 2);
}

// Closing with two clerks and a wage of 50: the shop's ledger loses 100, the player's gold
// ends where it began, four floating amounts appear, and both clerks head home off the list.
TEST_F(ClerkNPCTest, ClosingChargesTheWageAndSendsThemHome) {
  FakeShop* s = Shop(ShopsTypeEnum::PetShop, FloorInfoType::Floor2, FloorPosType::Right, 1, 2, 2);
  engine::PrefStore::Shared().SetInt(PlayerPrefsKeys::ConstPriceNumKey("Floor2_Right"), 50);
  ClerkNPC* a = Clerk(s, 0, true);
  ClerkNPC* b = Clerk(s, 1, true);
  ASSERT_EQ(s->clerks.size(), 2u);
  hub->DoActionTime(20);
  EXPECT_EQ(s->ledger, 0) << "not yet closing";
  hub->DoActionTime(21);
  EXPECT_EQ(s->ledger, -100);
  EXPECT_EQ(gold, 0);
  EXPECT_EQ(floats, (std::vector<int>{-50, 50, -50, 50}));
  for (auto& p : s->payments) EXPECT_EQ(p.second, ShopMoneyKind::Wage);
  EXPECT_TRUE(s->clerks.empty());
  for (ClerkNPC* c : {a, b}) {
    EXPECT_TRUE(c->isGoOffWork);
    EXPECT_TRUE(c->endPosList.empty());
    EXPECT_EQ(c->Destination(), lifts[2]);
  }
  hub->DoActionTime(21);
  EXPECT_EQ(s->ledger, -100) << "a clerk settles once";
}

// A missing wage key charges 0.
TEST_F(ClerkNPCTest, AMissingWageChargesNothing) {
  FakeShop* s = Shop(ShopsTypeEnum::PetShop, FloorInfoType::Floor2, FloorPosType::Right);
  Clerk(s, 0, true);
  hub->DoActionTime(21);
  EXPECT_EQ(s->ledger, 0);
  EXPECT_EQ(floats, (std::vector<int>{0, 0}));
}

// Hired after closing the clerk walks in at once and works until the next closing; at the next
// opening the shop's own spawn finds the place taken and the extra clerk destroys itself.
TEST_F(ClerkNPCTest, HiredAfterClosingWorksUntilTheNextClosing) {
  FakeShop* s = Shop(ShopsTypeEnum::PetShop, FloorInfoType::Floor1, FloorPosType::Left, 1, 2, 1);
  hour = 23;
  selected = {ShopsTypeEnum::PetShop, FloorInfoType::Floor1, FloorPosType::Left};
  Roster();
  Run(0.05);
  hub->AddClerkNpc(s->clerkPoints, 1);
  ASSERT_EQ(s->clerks.size(), 1u);
  auto* hired = s->clerks[0]->GetComponent<ClerkNPC>();
  EXPECT_TRUE(Movable(hired));
  ASSERT_TRUE(RunUntilWorking(hired, 30));
  hub->DoActionTime(24);
  hub->DoActionTime(9);
  EXPECT_FALSE(hired->isGoOffWork);
  auto spare = Clerk(s, 0)->Self<ClerkNPC>();
  Run(0.05);
  EXPECT_FALSE(spare) << "the shop was full";
  hub->DoActionTime(21);
  EXPECT_TRUE(hired->isGoOffWork);
}

// A clerk made for a shop whose list is full is destroyed right after creation and never walks.
TEST_F(ClerkNPCTest, AClerkForAFullShopIsDestroyedAtOnce) {
  FakeShop* s = Shop(ShopsTypeEnum::PetShop, FloorInfoType::Floor1, FloorPosType::Left, 1, 2, 1);
  Clerk(s);
  auto extra = Clerk(s, 1)->Self<ClerkNPC>();
  engine::Vec3 was = extra->GetNode()->WorldPosition();
  Run(0.0);
  engine::World::Get().Step(1.0f / 60);
  EXPECT_FALSE(extra);
  EXPECT_EQ(s->clerks.size(), 1u);
  EXPECT_EQ(NpcCensus::Spawned("Clerk"), 2);
  EXPECT_EQ(NpcCensus::Destroyed("Clerk"), 1);
  (void)was;
}

// With no operating shop of its kind the clerk joins no list and stays.
TEST_F(ClerkNPCTest, AClerkWithoutAShopOfItsKindStays) {
  FakeShop* s = Shop(ShopsTypeEnum::PetShop, FloorInfoType::Floor1, FloorPosType::Left);
  s->kind = ShopsTypeEnum::ToyShop;
  auto c = Roster()
               ->MakeClerk(ShopsTypeEnum::PetShop, FloorPosType::Left, FloorInfoType::Floor1, "xdk",
                           {s->clerkPoints[0]}, hours[ShopsTypeEnum::PetShop], false)
               ->Self<ClerkNPC>();
  Run(0.1);
  EXPECT_TRUE(c);
  EXPECT_TRUE(s->clerks.empty());
  EXPECT_FALSE(c->isGoOffWork);
}

// The shop destroyed (recovered) under a clerk, walking or working, sends it home off the list.
TEST_F(ClerkNPCTest, AShopDestroyedUnderItsClerkSendsItHome) {
  for (bool working : {false, true}) {
    SCOPED_TRACE(working ? "working" : "walking");
    FakeShop* s = Shop(ShopsTypeEnum::PetShop, FloorInfoType::Floor2, FloorPosType::Left);
    ClerkNPC* c = Clerk(s, 0, working);
    Run(1);  // on its way (or at its place)
    engine::DestroyImmediate(s->GetNode());
    Run(0.05);
    EXPECT_TRUE(c->isGoOffWork);
    EXPECT_EQ(c->Destination(), working ? lifts[2] : start);
    ASSERT_TRUE(RunUntilGone(c->Self<ClerkNPC>(), 60)) << "it walks out and is removed";
  }
  EXPECT_EQ(NpcCensus::Alive("Clerk"), 0);
}

// An unreachable workplace sends the clerk home off its shop's list.
TEST_F(ClerkNPCTest, AnUnreachablePlaceSendsItHome) {
  FakeShop* s = Shop(ShopsTypeEnum::PetShop, FloorInfoType::Floor2, FloorPosType::Left);
  ClerkNPC* c = Clerk(s);
  c->Agent()->onUnreachable();
  EXPECT_TRUE(c->isGoOffWork);
  EXPECT_TRUE(s->clerks.empty());
  EXPECT_EQ(c->Destination(), start);
}

}  // namespace
}  // namespace crowdtest
