// The rich lady and the tour guide: when they leave, what the main menu hears,
// and that none stays for ever when a road is cut.
#include <vector>

#include "StreetFixture.h"
#include "people/Car.h"
#include "people/FupoNPC.h"
#include "people/GuideNPC.h"
#include "platform/nav/PathAgent.h"

namespace streettest {
namespace {

class VisitorStayTest : public StreetFixture {
 protected:
  /// Brings the visitor of the type the way the game does (the car at 20, the tour tick at 10),
  /// with the clock at hour.
  StreetVisitor* Bring(NPCType type, int atHour) {
    hour = atHour;
    if (type == NPCType::Fupo) {
      CarList::Instance()->CreateCar();
      RunUntil([] { return LadyOfLastCar() != nullptr; }, 10);
      return LadyOfLastCar();
    }
    BusList::Instance()->GenerateTour();
    return BusList::Instance()->guidenpc.Get();
  }
  static StreetVisitor* LadyOfLastCar() {
    Car* car = CarList::Instance()->_car.Get();
    return car ? car->_fupoNPC.Get() : nullptr;
  }
  static bool Gone(const engine::Handle<StreetVisitor>& v) { return !v; }
};

struct StayCase {
  const char* name;
  NPCType type;
  int arrivalHour;  // the clock's hour when the spot is reached
  int leaveHour;    // FupoHous or TouristHous
  std::vector<int> staysAt;
  int leavesAt;        // the tick that sends the visitor away
  int spawnHour = -1;  // the clock's hour when she is made, when it is not the arrival's
};

void PrintTo(const StayCase& c, std::ostream* os) {
  *os << c.name;
}

class VisitorStayTable : public VisitorStayTest, public ::testing::WithParamInterface<StayCase> {};

// Arrival 20:40, 22:10, 23:30 for the lady, 10:20 and 22:30 for the guide: only the hour counts.
const StayCase kStays[] = {
    {"LadyAt2040LeavesAt22", NPCType::Fupo, 20, 22, {21}, 22},
    {"LadyAt2210LeavesAtMidnightTick", NPCType::Fupo, 22, 24, {23}, 24},
    {"LadyAt2330LeavesAt1", NPCType::Fupo, 23, 25, {24}, 1},
    {"GuideAt1020LeavesAt13", NPCType::Tours, 10, 13, {11, 12}, 13},
    {"GuideAt2230LeavesAt1NotAt23", NPCType::Tours, 22, 25, {23, 24}, 1},
    // The hour turns on her way to the spot: the stay counts from the arrival, not the spawn.
    {"LadyMadeAt20ArrivingAt21LeavesAt23", NPCType::Fupo, 21, 23, {22}, 23, 20},
    {"GuideMadeAt10ArrivingAt11LeavesAt14", NPCType::Tours, 11, 14, {12, 13}, 14, 10},
};

TEST_P(VisitorStayTable, WaitsUntilItsHourThenLeavesAndIsRemoved) {
  const StayCase& c = GetParam();
  ASSERT_TRUE(Build());
  StreetVisitor* v = Bring(c.type, c.spawnHour < 0 ? c.arrivalHour : c.spawnHour);
  ASSERT_NE(v, nullptr);
  engine::Handle<StreetVisitor> h = v->Self<StreetVisitor>();
  if (c.spawnHour >= 0) {
    ASSERT_NE(h->CurrentStage(), StreetVisitor::Stage::Waiting) << "already at the spot";
    Tick(c.arrivalHour);
  }
  ASSERT_TRUE(RunUntil([&] { return h && h->CurrentStage() == StreetVisitor::Stage::Waiting; }, 60));
  EXPECT_EQ(h->LeavingHour(), c.leaveHour);
  using Move = std::pair<NPCType, bool>;
  EXPECT_EQ(panelMoves, (std::vector<Move>{{c.type, true}}));
  for (int tick : c.staysAt) {
    Tick(tick);
    EXPECT_EQ(h->CurrentStage(), StreetVisitor::Stage::Waiting) << "tick " << tick;
  }
  Tick(c.leavesAt);
  EXPECT_EQ(h->CurrentStage(), StreetVisitor::Stage::Leaving);
  EXPECT_EQ(panelMoves, (std::vector<Move>{{c.type, true}, {c.type, false}}));
  // A visitor walking out is not taken for a stuck one at the next tick.
  Seconds(2);
  Tick(c.leavesAt % 24 + 1);
  ASSERT_TRUE(h);
  const std::string kind = ToString(c.type);
  ASSERT_TRUE(RunUntil([&] { return Gone(h); }, 60));
  EXPECT_EQ(NpcCensus::Spawned(kind), 1);
  EXPECT_EQ(NpcCensus::Destroyed(kind), 1);
  EXPECT_EQ(NpcCensus::Alive(kind), 0);
  EXPECT_EQ(panelMoves.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Hours, VisitorStayTable, ::testing::ValuesIn(kStays),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(VisitorStayTest, LeavingRuleFoldsTheMidnightTick) {
  struct Row {
    int leaveHour, tick;
    bool leaves;
  };
  const Row rows[] = {{22, 21, false}, {22, 22, true},  {22, 23, true}, {24, 23, false}, {24, 24, true},
                      {25, 24, false}, {25, 23, false}, {25, 1, true},  {25, 2, false},  {13, 12, false},
                      {13, 13, true},  {2, 24, false},  {2, 2, true},   {26, 2, true}};
  for (const Row& r : rows)
    EXPECT_EQ(StreetVisitor::IsLeavingTick(r.leaveHour, r.tick), r.leaves) << r.leaveHour << " at " << r.tick;
}

TEST_F(VisitorStayTest, LadyWhoCannotReachHerSpotStillLeavesAtSpawnHourPlusTwo) {
  walls = {20};  // between where she gets out (-10) and her spot (30)
  ASSERT_TRUE(Build());
  StreetVisitor* v = Bring(NPCType::Fupo, 20);
  ASSERT_NE(v, nullptr);
  engine::Handle<StreetVisitor> h = v->Self<StreetVisitor>();
  EXPECT_EQ(h->LeavingHour(), 22);
  Seconds(30);
  Tick(21);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->CurrentStage(), StreetVisitor::Stage::Walking);
  Tick(22);
  EXPECT_EQ(h->CurrentStage(), StreetVisitor::Stage::Leaving);
  // Her button never slid in, so it does not slide out either.
  EXPECT_TRUE(panelMoves.empty());
  ASSERT_TRUE(RunUntil([&] { return Gone(h); }, 60));
  EXPECT_EQ(NpcCensus::Alive("Fupo"), 0);
}

TEST_F(VisitorStayTest, GuideWhoCannotReachHisSpotLeavesAtTheTourHourPlusThree) {
  walls = {10};  // between TourPos (-35) and his spot (20)
  ASSERT_TRUE(Build());
  Tick(10);
  engine::Handle<StreetVisitor> h = BusList::Instance()->guidenpc;
  ASSERT_TRUE(h);
  Seconds(30);
  Tick(11);
  Tick(12);
  EXPECT_EQ(h->CurrentStage(), StreetVisitor::Stage::Walking);
  Tick(13);
  EXPECT_EQ(h->CurrentStage(), StreetVisitor::Stage::Leaving);
  EXPECT_TRUE(panelMoves.empty());
  ASSERT_TRUE(RunUntil([&] { return Gone(h); }, 60));
  EXPECT_EQ(NpcCensus::Destroyed("Tours"), 1);
}

TEST_F(VisitorStayTest, VisitorWhoseExitIsCutIsRemovedAtTheLeavingHourPlusOne) {
  walls = {-25};  // between her spot and the exit (-40); the car's way to its stop is left of it
  ASSERT_TRUE(Build());
  StreetVisitor* v = Bring(NPCType::Fupo, 20);
  ASSERT_NE(v, nullptr);
  engine::Handle<StreetVisitor> h = v->Self<StreetVisitor>();
  ASSERT_TRUE(RunUntil([&] { return h && h->CurrentStage() == StreetVisitor::Stage::Waiting; }, 60));
  Tick(22);
  ASSERT_EQ(h->CurrentStage(), StreetVisitor::Stage::Leaving);
  Seconds(20);
  ASSERT_TRUE(h) << "removed before the next tick";
  Tick(23);
  Frames(1);
  EXPECT_FALSE(h);
  EXPECT_EQ(NpcCensus::Alive("Fupo"), 0);
  EXPECT_EQ(NpcCensus::Destroyed("Fupo"), 1);
}

struct SpeedCase {
  const char* name;
  NPCType type;
  float held, released;
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
  *os << c.name;
}

class VisitorSpeedTable : public VisitorStayTest, public ::testing::WithParamInterface<SpeedCase> {};

const SpeedCase kVisitorSpeeds[] = {
    {"Lady", NPCType::Fupo, 5, 2},
    {"Guide", NPCType::Tours, 10, 2},
};

TEST_P(VisitorSpeedTable, FastForwardSetsTheVisitorsOwnSpeed) {
  const SpeedCase& c = GetParam();
  ASSERT_TRUE(Build());
  StreetVisitor* v = Bring(c.type, 10);
  ASSERT_NE(v, nullptr);
  hub->NpcSpeed(false);
  EXPECT_FLOAT_EQ(v->Agent()->maxSpeed, c.held);
  hub->NpcSpeed(true);
  EXPECT_FLOAT_EQ(v->Agent()->maxSpeed, c.released);
  // Destroyed, it no longer hears the event (and nothing crashes).
  engine::DestroyImmediate(v->GetNode());
  hub->NpcSpeed(false);
  EXPECT_EQ(hub->npcSpeed.Count(), 0);
}

TEST_P(VisitorSpeedTable, AVisitorMadeWhileFastForwardIsHeldWalksFastFromTheStart) {
  const SpeedCase& c = GetParam();
  ASSERT_TRUE(Build());
  // Slow under a sped-up clock, the guide's three hours end before his walk to the spot does.
  NpcWorld::fastForward = [] { return true; };
  StreetVisitor* v = Bring(c.type, 10);
  ASSERT_NE(v, nullptr);
  EXPECT_FLOAT_EQ(v->Agent()->maxSpeed, c.held);
  hub->NpcSpeed(true);
  EXPECT_FLOAT_EQ(v->Agent()->maxSpeed, c.released);
  engine::DestroyImmediate(v->GetNode());
  NpcWorld::fastForward = [] { return false; };
  v = Bring(c.type, 11);
  ASSERT_NE(v, nullptr);
  EXPECT_FLOAT_EQ(v->Agent()->maxSpeed, c.released);
}

INSTANTIATE_TEST_SUITE_P(Speeds, VisitorSpeedTable, ::testing::ValuesIn(kVisitorSpeeds),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace streettest
