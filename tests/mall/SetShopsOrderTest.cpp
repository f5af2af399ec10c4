/*
 * Spawns shops into a fresh test world and checks what they do with saved levels, clock hours,
 * money, upgrades and removal. State that set-up reads, such as levels, hours and incomes, is put
 * into the preference store before the shop is spawned. Later changes arrive as hub events or
 * direct calls. Results are then read from three places that have to agree: the component's own
 * fields, the shared gold balance and the stored keys. The mall's total income and the list of
 * shops are static, so they belong to no single shop.
 */
#include "mall/SetShopsOrder.h"

#include <sqlite3.h>

#include <climits>
#include <string>
#include <vector>

#include "mall/GoldsSystem.h"
#include "mall/ShopFixture.h"
#include "mall/ShopStatement.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/render/SpriteRenderer.h"
#include "support/ParamNames.h"
#include "ui/ads/FupoBtn.h"

namespace malltest {
namespace {

using Shops = ShopTest;

// Looks the name up with find, because operator[] would insert an empty entry into the index being
// tested. An unindexed name and a hidden piece both give false, so a negative check alone does not
// prove that the piece exists.
bool Shown(SetShopsOrder* shop, const std::string& name) {
  auto it = shop->_goAllDic.find(name);
  return it != shop->_goAllDic.end() && it->second && it->second->ActiveSelf();
}

TEST_F(Shops, SetUpIndexesSpritesAndPointsAndShowsTheSavedLevels) {
  engine::PrefStore::Shared().SetInt("Floor3_Left_Table", 1);
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor3, FloorPosType::Left);
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->_goAllDic.count("Obs"), 0u);  // path-finding markers are not indexed
  ASSERT_EQ(shop->_goAllDic.count("Table_1"), 1u);
  // The table and the shop's own sprite are both expected with the same 30 added, so their
  // relative order holds: 33 stays in front of 32.
  EXPECT_EQ(shop->_goAllDic["Table_1"]->GetComponent<engine::SpriteRenderer>()->sortingOrder, 3 + 30);
  EXPECT_EQ(shop->GetNode()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 2 + 30);
  EXPECT_FALSE(Shown(shop, "Table_0"));
  EXPECT_TRUE(Shown(shop, "Table_1"));
  EXPECT_FALSE(Shown(shop, "Table_2"));
  EXPECT_TRUE(Shown(shop, "HotPotShopClerkNpc_0"));
  EXPECT_TRUE(Shown(shop, "ShopSign_Left"));
  EXPECT_FALSE(Shown(shop, "ShopSign_Right"));
  EXPECT_EQ(shop->clerkNpcTargetPos.size(), 2u);
  EXPECT_EQ(shop->customerNpcTargetPos.size(), 1u);
  EXPECT_EQ(shop->ClerkNpcNum, 1);
  EXPECT_EQ(shop->curShopMoneyNum, 500);
  ASSERT_EQ(SetShopsOrder::ShopsOrder().size(), 1u);
}

// A shop's income added to a mall's income near the int limit is held at the limit, as is the rich
// lady's lump of ten times it; nothing wraps.
TEST_F(Shops, AnIncomeNearTheIntLimitSaturatesTheMallsIncome) {
  // Set before the spawn, since set-up adds the shop's income to this total. Only 5 is left below
  // the limit, so the income must be above 5 for the sum to reach it; the assertion after the
  // spawn makes sure of that.
  SetShopsOrder::allShopIncrease = INT_MAX - 5;
  ASSERT_TRUE(Spawn(FloorInfoType::Floor3, FloorPosType::Left));
  ASSERT_GT(engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::PerHoursAddGoldsKey("Floor3_Left"), 0), 5);
  EXPECT_EQ(SetShopsOrder::allShopIncrease, INT_MAX);
  EXPECT_EQ(FupoBtn::Amount(), INT_MAX);
  // A small total shows the plain factor with no limit involved: 1000 gives 10000.
  SetShopsOrder::allShopIncrease = 1000;
  EXPECT_EQ(FupoBtn::Amount(), 10000);
}

TEST_F(Shops, ALevelPastTheDrawnPiecesShowsTheLastDrawnOne) {
  // FurnCount 2 bounds the pieces drawn; a level beyond it shows piece 2.
  engine::PrefStore::Shared().SetInt("Floor4_All_Table", 5);
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor4, FloorPosType::All);
  EXPECT_TRUE(Shown(shop, "Table_2"));
  // A shop that takes the whole floor shows neither side's sign, unlike the left-hand shop above,
  // which shows the left one.
  EXPECT_FALSE(Shown(shop, "ShopSign_Left"));
  EXPECT_FALSE(Shown(shop, "ShopSign_Right"));
}

// Hour events through the hub: whether the shop is open after each, and its ledger.
struct HourCase {
  ShopsTypeEnum kind;
  std::vector<int> hours;
  bool open;
  // How many closing hours in the list should charge rent, at 100 apiece.
  int rentsPaid;
};

void PrintTo(const HourCase& c, std::ostream* os) {
  *os << ToString(c.kind) << " hours";
  for (int h : c.hours) *os << " " << h;
}

