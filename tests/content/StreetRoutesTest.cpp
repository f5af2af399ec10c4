// Every route the people and vehicles of the tower take ends, walked over the shipped building's
// own walking grid (with a shop in every plot): the walker follows the path the grid finds and
// notes each tagged area it comes into, as a trigger body would. The handlers the routes rely on:
// an "ElevatorDoor" moves a walker to a stop (which must lie in its own door area, or the walker
// would be moved again as it walks off), "StartPos" ends whoever is leaving (and the rich lady and
// the guide whenever they enter one), "StopPos" sends bus passengers back from a shop on to the
// exit, the vehicles stop and vanish in their areas, and clerks change their draw order in
// "GetOffWork" and "Hierarchy".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShippedTemplateFixture.h"
#include "platform/core/Node.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/nav/NavGrid.h"
#include "platform/physics/TriggerArea.h"

namespace {

using engine::Node;
using engine::TriggerArea;
using engine::Vec2;

using contenttest::ShippedResources;

Vec2 At(const Node* n) {
  auto p = n->WorldPosition();
  return {p.x, p.y};
}

// One walk: the areas come into along the way, in order, and where it ended.
struct Walk {
  bool found = false;
  std::vector<const TriggerArea*> entered;
  Vec2 end;
  Vec2 beforeEnd;  // a little way back along the path: where an agent may stop short of the end
  bool Entered(const std::string& tag) const {
    return std::any_of(entered.begin(), entered.end(), [&](auto* a) { return a->Tag() == tag; });
  }
  /// Index of the first (or last) area with that tag (or that node name) entered; -1 when none.
  int First(const std::string& tag) const {
    for (size_t i = 0; i < entered.size(); ++i)
      if (entered[i]->Tag() == tag) return static_cast<int>(i);
    return -1;
  }
  int Last(const std::string& tag) const {
    for (int i = static_cast<int>(entered.size()) - 1; i >= 0; --i)
      if (entered[i]->Tag() == tag) return i;
    return -1;
  }
  std::string Describe() const {
    std::string s;
    for (auto* a : entered) s += " " + a->GetNode()->Path();
    return s.empty() ? " (nothing)" : s;
  }
};

const char* const kSmallKinds[] = {"HotPotShop", "ShoppingShop", "MilkTeaShop", "CoutureShop", "ToyShop", "PetShop"};
const char* const kBigKinds[] = {"GymShop", "KtvShop", "MovieShop"};

class StreetRoutesTest : public contenttest::ShippedTemplateTest {
 protected:
  void SetUp() override {
    ShippedTemplateTest::SetUp();
    building = Make("Prefabs/MainMarket/Building");
    ASSERT_NE(building, nullptr);
    // a shop in every plot: their side walls are obstacles of the grid
    Node* plots = building->Find("Plots");
    ASSERT_NE(plots, nullptr);
    ASSERT_EQ(plots->ChildCount(), 9);
    for (int i = 0; i < 9; ++i) {
      std::string kind = i < 6 ? kSmallKinds[i] : kBigKinds[i - 6];
      Node* anchor = plots->Child(i)->Find("ShopAnchor");
      ASSERT_NE(anchor, nullptr);
      ASSERT_NE(Make("Prefabs/MainMarket/" + kind + "_kuangjia", anchor), nullptr);
    }
    grid = building->GetComponent<engine::NavGrid>();
    ASSERT_NE(grid, nullptr) << "the building carries the walking grid";
    grid->Scan();
    ASSERT_GT(grid->WalkableCount(), 0);
    std::vector<TriggerArea*> all;
    building->GetComponentsInChildren<TriggerArea>(all);
    for (auto* a : all)
      if (!a->Tag().empty() && a->Tag() != "Walkable") areas.push_back(a);
  }
  Node* Get(const std::string& path) {
    Node* n = building->Find(path);
    EXPECT_NE(n, nullptr) << path;
    return n;
  }
  Vec2 Point(const std::string& path) {
    Node* n = Get(path);
    return n ? At(n) : Vec2{0, 0};
  }
  /// The areas with this tag that hold p.
  std::vector<const TriggerArea*> Holding(Vec2 p, const std::string& tag) const {
    std::vector<const TriggerArea*> out;
    for (auto* a : areas)
      if (a->Tag() == tag && a->ContainsWorld(p)) out.push_back(a);
    return out;
  }
  bool Inside(Vec2 p, const std::string& tag) const { return !Holding(p, tag).empty(); }

