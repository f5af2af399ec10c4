/*
 * Checks how a shop's day figures follow its money. Payments go in through ShopAddMoney, the hub's
 * hour events bring the rent and the change of day, and the results are read back from the shop's
 * statement. The figures are kept in the preference store under keys of the plot, so the restart,
 * recovery and damage tests work on the store and then spawn a shop anew. After hour 24 the
 * fixture tests step at least one frame before they compare. The last test needs no world and
 * works on the bare figures.
 */
#include "mall/ShopStatement.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "mall/GameTimeLineMgr.h"
#include "mall/GoldsSystem.h"
#include "mall/ShopFixture.h"
#include "platform/log/Log.h"

namespace malltest {
namespace {

using Statements = ShopTest;

// One call of ShopAddMoney: a credit is positive, a debit negative.
struct Payment {
  int money;
  ShopMoneyKind kind;
};

// The expected figures stand in the order customers, income, rent, wages. Rent and wages are held
// as positive costs, so net is income less both.
struct SumCase {
  const char* name;
  std::vector<Payment> payments;
  ShopDayFigures expect;
};

// Every payment lands in its kind's figure, and net is exactly what the ledger and the gold moved by.
TEST_F(Statements, EachKindOfPaymentLandsInItsFigureAndNetIsWhatTheMoneyMoved) {
  using K = ShopMoneyKind;
  // Other money joins the income without counting a customer: 25 - 5 gives 20. In the whole day 40
  // + 48 + 7 = 95 is income, and net is 95 - 100 - 60 = -65, the plain sum of the payments.
  const SumCase cases[] = {
      {"nothing", {}, {0, 0, 0, 0}},
      {"two customers", {{40, K::Customer}, {40, K::Customer}}, {2, 80, 0, 0}},
      {"a customer paying nothing still counts", {{0, K::Customer}}, {1, 0, 0, 0}},
      {"rent", {{-100, K::Rent}}, {0, 0, 100, 0}},
      {"wages of two clerks", {{-60, K::Wage}, {-60, K::Wage}}, {0, 0, 0, 120}},
      {"other credit and debit", {{25, K::Other}, {-5, K::Other}}, {0, 20, 0, 0}},
      {"a whole day",
       {{40, K::Customer}, {48, K::Customer}, {-100, K::Rent}, {-60, K::Wage}, {7, K::Other}},
       {2, 95, 100, 60}},
  };
  for (const SumCase& c : cases) {
    // Each case spawns on the same plot, so the store is emptied first, or the figures of the case
    // before would be loaded again. The world reset takes the hub and the tables with it, which is
    // why MakeManagers has to follow.
    engine::World::Get().Reset();
    engine::PrefStore::Shared().DeleteAll();
    GoldsSystem::ResetForTests();
    MakeManagers();
    SetShopsOrder* shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left);
    ASSERT_TRUE(shop);
    // Both balances are read after Spawn, so that only the payments below count in the
    // differences.
    const int ledger = shop->curShopMoneyNum;
    const int gold = GoldsSystem::instance().allMonetary;
    for (const Payment& p : c.payments) shop->ShopAddMoney(p.money, p.kind);
    EXPECT_EQ(shop->statement.today, c.expect) << c.name;
    EXPECT_EQ(shop->statement.today.Net(), shop->curShopMoneyNum - ledger) << c.name;
    EXPECT_EQ(shop->statement.today.Net(), GoldsSystem::instance().allMonetary - gold) << c.name;
    EXPECT_EQ(shop->statement.yesterday, ShopDayFigures{}) << c.name;
  }
}

TEST_F(Statements, TheClosingRentIsRecordedAsRent) {
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left);
  hub->DoActionTime(10);
  shop->ShopAddMoney(40, ShopMoneyKind::Customer);
  // Hour 23 closes the fixture's hot-pot shop and takes 100 of rent. With 40 of income the net is
  // 40 - 100 = -60.
  hub->DoActionTime(23);
  EXPECT_EQ(shop->statement.today, (ShopDayFigures{1, 40, 100, 0}));
  EXPECT_EQ(shop->statement.today.Net(), -60);
}

