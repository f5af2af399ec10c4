// The tour bus and the evening car: when they come, where they stop, who gets
// out, how fast they drive, and that each one ends.
#include <vector>

#include "StreetFixture.h"
#include "app/VehiclesDumpField.h"
#include "people/Bus.h"
#include "people/Car.h"
#include "people/CustomerNPC.h"
#include "people/FupoNPC.h"
#include "people/GuideNPC.h"
#include "people/NpcList.h"
#include "platform/nav/PathAgent.h"

namespace streettest {
namespace {

using StreetVehicleTest = StreetFixture;

// Counts are cumulative and checked after each of the 24 ticks, so a second guide or car at a
// later hour fails just as a missing one does. The guide count is 0 after tick 9 and 1 from tick
// 10 on; the car count turns to 1 at tick 20.
TEST_F(StreetVehicleTest, OneGuideAtTenAndOneCarAtTwentyInADayOfTicks) {
  ASSERT_TRUE(Build());
  for (int h = 1; h <= 24; ++h) {
    Tick(h);
    EXPECT_EQ(NpcCensus::Spawned("Tours"), h >= 10 ? 1 : 0) << "after tick " << h;
    EXPECT_EQ(NpcCensus::Spawned("Car"), h >= 20 ? 1 : 0) << "after tick " << h;
  }
  // The clock alone sends no bus. The tests below get one by calling GenerateBus.
  EXPECT_EQ(NpcCensus::Spawned("Bus"), 0);
}

TEST_F(StreetVehicleTest, CarLetsTheLadyOutOnceAndIsRemovedAtTheEnd) {
  ASSERT_TRUE(Build());
  Tick(20);
  // A handle is kept instead of a raw pointer because it tests false once its object is destroyed,
  // which is how the end of the car is seen further down.
  engine::Handle<Car> car = CarList::Instance()->_car;
  ASSERT_TRUE(car);
  ASSERT_TRUE(RunUntil([&] { return car->_IsTrigger; }, 5));
  // No frame runs between the trigger flag and this count, so the lady must already exist when
  // _IsTrigger reads true.
  EXPECT_EQ(NpcCensus::Spawned("Fupo"), 1);
  engine::Handle<FupoNPC> lady = car->_fupoNPC;
  ASSERT_TRUE(lady);
  // She hangs under waypoint 6 and not under the car, so removing the car's node does not take her
  // along.
  EXPECT_EQ(lady->GetNode()->Parent(), BusList::Waypoint(6));
  // Back out of the stop area and in again: nobody else gets out.
  Put(car->GetNode(), -20);
  // The frames between the two moves let the car be seen outside the area. Moved out and back
  // within one frame, it would not count as having left.
  Frames(3);
  Put(car->GetNode(), -10);
  Frames(3);
  EXPECT_EQ(NpcCensus::Spawned("Fupo"), 1);
  ASSERT_TRUE(RunUntil([&] { return !car; }, 30));
  EXPECT_EQ(NpcCensus::Destroyed("Car"), 1);
  EXPECT_EQ(NpcCensus::Alive("Car"), 0);
  ASSERT_TRUE(lady) << "the lady stays when the car goes";
  ASSERT_TRUE(lady->skeletonAnim);
  // She walks right to her spot: the figure is mirrored; standing there, it is not.
  EXPECT_FLOAT_EQ(lady->skeletonAnim->GetNode()->LocalScale().x, -0.35f);
  ASSERT_TRUE(RunUntil([&] { return lady->CurrentStage() == StreetVisitor::Stage::Waiting; }, 40));
  // Reaching the Waiting stage is not enough for the scale check: the test also waits until the
  // agent wants no sideways movement, then gives the figure a few frames to turn back.
  ASSERT_TRUE(RunUntil([&] { return lady->Agent()->DesiredVelocity().x == 0; }, 5));
  Frames(3);
  EXPECT_FLOAT_EQ(lady->skeletonAnim->GetNode()->LocalScale().x, 0.35f);
}

TEST_F(StreetVehicleTest, BusStopsDrivesOnAfterThreeSecondsAndEndsInItsEndArea) {
  ASSERT_TRUE(Build());
  BusList::Instance()->GenerateBus();
  engine::Handle<Bus> bus = BusList::Instance()->bus;
  ASSERT_TRUE(bus);
  EXPECT_EQ(bus->GetNode()->Parent(), BusList::Instance()->GetNode());
  ASSERT_TRUE(RunUntil([&] { return bus->CurrentLeg() == StreetVehicle::Leg::Stopped; }, 20));
  // The two waits bracket the three second stop: 2.5 s is still inside it, and 2.5 + 1 = 3.5 s is
  // past it. The half second on both sides leaves room for frame steps.
  Seconds(2.5);
  EXPECT_EQ(bus->CurrentLeg(), StreetVehicle::Leg::Stopped);
  Seconds(1);
  EXPECT_EQ(bus->CurrentLeg(), StreetVehicle::Leg::Away);
  EXPECT_EQ(bus->Target(), BusList::Waypoint(1));
  ASSERT_TRUE(RunUntil([&] { return !bus; }, 60));
  EXPECT_EQ(NpcCensus::Spawned("Bus"), 1);
  EXPECT_EQ(NpcCensus::Destroyed("Bus"), 1);
}

TEST_F(StreetVehicleTest, TwoRewardsBringTwoBusesEachWithItsOwnPassengers) {
  ASSERT_TRUE(Build());
  BusList::Instance()->GenerateBus();
  // BusList::bus names the latest bus, so the first one has to be saved before GenerateBus runs
  // again.
  engine::Handle<Bus> first = BusList::Instance()->bus;
  BusList::Instance()->GenerateBus();
  engine::Handle<Bus> second = BusList::Instance()->bus;
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.Get(), second.Get());
  EXPECT_EQ(NpcCensus::Alive("Bus"), 2);
  ASSERT_TRUE(RunUntil(
      [&] {
        // Both handles are tested before they are followed, since a bus may be gone by the time
        // the condition is evaluated. Once both are on the Away leg, their passenger lists are
        // complete.
        return first && second && first->CurrentLeg() == StreetVehicle::Leg::Away &&
               second->CurrentLeg() == StreetVehicle::Leg::Away;
      },
      30));
  engine::Node* gate = BusList::Waypoint(9);
  for (Bus* b : {first.Get(), second.Get()}) {
    // The size is asserted before the loop, because an empty list would skip every check inside it
    // and pass.
    ASSERT_EQ(b->_touristList.size(), 6u);
    for (const auto& c : b->_touristList) {
      ASSERT_TRUE(c);
      EXPECT_EQ(c->GetNode()->Parent(), gate);
      EXPECT_EQ(c->startPos.Get(), gate);
      EXPECT_TRUE(c->Agent()->canMove) << "a passenger walks at once whatever the hour";
      // Compares each passenger with the whole list of the other bus, so one customer shared by
      // two buses is caught.
      for (const auto& other : (b == first.Get() ? second : first)->_touristList) EXPECT_NE(c.Get(), other.Get());
    }
  }
  EXPECT_EQ(NpcCensus::Spawned("Customer"), 12);
  ASSERT_TRUE(RunUntil([&] { return !first && !second; }, 90));
  EXPECT_EQ(NpcCensus::Destroyed("Bus"), 2);
}

TEST_F(StreetVehicleTest, PassengersNeverTouchTheRosterCount) {
  ASSERT_TRUE(Build());
  NpcList* roster = engine::Node::Create("NpcList")->AddComponent<NpcList>();
  // Starting from 3 makes a change in either direction visible, as well as a reset to 0.
  roster->curCustomerNum = 3;
  BusList::Instance()->GenerateBus();
  engine::Handle<Bus> bus = BusList::Instance()->bus;
  ASSERT_TRUE(RunUntil([&] { return bus->_touristList.size() == 6; }, 30));
  EXPECT_EQ(roster->curCustomerNum, 3);
  EXPECT_TRUE(roster->customerNpcList.empty());
  // The second half checks the way out: a passenger's removal must not lower a count that its
  // arrival never raised.
  for (const auto& c : bus->_touristList) engine::Destroy(c->GetNode());
  // Frames run so that the destruction has gone through before the census is read.
  Frames(2);
  EXPECT_EQ(NpcCensus::Destroyed("Customer"), 6);
  EXPECT_EQ(roster->curCustomerNum, 3);
  EXPECT_TRUE(roster->customerNpcList.empty());
}

TEST_F(StreetVehicleTest, NoPassengerWhenTheShopKindHasNoSheetEntry) {
  // The fixture's fields describe the street to be built, so they are set before Build. The tests
  // below do the same with walls, tagged and waypointCount.
  shopHasHours = false;
  ASSERT_TRUE(Build());
  BusList::Instance()->GenerateBus();
  engine::Handle<Bus> bus = BusList::Instance()->bus;
  // On the Away leg a normal bus already has its six passengers, so an empty list here means that
  // none came and not that the test looked too early.
  ASSERT_TRUE(RunUntil([&] { return bus->CurrentLeg() == StreetVehicle::Leg::Away; }, 30));
  EXPECT_TRUE(bus->_touristList.empty());
  EXPECT_EQ(NpcCensus::Spawned("Customer"), 0);
  ASSERT_TRUE(RunUntil([&] { return !bus; }, 60)) << "the bus still drives on";
}

TEST_F(StreetVehicleTest, BusDestroyedAtItsStopNeverRunsItsScheduledCalls) {
  ASSERT_TRUE(Build());
  BusList::Instance()->GenerateBus();
  engine::Handle<Bus> bus = BusList::Instance()->bus;
  ASSERT_TRUE(RunUntil([&] { return bus->CurrentLeg() == StreetVehicle::Leg::Stopped; }, 20));
  // Precondition of the test: calls must be pending when the bus is destroyed, otherwise the
  // checks below would pass without proving anything.
  ASSERT_TRUE(bus->IsInvoking());
  engine::Destroy(bus->GetNode());
  // Four seconds outlast the three second stop, so a scheduled call that survived the bus would
  // have fired by now.
  Seconds(4);
  EXPECT_FALSE(bus);
  EXPECT_EQ(NpcCensus::Spawned("Customer"), 0) << "the passengers of a destroyed bus never come";
  EXPECT_EQ(NpcCensus::Destroyed("Bus"), 1);
}

// One row per vehicle kind: held is the agent's top speed while fast-forward is on, released the
// one while it is off.
struct SpeedCase {
  const char* name;
  bool bus;
  float held, released;
};

// GoogleTest finds this overload through the argument's type and prints the case name in messages
// instead of the raw bytes of the struct.
void PrintTo(const SpeedCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface is used because StreetFixture already brings the ::testing::Test base;
// TestWithParam would add a second one.
class VehicleSpeedTable : public StreetFixture, public ::testing::WithParamInterface<SpeedCase> {
 protected:
  // Sends the case's vehicle down the street.
  static StreetVehicle* Make(const SpeedCase& c) {
    // The raw pointer is taken from the list's handle and is null when nothing was made, so
    // callers assert it before use.
    if (c.bus) {
      BusList::Instance()->GenerateBus();
      return BusList::Instance()->bus.Get();
    }
    CarList::Instance()->CreateCar();
    return CarList::Instance()->_car.Get();
  }
};

const SpeedCase kVehicleSpeeds[] = {
    {"Bus", true, 5, 2},
    {"Car", false, 15, 15},
};

TEST_P(VehicleSpeedTable, FastForwardSpeedsTheBusButNeverTheCar) {
  const SpeedCase& c = GetParam();
  ASSERT_TRUE(Build());
  StreetVehicle* v = Make(c);
  ASSERT_NE(v, nullptr);
  // The argument reads the other way round from what one might expect: false is sent while
  // fast-forward is held, true when it is released. The bus goes to 5 and then back to 2, while
  // the car stays at 15.
  hub->NpcSpeed(false);
  EXPECT_FLOAT_EQ(v->Agent()->maxSpeed, c.held);
  hub->NpcSpeed(true);
  EXPECT_FLOAT_EQ(v->Agent()->maxSpeed, c.released);
}

TEST_P(VehicleSpeedTable, AVehicleMadeWhileFastForwardIsHeldStartsAtItsHeldSpeed) {
  const SpeedCase& c = GetParam();
  ASSERT_TRUE(Build());
  // The hook is replaced before the vehicle is made and no NpcSpeed event follows, so the starting
  // speed can only come from asking fastForward at creation.
  NpcWorld::fastForward = [] { return true; };
  StreetVehicle* v = Make(c);
  ASSERT_NE(v, nullptr);
  EXPECT_FLOAT_EQ(v->Agent()->maxSpeed, c.held);
}

// The generator names each instance after its row, so a failure reads as Bus or Car instead of an
// index. Such names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Speeds, VehicleSpeedTable, ::testing::ValuesIn(kVehicleSpeeds),
                         [](const auto& tp) { return std::string(tp.param.name); });

// Describes one broken street: walls holds the positions where the road is cut, droppedArea the
// tag of the area to leave out.
struct CutCase {
  const char* name;
  bool bus;
  std::vector<float> walls;
  std::string droppedArea;
  bool stops;  // reaches its stop before it is removed
};

void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.name;
}

