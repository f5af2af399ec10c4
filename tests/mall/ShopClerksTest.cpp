// The shop's own clerks, made through the people's roster, and what customers pay it.
#include "app/GameComponents.h"
#include "mall/CreateHomeScene.h"
#include "mall/ShopFixture.h"
#include "people/ClerkNPC.h"
#include "people/CustomerNPC.h"
#include "people/NpcCensus.h"
#include "people/NpcList.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/Resources.h"
#include "platform/nav/NavGrid.h"
#include "platform/physics/BoxArea.h"

namespace malltest {
namespace {

class ShopClerks : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    engine::Resources::SetRoot(MT_SOURCE_DIR "/Resources");
    RegisterAllComponents();
    NpcCensus::Reset();
    MakeBuilding();
  }
  // The building's entrance and elevator stops, ready, and the roster.
  void MakeBuilding() {
    home = engine::Node::Create("Building")->AddComponent<CreateHomeScene>();
    home->SetEnabled(false);  // no plots: only its points and its ready flag
    home->areaInitOver = true;
    engine::Node* start = engine::Node::Create("startPos");
    start->SetLocalPosition({-10, 0, 0});
    home->startPos = start->Self();
    home->elevatorPos.clear();
    for (int f = 0; f <= 6; ++f) {
      engine::Node* lift = engine::Node::Create("lift" + std::to_string(f));
      lift->SetLocalPosition({5, 11.0f * f, 0});
      home->elevatorPos.push_back(lift->Self());
    }
    roster = engine::Node::Create("NpcList")->AddComponent<NpcList>();
    // One open walkable field around everything, so nobody finds its way barred.
    engine::Node* grid = engine::Node::Create("Grid");
    auto* nav = grid->AddComponent<engine::NavGrid>();
    nav->size = {200, 200};
    grid->tag = "Walkable";
    grid->AddComponent<engine::BoxArea>()->SetSize({200, 200});
    nav->Scan();
  }
  std::vector<ClerkNPC*> Clerks(SetShopsOrder* shop) {
    std::vector<ClerkNPC*> out;
    for (auto& h : shop->clerkNpcList)
      if (h) out.push_back(h->GetComponent<ClerkNPC>());
    return out;
  }
  CreateHomeScene* home = nullptr;
  NpcList* roster = nullptr;
};

// Set up inside its hours (10-23 at 11), the shop places its two clerks at their posts:
// the first 6 s after set-up, the next 3 s later, each named after the opening hour.
TEST_F(ShopClerks, ASetUpInsideTheHoursPlacesItsClerksThreeSecondsApart) {
  engine::PrefStore::Shared().SetInt(PlayerPrefsKeys::GameTime_Hours, 11);
  engine::PrefStore::Shared().SetInt(PlayerPrefsKeys::ClerkNpcNumKey("Floor2_Left"), 2);
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor2, FloorPosType::Left);
  ASSERT_EQ(shop->ClerkNpcNum, 2);
  Seconds(5.9f);
  EXPECT_EQ(NpcCensus::Spawned("Clerk"), 0);
  Seconds(0.2f);
  EXPECT_EQ(NpcCensus::Spawned("Clerk"), 1);
  Seconds(3.0f);
  ASSERT_EQ(NpcCensus::Spawned("Clerk"), 2);
  Seconds(5.0f);
  EXPECT_EQ(NpcCensus::Spawned("Clerk"), 2);
  auto clerks = Clerks(shop);
  ASSERT_EQ(clerks.size(), 2u);
  for (size_t j = 0; j < clerks.size(); ++j) {
    EXPECT_EQ(clerks[j]->npcName, "xdk10");
    EXPECT_TRUE(clerks[j]->alreadyWorkingTime);
    EXPECT_EQ(clerks[j]->endPosList.size(), 1u);
    EXPECT_EQ(clerks[j]->endPosList[0].Get(), shop->clerkNpcTargetPos[j].Get());
    EXPECT_EQ(clerks[j]->clerkInFloor, FloorInfoType::Floor2);
  }
}

// At the opening hour the clerks walk in from the entrance.
TEST_F(ShopClerks, AtTheOpeningHourClerksWalkInFromTheEntrance) {
  engine::PrefStore::Shared().SetInt(PlayerPrefsKeys::GameTime_Hours, 6);
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left);
  Seconds(10);
  EXPECT_EQ(NpcCensus::Spawned("Clerk"), 0);
  hub->DoActionTime(10);
  Seconds(3.1f);
  auto clerks = Clerks(shop);
  ASSERT_EQ(clerks.size(), 1u);
  EXPECT_FALSE(clerks[0]->alreadyWorkingTime);
  EXPECT_EQ(clerks[0]->Destination(), home->elevatorPos[0].Get());
}

// Set up at 9:xx, the shop hears the opening tick (10) before its own check 3 s after set-up:
// it calls its clerks once, not twice.
TEST_F(ShopClerks, TheOpeningTickBeforeTheSetUpCheckCallsTheClerksOnce) {
  engine::PrefStore::Shared().SetInt(PlayerPrefsKeys::GameTime_Hours, 9);
  Spawn(FloorInfoType::Floor1, FloorPosType::Left);
  Seconds(1);
  engine::PrefStore::Shared().SetInt(PlayerPrefsKeys::GameTime_Hours, 10);
  hub->DoActionTime(10);
  Seconds(15);
  EXPECT_EQ(NpcCensus::Spawned("Clerk"), 1);
}

// A customer at a staffed shop pays the shop's per-customer income into its ledger and the gold.
TEST_F(ShopClerks, ACustomerPaysTheStaffedShop) {
  engine::PrefStore::Shared().SetInt("Floor1_Left_Table", 1);  // 5 + 7 and the clerk item's 3
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left);
  ASSERT_EQ(shop->perHoursAddGolds, 15);
  const int ledger = shop->curShopMoneyNum;
  const int gold = GoldsSystem::instance().GetMonetary();
  shop->clerkNpcList.push_back(engine::Node::Create("clerk")->Self());
  CustomerNPC* c = roster->MakeCustomer(false, false);
  ASSERT_TRUE(c);
  ASSERT_EQ(c->endPosList.size(), 1u);
  engine::Node* door = engine::Node::Create("door");
  door->tag = "ElevatorDoor";
  c->OnTriggerEnter(*door->AddComponent<engine::BoxArea>());
  EXPECT_EQ(c->clerkInFloor, FloorInfoType::Floor1);
  engine::Node* point = c->endPosList[0].Get();
  c->OnTriggerEnter(*point->AddComponent<engine::BoxArea>());
  EXPECT_EQ(shop->curShopMoneyNum, ledger + 15);
  EXPECT_EQ(GoldsSystem::instance().GetMonetary(), gold + 15);
}

}  // namespace
}  // namespace malltest
