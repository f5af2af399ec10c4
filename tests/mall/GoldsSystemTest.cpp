/*
 * Checks that the gold balance held in memory and its copy in the preference store stay in step
 * through spending, settlements and restarts. GoldsSystem is a singleton, so the tests rely on
 * MoneyTest resetting it and emptying the store before each one. Spending can be refused, while a
 * settlement is applied even when it leaves a debt. Both announce the new balance on the hub if
 * one exists.
 */
#include "mall/GoldsSystem.h"

#include <climits>
#include <vector>

#include "game/MesCallBack.h"
#include "mall/MallFixture.h"
#include "platform/core/Node.h"

namespace malltest {
namespace {

class GoldsSystemTest : public MoneyTest {
 protected:
  // The fallback is a balance no test here expects, so a missing key cannot pass for a stored 0 or
  // 5000.
  int Stored() const { return engine::PrefStore::Shared().GetInt("allMonetary", -12345); }
};

TEST_F(GoldsSystemTest, ANewGameStartsWithFiveThousandGold) {
  EXPECT_EQ(GoldsSystem::instance().GetMonetary(), 5000);
  EXPECT_EQ(GoldsSystem::instance().allMonetary, 5000);
  EXPECT_EQ(GoldsSystem::instance().DefaultGoldCoin, 5000);
  EXPECT_FALSE(engine::PrefStore::Shared().HasKey("allMonetary"));  // reading writes nothing
}

TEST_F(GoldsSystemTest, SpendingExactlyTheBalanceSucceedsAndLeavesZero) {
  GoldsSystem& gold = GoldsSystem::instance();
  EXPECT_TRUE(gold.IsGoldEnough(5000));
  EXPECT_TRUE(gold.CostMonetary(5000));
  EXPECT_EQ(gold.GetMonetary(), 0);
  EXPECT_EQ(Stored(), 0);
}

TEST_F(GoldsSystemTest, SpendingOneMoreThanTheBalanceFailsAndChangesNothing) {
  GoldsSystem& gold = GoldsSystem::instance();
  EXPECT_FALSE(gold.IsGoldEnough(5001));
  EXPECT_FALSE(gold.CostMonetary(5001));
  // A refusal must leave memory untouched and also skip the write; the key is still absent because
  // nothing earlier in this test stored it.
  EXPECT_EQ(gold.allMonetary, 5000);
  EXPECT_FALSE(engine::PrefStore::Shared().HasKey("allMonetary"));
}

TEST_F(GoldsSystemTest, SettlementsMayTakeTheBalanceBelowZeroAndItIsStored) {
  GoldsSystem& gold = GoldsSystem::instance();
  gold.SettlementMonetary(-5100);
  EXPECT_EQ(gold.allMonetary, -100);
  EXPECT_EQ(Stored(), -100);
  // With -100 in hand even a price of 0 is refused, since the check compares the balance with the
  // price and has no special case for zero.
  EXPECT_FALSE(gold.IsGoldEnough(0));
  EXPECT_FALSE(gold.CostMonetary(1));
  Restart();
  EXPECT_EQ(GoldsSystem::instance().GetMonetary(), -100);
}

TEST_F(GoldsSystemTest, ASettlementBeforeTheHudOpensStartsFromTheStoredBalance) {
  engine::PrefStore::Shared().SetInt("allMonetary", 1234);
  // Drops the balance in memory, so the settlement has to load 1234 by itself: 1234 + 66 = 1300,
  // where starting from the default would give 5066.
  GoldsSystem::ResetForTests();
  GoldsSystem::instance().SettlementMonetary(66);
  EXPECT_EQ(Stored(), 1300);
}

TEST_F(GoldsSystemTest, GetMonetaryReadsTheStoreAgain) {
  GoldsSystem& gold = GoldsSystem::instance();
  engine::PrefStore::Shared().SetInt("allMonetary", 777);
  // The field still holds the old balance because a direct write to the store goes unnoticed until
  // GetMonetary reloads it.
  EXPECT_EQ(gold.allMonetary, 5000);
  EXPECT_EQ(gold.GetMonetary(), 777);
  EXPECT_EQ(gold.allMonetary, 777);
}

TEST_F(GoldsSystemTest, SetMonetaryStoresTheBalanceInMemoryNotItsArgument) {
  GoldsSystem& gold = GoldsSystem::instance();
  gold.allMonetary = 4321;
  gold.SetMonetary(99);
  EXPECT_EQ(Stored(), 4321);
}

TEST_F(GoldsSystemTest, EveryChangeIsAnnouncedOnTheHubWithTheNewBalance) {
  auto* hub = engine::Node::Create("MesCallBack")->AddComponent<MesCallBack>();
  std::vector<int> heard;
  hub->addGolds.Add([&](int g) { heard.push_back(g); });
  GoldsSystem& gold = GoldsSystem::instance();
  gold.CostMonetary(1000);
  gold.CostMonetary(1000000);  // refused: no announcement
  gold.SettlementMonetary(250);
  EXPECT_EQ(heard, (std::vector<int>{4000, 4250}));
}

TEST_F(GoldsSystemTest, ChangesWithoutAHubOrWithoutListenersStillStore) {
  engine::LogCapture log;
  GoldsSystem::instance().SettlementMonetary(5);
  EXPECT_EQ(Stored(), 5005);
  engine::Node::Create("MesCallBack")->AddComponent<MesCallBack>();
  GoldsSystem::instance().SettlementMonetary(5);
  EXPECT_EQ(Stored(), 5010);
  EXPECT_EQ(log.Errors(), 0);
}

TEST_F(GoldsSystemTest, SumsBeyondTheThirtyTwoBitRangeStopAtItsEnds) {
  GoldsSystem& gold = GoldsSystem::instance();
  gold.SettlementMonetary(INT_MAX);
  EXPECT_EQ(gold.allMonetary, INT_MAX);
  EXPECT_EQ(Stored(), INT_MAX);
  // Set in memory only. The settlement works from this value and not from the stored INT_MAX, so
  // -100 runs past the lower end and stops at INT_MIN.
  gold.allMonetary = INT_MIN + 10;
  gold.SettlementMonetary(-100);
  EXPECT_EQ(gold.allMonetary, INT_MIN);
  // Guards against checking by subtraction: INT_MIN - INT_MAX would wrap to 1 in 32 bits and look
  // like enough gold.
  EXPECT_FALSE(gold.IsGoldEnough(INT_MAX));
  EXPECT_TRUE(gold.IsGoldEnough(INT_MIN));
}

}  // namespace
}  // namespace malltest
