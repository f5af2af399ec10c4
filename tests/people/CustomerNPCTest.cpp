#include "people/CustomerNPC.h"

#include "people/CrowdFixture.h"
#include "people/RoleDialogueWindow.h"

namespace crowdtest {
namespace {

class CustomerNPCTest : public CrowdTest {
 protected:
  // The customer point area j of a shop.
  static engine::TriggerArea& PointArea(FakeShop* s, int j) {
    return *s->customerPoints[j]->GetComponent<engine::TriggerArea>();
  }
  // A clerk at work in the shop (a node on its list).
  static void Staff(FakeShop* s) { s->clerks.push_back(engine::Node::Create("clerk")->Self()); }
};

TEST_F(CustomerNPCTest, StartsAtTheEntranceStandingAndHeadedForTheGroundElevator) {
  Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  CustomerNPC* c = Customer();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetNode()->name.rfind("Customer", 0), 0u);
  EXPECT_EQ(c->GetNode()->WorldPosition().x, start->WorldPosition().x);
  EXPECT_FALSE(Movable(c));
  EXPECT_EQ(c->Destination(), lifts[0]);
  EXPECT_EQ(NpcCensus::Alive("Customer"), 1);
}

// It walks only from an hourly tick inside its hours (8 to 22 here); a tick never stops it.
TEST_F(CustomerNPCTest, AnHourlyTickInsideItsHoursLetsItWalk) {
  Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  struct Case {
    std::vector<int> ticks;
    bool movable;
  } cases[] = {{{23}, false}, {{24, 1, 7}, false}, {{22}, false}, {{23, 8}, true}, {{21}, true}, {{8, 23}, true}};
  for (const Case& k : cases) {
    CustomerNPC* c = Customer();
    for (int t : k.ticks) hub->DoActionTime(t);
    EXPECT_EQ(Movable(c), k.movable) << "after " << k.ticks.size() << " ticks ending " << k.ticks.back();
    engine::DestroyImmediate(c->GetNode());
  }
}

// A visit pays the shop of the route's first target once per floor visit, and only with a
// clerk at work; the next elevator jump opens the next visit.
TEST_F(CustomerNPCTest, PaysOncePerFloorVisitAndOnlyWhenStaffed) {
  struct Case {
    bool staffed;
    int areasEntered;
    std::vector<int> paid;
  } cases[] = {{false, 1, {}}, {true, 1, {7}}, {true, 3, {7}}};
  for (const Case& k : cases) {
    TearDown();
    SetUp();
    FakeShop* s = Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left, 3);
    if (k.staffed) Staff(s);
    CustomerNPC* c = Customer();
    c->OnTriggerEnter(*Area("ElevatorDoor"));
    for (int i = 0; i < k.areasEntered; ++i) c->OnTriggerEnter(PointArea(s, i));
    std::vector<int> paid;
    for (auto& p : s->payments) {
      paid.push_back(p.first);
      EXPECT_EQ(p.second, ShopMoneyKind::Customer);
    }
    EXPECT_EQ(paid, k.paid) << "staffed " << k.staffed << ", areas " << k.areasEntered;
    EXPECT_TRUE(c->_isCrash);
  }
}

// Two targets on one floor: after the first visit the customer still walks to this floor's
// elevator and jumps to the same floor again, then pays again at the second.
TEST_F(CustomerNPCTest, TwoTargetsOnOneFloorGoThroughTheElevatorTwice) {
  FakeShop* s = Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor2, FloorPosType::Left, 2);
  Staff(s);
  // One visit in ten gives up; the next customer is taken until one goes on.
  CustomerNPC* c = nullptr;
  for (int attempt = 0; attempt < 50 && !c; ++attempt) {
    c = Customer();
    ASSERT_EQ(c->endPosList.size(), 2u);
    c->OnTriggerEnter(*Area("ElevatorDoor"));
    EXPECT_EQ(c->CurFloor(), 2);
    EXPECT_NEAR(c->GetNode()->WorldPosition().y, lifts[2]->WorldPosition().y, 1e-4);
    EXPECT_EQ(c->Destination(), s->customerPoints[0].Get());
    c->OnTriggerEnter(PointArea(s, 0));
    if (c->isGoOffWork) {
      engine::DestroyImmediate(c->GetNode());
      c = nullptr;
    }
  }
  ASSERT_TRUE(c);
  s->payments.clear();
  EXPECT_EQ(c->Destination(), lifts[2]);
  ASSERT_EQ(c->endPosList.size(), 1u);
  c->OnTriggerEnter(*Area("ElevatorDoor"));
  EXPECT_EQ(c->CurFloor(), 2);
  EXPECT_EQ(c->Destination(), s->customerPoints[1].Get());
  c->OnTriggerEnter(PointArea(s, 1));
  EXPECT_EQ(s->payments.size(), 1u) << "the second visit pays again";
  EXPECT_TRUE(c->isGoOffWork) << "the last target ends the route";
  EXPECT_TRUE(roster->customerNpcList.empty());
}