  /// Walks the grid's path from one point to another; stops early where stop says so.
  Walk WalkTo(Vec2 from, Vec2 to, const std::function<bool(const TriggerArea*)>& stop = nullptr) const {
    Walk w;
    engine::NavPath path = grid->FindPath(from, to);
    if (path.error || path.points.empty()) return w;
    w.found = true;
    std::set<const TriggerArea*> inside;
    for (auto* a : areas)
      if (a->ContainsWorld(path.points.front())) inside.insert(a);
    Vec2 prev = path.points.front();
    w.end = w.beforeEnd = prev;
    std::vector<Vec2> trail{prev};
    for (size_t i = 1; i < path.points.size(); ++i) {
      Vec2 a = path.points[i - 1], b = path.points[i];
      float len = std::hypot(b.x - a.x, b.y - a.y);
      int steps = std::max(1, static_cast<int>(len / 0.05f));
      for (int s = 1; s <= steps; ++s) {
        float t = static_cast<float>(s) / steps;
        Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        trail.push_back(p);
        std::set<const TriggerArea*> now;
        for (auto* ar : areas)
          if (ar->ContainsWorld(p)) now.insert(ar);
        for (auto* ar : areas)
          if (now.count(ar) && !inside.count(ar)) {
            w.entered.push_back(ar);
            if (stop && stop(ar)) {
              w.end = p;
              w.beforeEnd = p;
              return w;
            }
          }
        inside = now;
      }
    }
    w.end = trail.back();
    // an agent stops within its end distance (0.2): the last 0.3 units must count too
    float back = 0;
    for (size_t i = trail.size() - 1; i > 0 && back < 0.3f; --i) {
      back += std::hypot(trail[i].x - trail[i - 1].x, trail[i].y - trail[i - 1].y);
      w.beforeEnd = trail[i - 1];
    }
    return w;
  }
  /// The walk ends inside an area of that tag, also when the walker stops a little short.
  bool EndsInside(const Walk& w, const std::string& tag) const {
    return Inside(w.end, tag) && Inside(w.beforeEnd, tag);
  }