TEST_F(Statements, MidnightTurnsTodayIntoYesterdayAndTodayStartsFromZero) {
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left);
  shop->ShopAddMoney(40, ShopMoneyKind::Customer);
  hub->DoActionTime(23);  // rent
  hub->DoActionTime(24);
  // The day turns once the handlers of hour 24 have run, so a frame is stepped before the figures
  // are compared.
  Seconds(1 / 60.f);
  EXPECT_EQ(shop->statement.yesterday, (ShopDayFigures{1, 40, 100, 0}));
  EXPECT_EQ(shop->statement.today, ShopDayFigures{});
  // Other hours turn nothing; the next midnight drops the old yesterday.
  shop->ShopAddMoney(48, ShopMoneyKind::Customer);
  // Hours 1 to 23 take in the closing hour, hence the 100 of rent beside the 48 of income.
  for (int h = 1; h < 24; ++h) hub->DoActionTime(h);
  Seconds(1 / 60.f);
  EXPECT_EQ(shop->statement.today, (ShopDayFigures{1, 48, 100, 0}));
  hub->DoActionTime(24);
  Seconds(1 / 60.f);
  EXPECT_EQ(shop->statement.yesterday, (ShopDayFigures{1, 48, 100, 0}));
  EXPECT_EQ(shop->statement.today, ShopDayFigures{});
}

// A shop closing at midnight: its rent and the wages its clerks settle in their own handlers of that
// same hour (subscribed after the shop) belong to the day that closed.
TEST_F(Statements, WhatAShopClosingAtMidnightPaysBelongsToTheDayThatClosed) {
  // The shopping shop keeps the hours 8 to 24, so its closing rent and the change of day come from
  // the same event.
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor1, FloorPosType::Right, ShopsTypeEnum::ShoppingShop);
  engine::Handle<SetShopsOrder> h = shop->Self<SetShopsOrder>();
  // Plays a clerk who is paid after the shop's own handler. If the shop cleared today inside that
  // handler, these 60 would fall into the new day. The handle guards against calling a shop that
  // is gone.
  hub->doActionTime.Add([h](int hour) {
    if (hour == 24 && h) h->ShopAddMoney(-60, ShopMoneyKind::Wage);
  });
  shop->ShopAddMoney(30, ShopMoneyKind::Customer);
  hub->DoActionTime(24);
  Seconds(1 / 60.f);
  EXPECT_EQ(shop->statement.yesterday, (ShopDayFigures{1, 30, 100, 60}));
  EXPECT_EQ(shop->statement.today, ShopDayFigures{});
}

TEST_F(Statements, TheRunningClockTurnsTheDayAtMidnight) {
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left);
  engine::Node* clockNode = engine::Node::Create("GameTimeLineMgr");
  auto* clock = clockNode->AddComponent<GameTimeLineMgr>();
  // The clock gains 3 game minutes a second, so from 23:50 midnight comes after about 3.3 s,
  // between the two checks below.
  clock->hours = 23;
  clock->minutes = 50;
  clock->curMinutes = 50;
  shop->ShopAddMoney(40, ShopMoneyKind::Customer);
  Seconds(2.0f);  // 6 game minutes: still 23:56
  EXPECT_EQ(shop->statement.today.income, 40);
  Seconds(2.0f);  // past midnight
  ASSERT_EQ(clock->hours, 0);
  EXPECT_EQ(shop->statement.yesterday.income, 40);
  EXPECT_EQ(shop->statement.today, ShopDayFigures{});
}

TEST_F(Statements, ARestartInTheMiddleOfADayKeepsBothDays) {
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor2, FloorPosType::Left);
  shop->ShopAddMoney(40, ShopMoneyKind::Customer);
  shop->ShopAddMoney(-100, ShopMoneyKind::Rent);
  hub->DoActionTime(24);
  Seconds(1 / 60.f);
  shop->ShopAddMoney(48, ShopMoneyKind::Customer);
  shop->ShopAddMoney(-20, ShopMoneyKind::Wage);
  // RestartGame reads the store again, so the figures are saved first. It also resets the world,
  // which leaves the old shop pointer dead until the next Spawn.
  engine::PrefStore::Shared().Save();
  RestartGame();
  shop = Spawn(FloorInfoType::Floor2, FloorPosType::Left);
  EXPECT_EQ(shop->statement.yesterday, (ShopDayFigures{1, 40, 100, 0}));
  EXPECT_EQ(shop->statement.today, (ShopDayFigures{1, 48, 0, 20}));
  // The day goes on from the stored figures.
  shop->ShopAddMoney(48, ShopMoneyKind::Customer);
  EXPECT_EQ(shop->statement.today, (ShopDayFigures{2, 96, 0, 20}));
  // Another plot's statement is its own.
  SetShopsOrder* other = Spawn(FloorInfoType::Floor2, FloorPosType::Right, ShopsTypeEnum::ShoppingShop);
  EXPECT_EQ(other->statement.today, ShopDayFigures{});
}