// Speaking stops the customer, records the line shown in the bubble, and when the bubble
// closes (NpcSay(true)) records a second line and walks on.
TEST_F(CustomerNPCTest, SpeakingRecordsTwoComments) {
  Shop(ShopsTypeEnum::MilkTeaShop, FloorInfoType::Floor1, FloorPosType::Left);
  CustomerNPC* c = Customer();
  c->gotoShopTatget = ShopsTypeEnum::MilkTeaShop;
  hub->DoActionTime(10);
  c->NpcSay(false);
  EXPECT_FALSE(Movable(c));
  ASSERT_EQ(comments.size(), 1u);
  ASSERT_EQ(bubbles.size(), 1u);
  EXPECT_EQ(comments[0].rfind(c->npcName + ": text of MilkTeaShop_", 0), 0u) << comments[0];
  c->NpcSay(true);
  EXPECT_TRUE(Movable(c));
  EXPECT_EQ(comments.size(), 2u);
  EXPECT_EQ(bubbles.size(), 1u) << "the second line has no bubble";
}

// A leaving customer is destroyed in a "StartPos" area and nowhere else; one not leaving never.
TEST_F(CustomerNPCTest, DestroyedOnlyInAStartPosArea) {
  Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  for (const char* tag : {"StopPos", "ElevatorDoor", "CustomerTargetPos", "Hierarchy", "StartPos"}) {
    for (bool leaving : {false, true}) {
      CustomerNPC* c = Customer();
      c->isGoOffWork = leaving;
      auto h = c->Self<CustomerNPC>();
      c->OnTriggerEnter(*Area(tag));
      Run(0.05);
      const bool gone = !h;
      EXPECT_EQ(gone, leaving && std::string(tag) == "StartPos") << tag << " leaving " << leaving;
      if (h) engine::DestroyImmediate(h->GetNode());
    }
  }
}

// Crossing the bus stop after shopping sends the customer to the street waypoint.
TEST_F(CustomerNPCTest, TheBusStopDetoursOnlyAfterShopping) {
  Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  engine::Node* wp8 = engine::Node::Create("P8");
  NpcWorld::busStopWaypoint = [wp8] { return wp8; };
  CustomerNPC* c = Customer();
  c->OnTriggerEnter(*Area("StopPos"));
  EXPECT_EQ(c->Destination(), lifts[0]);
  c->_isCrash = true;
  c->OnTriggerEnter(*Area("StopPos"));
  EXPECT_EQ(c->Destination(), wp8);
}

// A target whose shop was destroyed is skipped: the customer goes on to the next one, or home.
TEST_F(CustomerNPCTest, ATargetWhoseShopWentIsSkipped) {
  FakeShop* a = Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left);
  FakeShop* b = Shop(ShopsTypeEnum::ToyShop, FloorInfoType::Floor3, FloorPosType::Right);
  CustomerNPC* c = Customer();
  ASSERT_EQ(c->endPosList.size(), 2u);
  c->OnTriggerEnter(*Area("ElevatorDoor"));
  EXPECT_EQ(c->CurFloor(), 1);
  engine::DestroyImmediate(a->GetNode());
  Run(0.05);
  EXPECT_EQ(c->endPosList.size(), 1u);
  EXPECT_EQ(c->Destination(), lifts[1]) << "back to this floor's elevator";
  c->OnTriggerEnter(*Area("ElevatorDoor"));
  EXPECT_EQ(c->CurFloor(), 3);
  EXPECT_EQ(c->Destination(), b->customerPoints[0].Get());
  engine::DestroyImmediate(b->GetNode());
  Run(0.05);
  c->OnTriggerEnter(*Area("ElevatorDoor"));
  EXPECT_TRUE(c->isGoOffWork);
  EXPECT_EQ(c->CurFloor(), 0);
  EXPECT_EQ(c->Destination(), start);
  EXPECT_TRUE(roster->customerNpcList.empty());
}