class ShopHours : public ShopTest, public ::testing::WithParamInterface<HourCase> {};

TEST_P(ShopHours, OpensAtTheOpeningHourAndPaysRentAtTheClosingHour) {
  const HourCase& c = GetParam();
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor1, FloorPosType::Right, c.kind);
  // Both balances are read after the spawn, so the checks below measure only what the hours
  // change. For 10, 23, 24, 1, 10, 23 the rent is taken at the two 23s, 200 in all; the 24 and 1
  // reach a closed shop and cost nothing.
  const int ledger = shop->curShopMoneyNum;
  const int gold = GoldsSystem::instance().allMonetary;
  for (int h : c.hours) hub->DoActionTime(h);
  EXPECT_EQ(shop->isOpen, c.open);
  EXPECT_EQ(shop->curShopMoneyNum, ledger - 100 * c.rentsPaid);
  EXPECT_EQ(GoldsSystem::instance().allMonetary, gold - 100 * c.rentsPaid);
  // The ledger is stored under the shop's kind, while income and levels are stored under its plot,
  // such as Floor1_Left.
  EXPECT_EQ(engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::ShopDefaultMoneyKey(ToString(c.kind)), -1),
            ledger - 100 * c.rentsPaid);
}

INSTANTIATE_TEST_SUITE_P(Hours, ShopHours,
                         ::testing::Values(HourCase{ShopsTypeEnum::HotPotShop, {9}, false, 0},
                                           HourCase{ShopsTypeEnum::HotPotShop, {10}, true, 0},
                                           HourCase{ShopsTypeEnum::HotPotShop, {10, 11, 22}, true, 0},
                                           HourCase{ShopsTypeEnum::HotPotShop, {10, 23}, false, 1},
                                           HourCase{ShopsTypeEnum::HotPotShop, {10, 23, 24, 1, 10, 23}, false, 2},
                                           // Closing at midnight: the clock announces midnight as 24, never 0.
                                           HourCase{ShopsTypeEnum::ShoppingShop, {8, 23}, true, 0},
                                           HourCase{ShopsTypeEnum::ShoppingShop, {8, 24}, false, 1},
                                           HourCase{ShopsTypeEnum::ShoppingShop, {8, 24, 0}, false, 1}),
                         testnames::ByPrint());

TEST_F(Shops, ShopAddMoneyCreditsTheLedgerAndTheGoldTogether) {
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left);
  const int gold = GoldsSystem::instance().allMonetary;
  int announced = 0;
  // The event carries the new balance, not the amount paid in.
  hub->addGolds.Add([&](int g) { announced = g; });
  shop->ShopAddMoney(15);
  EXPECT_EQ(shop->curShopMoneyNum, 515);
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("HotPotShop_shopDefaultMoney", 0), 515);
  EXPECT_EQ(GoldsSystem::instance().allMonetary, gold + 15);
  EXPECT_EQ(engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::allMonetary, 0), gold + 15);
  EXPECT_EQ(announced, gold + 15);
  shop->ShopAddMoney(-700);  // rent and settlements may go below zero
  EXPECT_EQ(shop->curShopMoneyNum, -185);
}

// The stored text of a key as a plain connection reads the file now (what the next run would
// find after a crash); "-" when the file holds no such key.
std::string OnDisk(const std::string& file, const std::string& key) {
  // A second, read-only connection sees only what has been committed, so writes still pending in
  // the game's own connection do not show up here.
  sqlite3* db = nullptr;
  std::string out = "-";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      // The column text belongs to the statement, so it is copied into the string before the
      // statement is finalized.
      if (sqlite3_step(stmt) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
  }
  // Closed even when opening failed, because SQLite usually hands back a connection in that case
  // too. Closing or finalizing null does nothing.
  sqlite3_close(db);
  return out;
}

TEST_F(Shops, APaymentReachesTheFileAsOneCommit) {
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left);
  // This first payment gives the file known earlier values: 500 + 15 = 515 in the ledger and "1 15
  // 0 0" in the statement. The second must turn them into 555 and "2 55 0 0", one payment more and
  // 40 added to the sum.
  shop->ShopAddMoney(15, ShopMoneyKind::Customer);
  const int gold = GoldsSystem::instance().allMonetary;
  const std::string keys[] = {"HotPotShop_shopDefaultMoney", PlayerPrefsKeys::allMonetary,
                              ShopStatement::TodayKey("Floor1_Left")};
  std::vector<std::string> midway;
  // The gold is announced while the payment is being stored: the file holds none of it yet.
  hub->addGolds.Add([&](int) {
    for (const std::string& k : keys) midway.push_back(OnDisk(file, k));
  });
  shop->ShopAddMoney(40, ShopMoneyKind::Customer);
  // Exactly three entries also means that the gold was announced once for the payment; a second
  // announcement would add three more.
  EXPECT_EQ(midway, (std::vector<std::string>{"515", std::to_string(gold), "1 15 0 0"}));
  std::vector<std::string> after;
  for (const std::string& k : keys) after.push_back(OnDisk(file, k));
  EXPECT_EQ(after, (std::vector<std::string>{"555", std::to_string(gold + 40), "2 55 0 0"}));
}