class VehicleCutTable : public StreetFixture, public ::testing::WithParamInterface<CutCase> {};

// Roads cut before or after the stop, and stop or end areas missing: the vehicle is removed.
const CutCase kCuts[] = {
    {"BusRoadCutAfterTheStop", true, {30}, "", true},        {"BusRoadCutBeforeTheStop", true, {-5}, "", false},
    {"BusWithoutEndArea", true, {}, "EndPos", true},         {"BusWithoutStopArea", true, {}, "StopPos", false},
    {"CarRoadCutBeforeTheStop", false, {-12.5f}, "", false}, {"CarWithoutEndArea", false, {}, "CarEndPos", true},
};

TEST_P(VehicleCutTable, VehicleWhoseRouteCannotEndIsRemoved) {
  const CutCase& c = GetParam();
  walls = c.walls;
  // Takes the named area out of the fixture's list before Build places the areas on the street.
  std::erase_if(tagged, [&](const Tagged& t) { return t.tag == c.droppedArea; });
  ASSERT_TRUE(Build());
  // The handle is of the common base type, so the same loop can watch a bus or a car.
  engine::Handle<StreetVehicle> v;
  if (c.bus) {
    BusList::Instance()->GenerateBus();
    v = BusList::Instance()->bus;
  } else {
    CarList::Instance()->CreateCar();
    v = CarList::Instance()->_car;
  }
  ASSERT_TRUE(v);
  bool stopped = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The vehicle is gone when the loop ends, so the fact that it stopped has to be recorded
        // on the way. Any leg other than ToStop counts, which also covers a stop that is over
        // between two looks.
        if (v && v->CurrentLeg() != StreetVehicle::Leg::ToStop) stopped = true;
        return !v;
      },
      90));
  EXPECT_EQ(stopped, c.stops);
  const std::string kind = c.bus ? "Bus" : "Car";
  EXPECT_EQ(NpcCensus::Alive(kind), 0);
  EXPECT_EQ(NpcCensus::Destroyed(kind), 1);
}