// A destination that cannot be reached sends the customer home (off the roster), by this
// floor's elevator; when even that cannot be reached it is removed rather than left standing.
TEST_F(CustomerNPCTest, AnUnreachableTargetSendsItHome) {
  Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor4, FloorPosType::Left);
  CustomerNPC* c = Customer();
  c->OnTriggerEnter(*Area("ElevatorDoor"));
  auto h = c->Self<CustomerNPC>();
  ASSERT_TRUE(c->Agent()->onUnreachable);
  c->Agent()->onUnreachable();
  EXPECT_TRUE(c->isGoOffWork);
  EXPECT_TRUE(c->endPosList.empty());
  EXPECT_EQ(c->Destination(), lifts[4]);
  EXPECT_TRUE(roster->customerNpcList.empty());
  c->Agent()->onUnreachable();
  Run(0.05);
  EXPECT_FALSE(h);
  EXPECT_EQ(NpcCensus::Alive("Customer"), 0);
}

// Whoever hears the payment may destroy the shop: the customer carries on unharmed.
TEST_F(CustomerNPCTest, ThePaidShopMayBeDestroyedByTheHandler) {
  FakeShop* s = Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::Floor1, FloorPosType::Left, 2);
  Staff(s);
  s->onPaid = [s] { engine::DestroyImmediate(s->GetNode()); };
  CustomerNPC* c = Customer();
  c->OnTriggerEnter(*Area("ElevatorDoor"));
  auto area = PointArea(s, 0).shared_from_this();  // held, as the physics step holds it
  c->OnTriggerEnter(static_cast<engine::TriggerArea&>(*area));
  Run(0.05);
  EXPECT_TRUE(c->isTriggered);
  EXPECT_EQ(c->clerkInFloor, FloorInfoType::Floor1);
  EXPECT_EQ(c->Destination(), lifts[1]);
}

}  // namespace
}  // namespace crowdtest

namespace crowdtest {
namespace {

// With the shipped bubble: it closes by itself and the customer walks on with a second comment.
TEST_F(CustomerNPCTest, TheShippedBubbleReleasesTheSpeaker) {
  Shop(ShopsTypeEnum::MilkTeaShop, FloorInfoType::Floor1, FloorPosType::Left);
  NpcWorld::bubble = [](engine::Node* window, const std::string& text, engine::Node* speaker) {
    if (auto* b = window ? window->GetComponent<RoleDialogueWindow>() : nullptr) b->setUp(text, speaker);
  };
  CustomerNPC* c = Customer();
  ASSERT_TRUE(c->roleDialogue) << "the bubble is the customer's child";
  EXPECT_EQ(c->roleDialogue->Parent(), c->GetNode());
  c->gotoShopTatget = ShopsTypeEnum::MilkTeaShop;
  c->NpcSay(false);
  EXPECT_FALSE(Movable(c));
  EXPECT_TRUE(c->roleDialogue->ActiveSelf());
  Run(7);
  EXPECT_TRUE(Movable(c));
  EXPECT_EQ(comments.size(), 2u);
  EXPECT_FALSE(c->roleDialogue->ActiveSelf());
}

}  // namespace
}  // namespace crowdtest

namespace crowdtest {
namespace {

// Walking into a customer point through the physics step, the payment's listener destroys the
// shop and the very area that fired: the step goes on and the customer walks on to the elevator.
TEST_F(CustomerNPCTest, AShopDestroyedFromTheTriggerHandlerLeavesTheWalkSound) {
  FakeShop* s = Shop(ShopsTypeEnum::HotPotShop, FloorInfoType::None, FloorPosType::Left);
  s->clerks.push_back(engine::Node::Create("clerk")->Self());
  auto shopNode = s->GetNode()->Self();
  s->onPaid = [shopNode] {
    if (shopNode) engine::DestroyImmediate(shopNode.Get());
  };
  CustomerNPC* c = Customer();
  auto h = c->Self<CustomerNPC>();
  hub->DoActionTime(10);
  ASSERT_TRUE(Movable(c));
  for (int i = 0; i < 5 * 60 && shopNode; ++i) engine::World::Get().Step(1.0f / 60);
  EXPECT_FALSE(shopNode) << "the customer crossed the shop's point and paid";
  ASSERT_TRUE(h);
  EXPECT_TRUE(h->_isCrash);
  EXPECT_TRUE(h->isGoOffWork) << "its only target went with the shop";
  hub->DoActionTime(11);  // a customer that stopped to speak walks on at the next hour
  Run(10);
  EXPECT_FALSE(h) << "it went out again and was removed";
  EXPECT_EQ(NpcCensus::Alive("Customer"), 0);
}

}  // namespace
}  // namespace crowdtest
