#include "people/NpcList.h"

#include "people/CrowdFixture.h"

namespace crowdtest {
namespace {

class NpcListTest : public CrowdTest {};

// One operating shop: the limit is 3 + 4, made one every 3 s after the 5 s settle.
TEST_F(NpcListTest, FirstFillOfOneShopMakesSevenThreeSecondsApart) {
  Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  Roster();
  Run(5.5);
  EXPECT_EQ(NpcCensus::Spawned("Customer"), 1);
  Run(3.0);
  EXPECT_EQ(NpcCensus::Spawned("Customer"), 2);
  Run(20);
  EXPECT_EQ(NpcCensus::Spawned("Customer"), 7);
  EXPECT_EQ(roster->customerMax, 7);
  EXPECT_EQ(roster->curCustomerNum, 7);
  EXPECT_EQ(roster->customerNpcList.size(), 7u);
  EXPECT_TRUE(roster->isCustomerInitOver);
  Run(10);
  EXPECT_EQ(NpcCensus::Spawned("Customer"), 7) << "a full roster makes nobody";
}

TEST_F(NpcListTest, FirstFillWaitsForAShop) {
  Roster();
  Run(30);
  EXPECT_EQ(NpcCensus::Spawned("Customer"), 0);
  EXPECT_FALSE(roster->isCustomerInitOver);
  Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  Run(1);
  EXPECT_EQ(NpcCensus::Spawned("Customer"), 1);
}

TEST_F(NpcListTest, AShopKindWithoutHoursMakesNoCustomer) {
  hours.clear();
  Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  Roster();
  Run(40);
  EXPECT_EQ(NpcCensus::Spawned("Customer"), 0);
  EXPECT_TRUE(roster->isCustomerInitOver) << "failed creations go on at once";
}

// With a limit of 7 the roster refills below 3 (7 / 2) up to 7, and only while the next hourly
// tick still lets the new customers walk (8 to 22: made from 8 to 20); an empty roster refills
// too, or the mall would stay empty. Customers made at 21 or 22 would stand at the entrance
// until the next morning's opening.
TEST_F(NpcListTest, RefillBelowHalfWhileTheNextTickIsInsideTheHours) {
  struct Case {
    int left;
    int hour;
    int expected;
  } cases[] = {{2, 12, 7}, {2, 23, 2}, {2, 7, 2},  {2, 8, 7},  {2, 20, 7},
               {2, 21, 2}, {2, 22, 2}, {3, 12, 3}, {0, 12, 7}, {0, 23, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("left " + std::to_string(c.left) + " at " + std::to_string(c.hour));
    TearDown();
    SetUp();
    Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
    Roster();
    Run(30);
    ASSERT_EQ(roster->curCustomerNum, 7);
    hour = c.hour;
    while (roster->curCustomerNum > c.left) engine::DestroyImmediate(roster->customerNpcList.front()->GetNode());
    ASSERT_EQ(roster->customerNpcList.size(), static_cast<size_t>(c.left));
    Run(0.1);
    EXPECT_EQ(roster->curCustomerNum, c.expected);
    EXPECT_EQ(roster->customerNpcList.size(), static_cast<size_t>(c.expected));
    EXPECT_EQ(NpcCensus::Alive("Customer"), c.expected);
  }
}

// Every customer a refill makes walks at the next hourly tick, so none waits overnight.
TEST_F(NpcListTest, ARefilledCustomerWalksAtTheNextTick) {
  for (int h : {8, 15, 20}) {
    SCOPED_TRACE("made at " + std::to_string(h));
    TearDown();
    SetUp();
    Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
    Roster();
    Run(30);
    hour = h;
    while (roster->curCustomerNum > 0) engine::DestroyImmediate(roster->customerNpcList.front()->GetNode());
    Run(0.1);
    ASSERT_EQ(roster->curCustomerNum, 7);
    for (auto& c : roster->customerNpcList) EXPECT_FALSE(Movable(c.Get()));
    hub->DoActionTime(h + 1);
    for (auto& c : roster->customerNpcList) EXPECT_TRUE(Movable(c.Get()));
  }
}

// The limit follows the operating shops through the session, as a restart would set it: a shop
// opened after the first fill raises it and one removed lowers it; the roster refills towards
// it by the usual rule (below half, up to the limit).
TEST_F(NpcListTest, TheLimitFollowsTheOperatingShops) {
  Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  Roster();
  Run(30);
  ASSERT_EQ(roster->customerMax, 7);
  FakeShop* second = Shop(ShopsTypeEnum::PetShop, FloorInfoType::Floor2, FloorPosType::Left);
  Run(0.05);
  EXPECT_EQ(roster->customerMax, 11);
  EXPECT_EQ(roster->curCustomerNum, 7) << "at least half the limit: no refill yet";
  while (roster->curCustomerNum > 4) engine::DestroyImmediate(roster->customerNpcList.front()->GetNode());
  Run(0.05);
  EXPECT_EQ(roster->curCustomerNum, 11) << "below 11 / 2 (5) it refills to the new limit";
  Shop(ShopsTypeEnum::ToyShop, FloorInfoType::Floor3, FloorPosType::Left);
  Run(0.05);
  EXPECT_EQ(roster->customerMax, 15);
  engine::DestroyImmediate(second->GetNode());
  Run(0.05);
  EXPECT_EQ(roster->customerMax, 11);
  EXPECT_EQ(roster->curCustomerNum, 11) << "nobody is sent away";
}

// A shop that opens while the first fill runs raises what the fill goes up to.
TEST_F(NpcListTest, AShopOpenedDuringTheFirstFillCounts) {
  Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  Roster();
  Run(8);
  ASSERT_FALSE(roster->isCustomerInitOver);
  Shop(ShopsTypeEnum::PetShop, FloorInfoType::Floor2, FloorPosType::Left);
  Run(40);
  EXPECT_TRUE(roster->isCustomerInitOver);
  EXPECT_EQ(roster->customerMax, 11);
  EXPECT_EQ(roster->curCustomerNum, 11);
}

// A person's age is the hourly ticks it heard; the census keeps the oldest of those gone.
TEST_F(NpcListTest, TheCensusKeepsTheOldestAgeInGameHours) {
  Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  CustomerNPC* young = Customer();
  CustomerNPC* old = Customer();
  ASSERT_TRUE(young && old);
  hub->DoActionTime(9);
  hub->DoActionTime(10);
  engine::DestroyImmediate(old->GetNode());
  EXPECT_EQ(young->hoursLived, 2);
  hub->DoActionTime(11);
  EXPECT_EQ(young->hoursLived, 3);
  EXPECT_EQ(NpcCensus::OldestHours("Customer"), 2) << "the living are not counted until they go";
  engine::DestroyImmediate(young->GetNode());
  EXPECT_EQ(NpcCensus::OldestHours("Customer"), 3);
}

// Only shops with clerks give targets, every customer point of each in building order.
TEST_F(NpcListTest, RouteTakesEveryPointOfShopsWithClerks) {
  FakeShop* a = Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left, 2);
  Shop(ShopsTypeEnum::PetShop, FloorInfoType::Floor2, FloorPosType::Left, 3, 2, 0);
  FakeShop* c = Shop(ShopsTypeEnum::ToyShop, FloorInfoType::Floor3, FloorPosType::Right, 1);
  auto route = NpcList::CustomerRoute();
  ASSERT_EQ(route.size(), 3u);
  EXPECT_EQ(route[0].Get(), a->customerPoints[0].Get());
  EXPECT_EQ(route[1].Get(), a->customerPoints[1].Get());
  EXPECT_EQ(route[2].Get(), c->customerPoints[0].Get());
  a->clerkNum = 0;
  c->clerkNum = 0;
  EXPECT_TRUE(NpcList::CustomerRoute().empty());
}

// Customers made for the tour bus are not the roster's: neither their making nor their end counts.
TEST_F(NpcListTest, UnlistedCustomersLeaveTheCountAlone) {
  Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  CustomerNPC* listed = Customer();
  CustomerNPC* tour = Roster()->MakeCustomer(true, false);
  ASSERT_TRUE(listed && tour);
  EXPECT_EQ(roster->curCustomerNum, 1);
  tour->isGoOffWork = true;
  tour->OnTriggerEnter(*Area("StartPos"));
  Run(0.05);
  EXPECT_EQ(roster->curCustomerNum, 1);
  EXPECT_EQ(NpcCensus::Destroyed("Customer"), 1);
  EXPECT_EQ(NpcCensus::Alive("Customer"), 1);
}

// A customer whose route is empty from the start turns back at the elevator as a leaver: it
// leaves the roster there, is destroyed at the entrance, and the roster refills.
TEST_F(NpcListTest, AnEmptyRouteLeavesAtTheElevatorAndTheRosterRefills) {
  FakeShop* s = Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left, 1, 2, 0);
  Roster();
  Run(30);
  ASSERT_EQ(roster->curCustomerNum, 7);
  auto* c = roster->customerNpcList.front().Get();
  ASSERT_TRUE(c->endPosList.empty());
  c->OnTriggerEnter(*Area("ElevatorDoor"));
  EXPECT_TRUE(c->isGoOffWork);
  EXPECT_EQ(roster->curCustomerNum, 6);
  EXPECT_EQ(c->Destination(), start);
  auto handle = c->Self<CustomerNPC>();
  c->OnTriggerEnter(*Area("StartPos"));
  Run(0.05);
  EXPECT_FALSE(handle);
  // Down to 2 the roster refills to 7.
  s->clerkNum = 1;
  while (roster->curCustomerNum > 2) engine::DestroyImmediate(roster->customerNpcList.front()->GetNode());
  Run(0.05);
  EXPECT_EQ(roster->curCustomerNum, 7);
}

// A hire makes one clerk for the selected plot, at the hire's clerk point, walking in.
TEST_F(NpcListTest, AHireMakesOneClerkForTheSelectedShop) {
  FakeShop* s = Shop(ShopsTypeEnum::PetShop, FloorInfoType::Floor2, FloorPosType::Right, 1, 2, 2);
  selected = {ShopsTypeEnum::PetShop, FloorInfoType::Floor2, FloorPosType::Right};
  Roster();
  Run(0.05);
  hub->AddClerkNpc(s->clerkPoints, 1);
  ASSERT_EQ(NpcCensus::Spawned("Clerk"), 1);
  ASSERT_EQ(s->clerks.size(), 1u);
  auto* clerk = s->clerks[0]->GetComponent<ClerkNPC>();
  EXPECT_EQ(clerk->npcName, "xdk9");
  EXPECT_EQ(clerk->endPosList[0].Get(), s->clerkPoints[0].Get());
  EXPECT_FALSE(clerk->alreadyWorkingTime);
  EXPECT_EQ(clerk->Destination(), lifts[0]);
  selected = {ShopsTypeEnum::GymShop, FloorInfoType::Floor2, FloorPosType::Right};
  hub->AddClerkNpc(s->clerkPoints, 1);
  EXPECT_EQ(NpcCensus::Spawned("Clerk"), 1) << "a kind without hours gets no clerk";
}

// A shop hires with the number of its first clerk point; a second clerk used to be sent to the very
// spot of the first. Each takes a point no clerk works at, the asked one while it is free.
TEST_F(NpcListTest, ClerksHiredIntoOneShopEachGetTheirOwnPlace) {
  struct Case {
    const char* name;
    int points;            // clerk points of the shop
    std::vector<int> ask;  // the point each hire asks for, from 1
    std::vector<int> got;  // the point each clerk works at, from 0 (-1: turned away)
  };
  std::vector<Case> cases = {
      {"two hires asking for point 1", 2, {1, 1}, {0, 1}},
      {"three hires asking for point 1", 3, {1, 1, 1}, {0, 1, 2}},
      {"a free point asked for is taken", 3, {2, 1, 1}, {1, 0, 2}},
      {"more hires than points: the shop turns the last away", 2, {1, 1, 1}, {0, 1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    FakeShop* s = Shop(ShopsTypeEnum::PetShop, FloorInfoType::Floor2, FloorPosType::Right, 1, c.points, c.points);
    selected = {ShopsTypeEnum::PetShop, FloorInfoType::Floor2, FloorPosType::Right};
    Roster();
    Run(0.05);
    for (int a : c.ask) hub->AddClerkNpc(s->clerkPoints, a);
    std::vector<int> got;
    for (size_t i = 0; i < c.ask.size(); ++i) {
      ClerkNPC* clerk = i < s->clerks.size() && s->clerks[i] ? s->clerks[i]->GetComponent<ClerkNPC>() : nullptr;
      int at = -1;
      for (int p = 0; clerk && p < c.points; ++p)
        if (clerk->Workplace() == s->clerkPoints[static_cast<size_t>(p)].Get()) at = p;
      got.push_back(at);
    }
    EXPECT_EQ(got, c.got);
  }
}

// A clerk going home leaves its point to the next hire.
TEST_F(NpcListTest, AClerkGoingHomeFreesItsPlace) {
  FakeShop* s = Shop(ShopsTypeEnum::PetShop, FloorInfoType::Floor2, FloorPosType::Right, 1, 2, 2);
  selected = {ShopsTypeEnum::PetShop, FloorInfoType::Floor2, FloorPosType::Right};
  Roster();
  Run(0.05);
  ClerkNPC* first = Clerk(s, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(NpcList::FreeClerkPoint(s->clerkPoints, 0), 1u);
  first->isGoOffWork = true;
  EXPECT_EQ(NpcList::FreeClerkPoint(s->clerkPoints, 0), 0u);
}

}  // namespace
}  // namespace crowdtest
