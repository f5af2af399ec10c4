#pragma once
// A hand-made street for the vehicles and the special visitors: one walkable
// strip along y = 0 from x = -100 to 100 with the ten waypoints and the tagged
// areas the street needs, the hub (its hourly, speed and button events
// recorded), BusList and CarList with the shipped templates, and the game
// clock's hour as the test sets it.
//
//   x:  -40 exit P8 (in "StartPos")   -10 car stop P4 / lady out P6 (in "CarStatPos", "FupoStatPos")
//        0 bus stop P0 (in "StopPos")   5 passengers' gate P9   20 guide spot P3 (in "ToursEndPos")
//       30 lady's spot P7 (in "FupoEndPos")   60 bus and car end P1, P5 (in "EndPos", "CarEndPos")
// Vehicles start at x = -15 (their templates start 55 left of the street node).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "game/MesCallBack.h"
#include "people/BusList.h"
#include "people/CarList.h"
#include "people/INpcShop.h"
#include "people/NpcCensus.h"
#include "people/NpcWorld.h"
#include "platform/core/Node.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/nav/NavGrid.h"

namespace streettest {

/// One operating shop for the bus passengers' routes: one clerk, two customer points.
class StreetShop : public engine::Component, public INpcShop {
 public:
  std::vector<engine::Handle<engine::Node>> clerks;
  std::vector<engine::Handle<engine::Node>> points;
  int paid = 0;
  engine::Node* NpcShopNode() const override { return GetNode(); }
  FloorInfoType NpcShopFloor() const override { return FloorInfoType::Floor1; }
  FloorPosType NpcShopPlot() const override { return FloorPosType::Left; }
  ShopsTypeEnum NpcShopKind() const override { return ShopsTypeEnum::HotPotShop; }
  int NpcClerkNum() const override { return 1; }
  int NpcIncome() const override { return 5; }
  std::vector<engine::Handle<engine::Node>>& NpcClerkList() override { return clerks; }
  const std::vector<engine::Handle<engine::Node>>& NpcCustomerTargets() const override { return points; }
  void NpcShopAddMoney(int money, ShopMoneyKind) override { paid += money; }
};

/// Waypoint x positions, by index (2 is unused; 100 marks nothing).
inline const float kWaypointX[10] = {0, 60, 90, 20, -10, 60, -10, 30, -40, 5};

class StreetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::World::Get().Reset();
    engine::Template::ClearCache();
    oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(std::string(MT_SOURCE_DIR) + "/Resources");
    RegisterAllComponents();
    NpcCensus::Reset();
    NpcWorld::hour = [this] { return hour; };
    NpcWorld::shops = [this] {
      std::vector<INpcShop*> out;
      if (StreetShop* s = shop.Get()) out.push_back(s);
      return out;
    };
    NpcWorld::hours = [this](ShopsTypeEnum kind) -> std::optional<ShopHours> {
      if (!shopHasHours) return std::nullopt;
      return ShopHours{kind, 8, 22};
    };
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::Template::ClearCache();
    engine::Resources::SetRoot(oldRoot);
    NpcWorld::Clear();
    NpcCensus::Reset();
  }

  /// An area node: a box of the given width around x (height 4) with a tag.
  static nlohmann::json Area(const std::string& name, const std::string& tag, float x, float width) {
    return {{"name", name},
            {"tag", tag},
            {"position", {x, 0, 0}},
            {"components", {{{"type", "BoxArea"}, {"size", {width, 4}}}}}};
  }
  /// The street tree, with a wall (an "Obs" node across the strip) at every x of walls.
  nlohmann::json StreetJson() const {
    nlohmann::json waypoints = nlohmann::json::array();
    for (int i = 0; i < 10; ++i)
      waypoints.push_back({{"name", "P" + std::to_string(i)}, {"position", {kWaypointX[i], 0, 0}}});
    nlohmann::json paths = nlohmann::json::array();
    for (int i = 0; i < waypointCount; ++i) paths.push_back("Street/Waypoints/P" + std::to_string(i));
    nlohmann::json areas = nlohmann::json::array();
    areas.push_back(Area("Road", "Walkable", 0, 200));
    for (auto& [tag, x, w] : tagged) areas.push_back(Area(tag, tag, x, w));
    for (float x : walls) {
      nlohmann::json wall = Area("Obs", "", x, 2);
      wall["components"][0]["size"] = {2, 20};
      areas.push_back(wall);
    }
    return {{"name", "Town"},
            {"components", {{{"type", "NavGrid"}, {"cellSize", 0.5}, {"center", {0, 0}}, {"size", {210, 12}}}}},
            {"children",
             {{{"name", "Areas"}, {"children", areas}},
              {{"name", "Street"},
               {"position", {40, -4.5, 0}},
               {"components",
                {{{"type", "BusList"},
                  {"_busTemplate", "Prefabs/People/Bus"},
                  {"_GuideNPCTemplate", "Prefabs/People/GuideNPC"},
                  {"_fupoNPC", "Prefabs/People/FupoNPC"},
                  {"CustomerNPCTemplate", "Prefabs/People/CustomerNPC"},
                  {"AllPosList", paths},
                  {"TourPos", "Street/TourPos"}},
                 {{"type", "CarList"}, {"_CarTemplate", "Prefabs/People/Car"}}}},
               {"children",
                {{{"name", "Waypoints"}, {"position", {-40, 4.5, 0}}, {"children", waypoints}},
                 {{"name", "TourPos"}, {"position", {-75, 4.5, 0}}}}}}}}};
  }
  /// Builds the hub and the street; false when the street does not instantiate.
  bool Build() {
    hubNode = engine::Node::Create("MesCallBack");
    hub = hubNode->AddComponent<MesCallBack>();
    hub->npcPanelMove.Add([this](NPCType t, bool s) { panelMoves.emplace_back(t, s); });
    std::string error;
    auto tpl = engine::Template::FromText(StreetJson().dump(), "street-fixture", &error);
    if (!tpl) {
      ADD_FAILURE() << error;
      return false;
    }
    town = tpl->Instantiate(nullptr, &error);
    if (!town) {
      ADD_FAILURE() << error;
      return false;
    }
    engine::Node* shopNode = engine::Node::Create("Shop");
    shopNode->SetParent(town);
    for (float x : {70.f, 80.f}) {
      engine::Node* point = engine::Node::Create("CustomerPoint");
      point->SetParent(shopNode);
      Put(point, x);
    }
    shop = shopNode->AddComponent<StreetShop>()->Self<StreetShop>();
    for (auto& ch : shopNode->Children()) shop->points.push_back(ch->Self());
    if (auto* grid = town->GetComponent<engine::NavGrid>()) grid->Scan();
    Frames(1);
    return BusList::Instance() && CarList::Instance();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Step(1 / 60.f);
  }
  static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  /// Runs frames until pred holds, at most maxSeconds; whether it held.
  template <class Pred>
  static bool RunUntil(Pred pred, double maxSeconds) {
    for (double t = 0; t < maxSeconds; t += 1.0 / 60) {
      if (pred()) return true;
      Frames(1);
    }
    return pred();
  }
  /// The hour tick, as the clock raises it (the clock's hour reads the same meanwhile).
  void Tick(int h) {
    hour = h % 24;
    hub->DoActionTime(h);
  }
  /// A node's world x.
  static float X(const engine::Node* n) { return n->WorldPosition().x; }
  /// Moves a node to a world x on the street.
  static void Put(engine::Node* n, float x) { n->SetWorldPosition({x, 0, 0}); }

  struct Tagged {
    std::string tag;
    float x, width;
  };
  /// The street's areas; a test may drop or move one before Build.
  std::vector<Tagged> tagged = {{"StartPos", -40, 6},    {"StopPos", 0, 4},      {"CarStatPos", -10, 6},
                                {"FupoStatPos", -10, 6}, {"ToursEndPos", 20, 4}, {"FupoEndPos", 30, 4},
                                {"EndPos", 60, 4},       {"CarEndPos", 60, 4}};
  /// How many waypoints BusList names (the street needs 10).
  int waypointCount = 10;
  /// Where walls cut the street, set before Build.
  std::vector<float> walls;
  /// The fixture's one shop.
  engine::Handle<StreetShop> shop;
  /// Whether the shop sheet has an entry for the shop's kind.
  bool shopHasHours = true;
  /// The clock's hour as the people read it.
  int hour = 0;
  std::vector<std::pair<NPCType, bool>> panelMoves;
  engine::Node* hubNode = nullptr;
  MesCallBack* hub = nullptr;
  engine::Node* town = nullptr;
  std::string oldRoot;
};

}  // namespace streettest