TEST_F(Shops, TheLedgerSurvivesARestart) {
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left);
  shop->ShopAddMoney(42);
  hub->DoActionTime(23);
  RestartGame();
  shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left);
  EXPECT_EQ(shop->curShopMoneyNum, 500 + 42 - 100);
}

TEST_F(Shops, ASetUpInsideTheHoursStartsWorkingThreeSecondsLater) {
  struct Case {
    int hour;
    bool working;
  };
  // 10-23: the opening hour counts (a shop that opens at 10:40 staffs itself that day), the
  // closing hour does not.
  for (Case c : {Case{11, true}, Case{10, true}, Case{22, true}, Case{9, false}, Case{23, false}, Case{6, false}}) {
    engine::World::Get().Reset();
    MakeManagers();
    // The hour is written to the store and no hour event is sent, so only the delayed check after
    // set-up can open the shop. The waits of 2.9 s and 0.2 s bracket the three-second mark.
    engine::PrefStore::Shared().SetInt(PlayerPrefsKeys::GameTime_Hours, c.hour);
    SetShopsOrder* shop = Spawn(FloorInfoType::Floor2, FloorPosType::Left);
    Seconds(2.9f);
    EXPECT_FALSE(shop->alreadyWorkingTime) << c.hour;
    Seconds(0.2f);
    EXPECT_EQ(shop->alreadyWorkingTime, c.working) << c.hour;
    EXPECT_EQ(shop->isOpen, c.working) << c.hour;
  }
}

// The purchase stores only the income; the set-up works out the rest from the levels, so the
// clerks' wage (the cost price) is there for a shop whose panel was never opened, also in a
// save written before.
TEST_F(Shops, ASetUpStoresTheFiguresOfItsLevelsWithoutThePanel) {
  // An outdated income that set-up must replace: the levels give 5 + 7 + 3 = 15, and the mall's
  // total must take that 15, not the stored 8.
  engine::PrefStore::Shared().SetInt("Floor1_Left_perHoursAddGolds", 8);
  engine::PrefStore::Shared().SetInt("Floor1_Left_Table", 1);
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left);
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("Floor1_Left_ConstPriceNum", -1), 1 + 2 + 10);
  EXPECT_EQ(shop->CostPrice, 13);
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("Floor1_Left_perHoursAddGolds", -1), 5 + 7 + 3);
  EXPECT_EQ(shop->NpcIncome(), 15);
  EXPECT_EQ(SetShopsOrder::allShopIncrease, 15);
}

TEST_F(Shops, UpgradingTheClerkItemHiresOneClerkAtOnce) {
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor2, FloorPosType::Right);
  int sent = 0;
  size_t points = 0;
  // Added after the spawn, so only the upgrade is counted. The counts are summed, so 1 means that
  // just the new clerk was sent, although the shop now has two.
  hub->addClerkNpc.Add([&](std::vector<engine::Handle<engine::Node>> pos, int n) {
    sent += n;
    points = pos.size();
  });
  hub->FurnUpChange(FloorInfoType::Floor2, FloorPosType::Right, "HotPotShopClerkNpc", 1, 1);
  EXPECT_EQ(sent, 1);
  EXPECT_EQ(points, 2u);
  EXPECT_EQ(shop->ClerkNpcNum, 2);
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("Floor2_Right_ClerkNpcNum", 0), 2);
  EXPECT_FALSE(Shown(shop, "HotPotShopClerkNpc_0"));
  EXPECT_TRUE(Shown(shop, "HotPotShopClerkNpc_1"));
  // Another plot's upgrade leaves this shop alone.
  hub->FurnUpChange(FloorInfoType::Floor2, FloorPosType::Left, "Table", 1, 2);
  EXPECT_TRUE(Shown(shop, "Table_0"));
}

TEST_F(Shops, RecoveryErasesTheShopsStateAndLeavesTheHub) {
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left);
  engine::PrefStore& store = engine::PrefStore::Shared();
  store.SetInt("Floor1_Left_Table", 2);
  store.SetInt("Floor1_Left_perHoursAddGolds", 9);
  // The handle is taken while the node is alive, so it can report the destruction afterwards; the
  // raw shop pointer must not be used from then on.
  engine::Handle<engine::Node> node = shop->GetNode()->Self();
  shop->RecoveryShop();
  Seconds(0.05f);
  EXPECT_FALSE(node);
  EXPECT_FALSE(store.HasKey("Floor1_Left_Table"));
  EXPECT_FALSE(store.HasKey("Floor1_Left_perHoursAddGolds"));
  EXPECT_FALSE(store.HasKey("HotPotShop_shopDefaultMoney"));
  EXPECT_TRUE(SetShopsOrder::ShopsOrder().empty());
  EXPECT_EQ(hub->doActionTime.Count(), 0);
  const int gold = GoldsSystem::instance().allMonetary;
  // 23 is this kind's closing hour, so a handler left on the hub would take 100 from the gold.
  hub->DoActionTime(23);
  EXPECT_EQ(GoldsSystem::instance().allMonetary, gold);
}

}  // namespace
}  // namespace malltest