INSTANTIATE_TEST_SUITE_P(Cuts, VehicleCutTable, ::testing::ValuesIn(kCuts),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(StreetVehicleTest, StreetWithTooFewWaypointsEndsEveryoneItMakes) {
  // Three waypoints leave only the indices 0 to 2: enough for the bus to start towards 0, but not
  // for the car's 4, the passengers' gate 9 or the guide's places.
  waypointCount = 3;
  // Read before Build, because it is Build that reports the short list.
  const int errorsBefore = engine::Log::ErrorCount();
  ASSERT_TRUE(Build());
  EXPECT_GT(engine::Log::ErrorCount(), errorsBefore) << "the short list is reported";
  BusList::Instance()->GenerateBus();
  CarList::Instance()->CreateCar();
  Tick(10);
  engine::Handle<GuideNPC> guide = BusList::Instance()->guidenpc;
  ASSERT_TRUE(guide);
  Frames(2);
  EXPECT_EQ(NpcCensus::Alive("Bus"), 1) << "waypoint 0 exists";
  EXPECT_EQ(NpcCensus::Alive("Car"), 0) << "no waypoint 4: removed at once";
  // The guide came at 10, so 13 is his leaving hour and 14 the tick that finds him still there and
  // removes him.
  for (int h = 11; h <= 14; ++h) {
    Seconds(1);
    Tick(h);
  }
  Frames(1);
  EXPECT_FALSE(guide) << "no spot and no exit: removed the tick after his leaving hour";
  ASSERT_TRUE(RunUntil([] { return NpcCensus::Alive("Bus") == 0; }, 60)) << "no gate for passengers, yet it drives off";
  EXPECT_EQ(NpcCensus::Spawned("Customer"), 0);
  EXPECT_EQ(NpcCensus::Alive("Tours"), 0);
}

TEST_F(StreetVehicleTest, ABadTemplateMakesNothingAndSaysWhich) {
  ASSERT_TRUE(Build());
  // The three rows are no name at all, a name without a template, and a template that exists but
  // holds a guide instead of a bus.
  for (const char* templ : {"", "Prefabs/People/NoSuchBus", "Prefabs/People/GuideNPC"}) {
    BusList::Instance()->_busTemplate = templ;
    // Read anew in each round, so every template must add exactly one error of its own.
    const int errors = engine::Log::ErrorCount();
    BusList::Instance()->GenerateBus();
    Frames(2);
    EXPECT_FALSE(BusList::Instance()->bus) << templ;
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1) << templ;
    // Tours is checked too because the last template could leave a guide standing on the street.
    for (const char* kind : {"Bus", "Tours"}) EXPECT_EQ(NpcCensus::Alive(kind), 0) << templ << " " << kind;
  }
}

TEST_F(StreetVehicleTest, DumpListsTheVehiclesAndTheirCounts) {
  ASSERT_TRUE(Build());
  CarList::Instance()->CreateCar();
  BusList::Instance()->GenerateBus();
  Frames(1);
  nlohmann::json d = VehiclesDumpField();
  EXPECT_EQ(d["alive"]["Bus"], 1);
  EXPECT_EQ(d["alive"]["Car"], 1);
  EXPECT_EQ(d["spawned"]["Car"], 1);
  EXPECT_EQ(d["destroyed"]["Bus"], 0);
  ASSERT_EQ(d["list"].size(), 2u);
  // Rows are recognised by their type, so the order of the list does not matter.
  for (const auto& row : d["list"]) {
    EXPECT_TRUE(row["type"] == "Bus" || row["type"] == "Car") << row.dump();
    EXPECT_EQ(row["position"].size(), 2u);
    EXPECT_EQ(row["floor"], 0);
    // Both vehicles are still on their way to the stop after one frame, so the targets are those
    // of the first leg.
    EXPECT_EQ(row["target"], row["type"] == "Bus" ? "P0" : "P4") << row.dump();
  }
}

}  // namespace
}  // namespace streettest