  Node* building = nullptr;
  engine::NavGrid* grid = nullptr;
  std::vector<TriggerArea*> areas;
};

// --- the elevator ----------------------------------------------------------------------------------

TEST_F(StreetRoutesTest, EveryStopLiesInItsOwnDoorAreaOnly) {
  for (int k = 0; k <= 6; ++k) {
    Vec2 stop = Point("Lobby/elevatorPos" + std::to_string(k));
    auto doors = Holding(stop, "ElevatorDoor");
    ASSERT_EQ(doors.size(), 1u) << "stop " << k;
    EXPECT_EQ(doors[0]->GetNode()->name, "ElevatorDoor" + std::to_string(k));
    EXPECT_TRUE(grid->IsWalkable(stop)) << "stop " << k;
    // from the stop a walker can leave its door area on foot
    Walk out = WalkTo(stop, {stop.x - 8, stop.y});
    ASSERT_TRUE(out.found) << k;
    EXPECT_FALSE(Inside(out.end, "ElevatorDoor")) << k;
    EXPECT_FALSE(out.Entered("ElevatorDoor")) << k << ":" << out.Describe();
  }
}

TEST_F(StreetRoutesTest, FloorsAndTheStreetAreJoinedOnlyByTheElevator) {
  Vec2 lobby = Point("Lobby/elevatorPos0");
  for (int k = 1; k <= 6; ++k)
    EXPECT_TRUE(grid->FindPath(lobby, Point("Lobby/elevatorPos" + std::to_string(k))).error) << k;
  // people never walk onto the road, vehicles never onto the pavement
  EXPECT_TRUE(grid->FindPath(Point("Lobby/startPos"), Point("Street/Waypoints/P0")).error);
}

TEST_F(StreetRoutesTest, TheRosterWalksFromTheEntranceToTheLiftAndBackWithoutTheBusStop) {
  Vec2 entrance = Point("Lobby/startPos"), stop = Point("Lobby/elevatorPos0");
  Walk in = WalkTo(entrance, stop);
  ASSERT_TRUE(in.found);
  ASSERT_GE(in.First("ElevatorDoor"), 0) << in.Describe();
  EXPECT_EQ(in.entered[in.First("ElevatorDoor")]->GetNode()->name, "ElevatorDoor0");
  EXPECT_FALSE(in.Entered("StopPos")) << in.Describe();
  EXPECT_FALSE(in.Entered("StartPos")) << in.Describe();
  // home: moved to the lobby stop, it walks to the entrance and ends there
  Walk home = WalkTo(stop, entrance);
  ASSERT_TRUE(home.found);
  EXPECT_FALSE(home.Entered("StopPos")) << home.Describe();
  EXPECT_FALSE(home.Entered("ElevatorDoor")) << home.Describe();
  EXPECT_TRUE(home.Entered("StartPos") || Inside(home.end, "StartPos"));
  EXPECT_TRUE(EndsInside(home, "StartPos"));
}

// Every customer and clerk point of every shop is reached from its floor's stop and left again
// through the same door; a clerk passes "GetOffWork" then "Hierarchy" on the way in and the other
// way round on the way home.
TEST_F(StreetRoutesTest, EveryShopPointIsReachedFromItsFloorsStopAndLeftThroughItsDoor) {
  int points = 0;
  Node* plots = Get("Plots");
  ASSERT_NE(plots, nullptr);
  for (int i = 0; i < plots->ChildCount(); ++i) {
    Node* plot = plots->Child(i);
    int floor = i < 6 ? i / 2 + 1 : i - 2;
    Vec2 stop = Point("Lobby/elevatorPos" + std::to_string(floor));
    std::string door = "ElevatorDoor" + std::to_string(floor);
    for (const char* tag : {"CustomerTargetPos", "ClerkTargetPos"}) {
      std::vector<TriggerArea*> here;
      plot->GetComponentsInChildren<TriggerArea>(here);
      for (auto* target : here) {
        if (target->Tag() != tag) continue;
        ++points;
        std::string where = plot->name + " " + tag + " at x " + std::to_string(At(target->GetNode()).x);
        Vec2 p = At(target->GetNode());
        EXPECT_FALSE(Inside(p, "ElevatorDoor")) << where;
        Walk in = WalkTo(stop, p);
        ASSERT_TRUE(in.found) << where;
        EXPECT_FALSE(in.Entered("ElevatorDoor")) << where << ":" << in.Describe();
        EXPECT_TRUE(target->ContainsWorld(in.end) && target->ContainsWorld(in.beforeEnd)) << where;
        Walk out = WalkTo(p, stop);
        ASSERT_TRUE(out.found) << where;
        int d = out.First("ElevatorDoor");
        ASSERT_GE(d, 0) << where << ":" << out.Describe();
        EXPECT_EQ(out.entered[d]->GetNode()->name, door) << where;
        if (std::string(tag) != "ClerkTargetPos") continue;
        // a clerk at work stands in neither draw-order area
        EXPECT_FALSE(Inside(p, "Hierarchy") || Inside(p, "GetOffWork")) << where;
        int gIn = in.Last("GetOffWork"), hIn = in.Last("Hierarchy");
        ASSERT_GE(gIn, 0) << where << ":" << in.Describe();
        ASSERT_GE(hIn, 0) << where << ":" << in.Describe();
        EXPECT_LT(gIn, hIn) << where << ": arriving, the floor's order must come last";
        int hOut = out.Last("Hierarchy"), gOut = out.Last("GetOffWork");
        ASSERT_GE(gOut, 0) << where << ":" << out.Describe();
        ASSERT_GE(hOut, 0) << where << ":" << out.Describe();
        EXPECT_LT(hOut, gOut) << where << ": going home, the clerk must end above every floor";
        EXPECT_LT(gOut, d) << where;
      }
    }
  }
  EXPECT_GE(points, 6 * 6 + 3 * 8) << "every shop's points were walked";
}

// --- the special visitors ------------------------------------------------------------------------

TEST_F(StreetRoutesTest, TheRichLadyWalksToHerSpotWithoutAnEntranceAndLeavesThroughOne) {
  Vec2 out = Point("Street/Waypoints/P6"), spot = Point("Street/Waypoints/P7");
  EXPECT_TRUE(Inside(out, "FupoStatPos")) << "she is placed at waypoint 6 and must be caught there";
  EXPECT_FALSE(Inside(out, "StartPos"));
  Walk in = WalkTo(out, spot);
  ASSERT_TRUE(in.found);
  EXPECT_FALSE(in.Entered("StartPos")) << in.Describe();
  EXPECT_TRUE(EndsInside(in, "FupoEndPos"));
  Walk leave = WalkTo(spot, Point("Street/Waypoints/P8"));
  ASSERT_TRUE(leave.found);
  EXPECT_TRUE(leave.Entered("StartPos")) << leave.Describe();
}

TEST_F(StreetRoutesTest, TheGuideWalksToHisSpotWithoutAnEntranceAndLeavesThroughOne) {
  Vec2 from = Point("Street/TourPos"), spot = Point("Street/Waypoints/P3");
  EXPECT_FALSE(Inside(from, "StartPos"));
  Walk in = WalkTo(from, spot);
  ASSERT_TRUE(in.found);
  EXPECT_FALSE(in.Entered("StartPos")) << in.Describe();
  EXPECT_TRUE(EndsInside(in, "ToursEndPos"));
  Walk leave = WalkTo(spot, Point("Street/Waypoints/P8"));
  ASSERT_TRUE(leave.found);
  EXPECT_TRUE(leave.Entered("StartPos")) << leave.Describe();
}

// --- the bus's passengers and the vehicles -------------------------------------------------------

TEST_F(StreetRoutesTest, BusPassengersReachTheLiftAndEveryWayBackEnds) {
  Vec2 off = Point("Street/Waypoints/P9"), stop = Point("Lobby/elevatorPos0");
  Vec2 exitPoint = Point("Street/Waypoints/P8");
  EXPECT_TRUE(EndsInside(WalkTo(exitPoint, exitPoint), "StartPos")) << "the exit is in a StartPos area";
  Walk in = WalkTo(off, stop);
  ASSERT_TRUE(in.found);
  ASSERT_GE(in.First("ElevatorDoor"), 0) << in.Describe();
  EXPECT_EQ(in.entered[in.First("ElevatorDoor")]->GetNode()->name, "ElevatorDoor0");
  // back from a shop they head for waypoint 9; the bus stop's area sends them on to the exit
  Walk back = WalkTo(stop, off, [](const TriggerArea* a) { return a->Tag() == "StopPos" || a->Tag() == "StartPos"; });
  ASSERT_TRUE(back.found);
  ASSERT_FALSE(back.entered.empty()) << "the way back crosses the bus stop's area";
  if (back.entered.back()->Tag() == "StopPos") {
    Walk on = WalkTo(back.end, exitPoint);
    ASSERT_TRUE(on.found);
    EXPECT_TRUE(on.Entered("StartPos")) << on.Describe();
  }
  // one that never reached a shop turns back at the lift and ends where it stepped out
  Walk plain = WalkTo(stop, off);
  ASSERT_TRUE(plain.found);
  EXPECT_TRUE(plain.Entered("StartPos") || EndsInside(plain, "StartPos")) << plain.Describe();
}

struct VehicleRoute {
  const char* tmpl;
  int stop, away;
  const char *stopTag, *endTag;
};

void PrintTo(const VehicleRoute& c, std::ostream* os) {
  *os << c.tmpl;
}

class VehicleRoutes : public StreetRoutesTest, public ::testing::WithParamInterface<VehicleRoute> {};

TEST_P(VehicleRoutes, DriveFromTheirStartThroughTheirStopToTheirEnd) {
  const VehicleRoute& r = GetParam();
  // the template is placed under the street node, so its position is relative to the street
  std::ifstream in(ShippedResources() + "/" + r.tmpl + ".json");
  nlohmann::json t = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(t.is_object()) << r.tmpl;
  Vec2 street = At(Get("Street"));
  Vec2 start{street.x + t["position"][0].get<float>(), street.y + t["position"][1].get<float>()};
  EXPECT_TRUE(grid->IsWalkable(start)) << r.tmpl << " starts on the road";
  Vec2 stop = Point("Street/Waypoints/P" + std::to_string(r.stop));
  Vec2 away = Point("Street/Waypoints/P" + std::to_string(r.away));
  Walk toStop = WalkTo(start, stop);
  ASSERT_TRUE(toStop.found) << r.tmpl;
  EXPECT_TRUE(toStop.Entered(r.stopTag)) << toStop.Describe();
  EXPECT_FALSE(toStop.Entered(r.endTag)) << toStop.Describe();
  EXPECT_TRUE(EndsInside(toStop, r.stopTag));
  Walk drive = WalkTo(stop, away);
  ASSERT_TRUE(drive.found);
  EXPECT_TRUE(drive.Entered(r.endTag)) << drive.Describe();
  EXPECT_TRUE(EndsInside(drive, r.endTag));
}

INSTANTIATE_TEST_SUITE_P(Shipped, VehicleRoutes,
                         ::testing::Values(VehicleRoute{"Prefabs/People/Bus", 0, 1, "StopPos", "EndPos"},
                                           VehicleRoute{"Prefabs/People/Car", 4, 5, "CarStatPos", "CarEndPos"}),
                         [](const ::testing::TestParamInfo<VehicleRoute>& p) { return std::string(p.param.stopTag); });

}  // namespace