TEST_F(Statements, RecoveryErasesBothDaysSoTheNextShopStartsFromZero) {
  SetShopsOrder* shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left);
  shop->ShopAddMoney(40, ShopMoneyKind::Customer);
  hub->DoActionTime(24);
  Seconds(1 / 60.f);
  shop->ShopAddMoney(40, ShopMoneyKind::Customer);
  engine::PrefStore& store = engine::PrefStore::Shared();
  ASSERT_TRUE(store.HasKey(ShopStatement::TodayKey("Floor1_Left")));
  ASSERT_TRUE(store.HasKey(ShopStatement::YesterdayKey("Floor1_Left")));
  shop->RecoveryShop();
  Seconds(0.05f);
  EXPECT_FALSE(store.HasKey(ShopStatement::TodayKey("Floor1_Left")));
  EXPECT_FALSE(store.HasKey(ShopStatement::YesterdayKey("Floor1_Left")));
  // A shop of another kind on the same plot uses the same keys, so anything left by the old shop
  // would show here.
  shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left, ShopsTypeEnum::ShoppingShop);
  EXPECT_EQ(shop->statement.today, ShopDayFigures{});
  EXPECT_EQ(shop->statement.yesterday, ShopDayFigures{});
}

TEST_F(Statements, ADamagedStoredDayStartsFromZeroWithOneErrorLine) {
  // The accepted form is four whole numbers with single spaces between them. The texts break it by
  // a wrong number of figures, letters, a doubled or trailing space, commas, a number too big for
  // 64 bits, and one that fits 64 bits but exceeds the limit.
  const char* damaged[] = {"",
                           "1 2 3",
                           "1 2 3 4 5",
                           "a b c d",
                           "1  2 3 4",
                           "1 2 3 4 ",
                           "99999999999999999999 0 0 0",
                           "1000000000000000001 0 0 0",
                           "1,2,3,4"};
  for (const char* text : damaged) {
    engine::World::Get().Reset();
    MakeManagers();
    engine::PrefStore::Shared().SetString(ShopStatement::TodayKey("Floor1_Left"), text);
    // Yesterday is valid in each pass: the two days are read separately, so damage to one costs
    // only that one and logs a single error.
    engine::PrefStore::Shared().SetString(ShopStatement::YesterdayKey("Floor1_Left"), "3 120 100 60");
    engine::LogCapture log;
    SetShopsOrder* shop = Spawn(FloorInfoType::Floor1, FloorPosType::Left);
    EXPECT_EQ(shop->statement.today, ShopDayFigures{}) << text;
    EXPECT_EQ(shop->statement.yesterday, (ShopDayFigures{3, 120, 100, 60})) << text;
    EXPECT_EQ(log.Errors(), 1) << text;
    EXPECT_TRUE(log.Contains("Floor1_Left_statementToday")) << text;
  }
}

TEST(ShopStatementFigures, FiguresStopAtTheirLimitsInsteadOfTurningSign) {
  constexpr std::int64_t L = ShopDayFigures::kLimit;
  ShopStatement s;
  // Decode is used to start just short of the limits, where a single payment of INT_MAX would
  // overshoot.
  ASSERT_TRUE(ShopStatement::Decode(
      std::to_string(L - 1) + " " + std::to_string(L - 5) + " 0 " + std::to_string(-L + 3), s.today));
  s.Record(INT_MAX, ShopMoneyKind::Customer);
  s.Record(INT_MAX, ShopMoneyKind::Customer);
  // A positive wage payment lowers the wage cost, so this figure runs to the negative limit: -L +
  // 3 - INT_MAX is held at -L.
  s.Record(INT_MAX, ShopMoneyKind::Wage);
  EXPECT_EQ(s.today, (ShopDayFigures{L, L, 0, -L}));
  // Net is not held at the limit itself: L - 0 - (-L) = 2L.
  EXPECT_EQ(s.today.Net(), 2 * L);
  ShopDayFigures back;
  ASSERT_TRUE(ShopStatement::Decode(ShopStatement::Encode(s.today), back));
  EXPECT_EQ(back, s.today);
  // The limits are inclusive: L and -L were read back above, one step beyond either is refused.
  EXPECT_FALSE(ShopStatement::Decode(std::to_string(L + 1) + " 0 0 0", back));
  EXPECT_FALSE(ShopStatement::Decode("0 0 0 " + std::to_string(-L - 1), back));
}

}  // namespace
}  // namespace malltest
