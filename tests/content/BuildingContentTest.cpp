// The tower's templates as shipped: they instantiate cleanly, every picture they name exists, each
// shop template carries a sprite for every level of its furniture sheet with enough clerk and
// customer points, and the building holds the nine plots in unlock order inside the camera box at
// the camera numbers the game starts with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShippedTemplateFixture.h"
#include "app/GameComponents.h"
#include "mall/NightLights.h"
#include "platform/core/Node.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxArea.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using engine::Node;
using engine::Rect;

std::string Shipped() {
  return contenttest::ShippedResources();
}

nlohmann::json ReadJson(const std::string& rel) {
  std::ifstream in(Shipped() + "/" + rel);
  return nlohmann::json::parse(in, nullptr, false);
}

const std::vector<std::string> kShopKinds = {"HotPotShop", "ShoppingShop", "MilkTeaShop", "CoutureShop", "ToyShop",
                                             "PetShop",    "GymShop",      "KtvShop",     "MovieShop"};

// The camera numbers the tower is made for: the start view, and the close view of a tapped plot.
constexpr float kStartX = 140, kStartY = 22, kStartSize = 45;
constexpr float kPlotZoom = 25;       // MinmumZoom: a tapped plot is shown at (x, y - 14) this close
constexpr float kAspect = 9.f / 16;   // portrait phone
constexpr float kPanelShare = 0.55f;  // the recruit and shop panels cover the lower part of the screen

bool Inside(const Rect& inner, const Rect& outer, float slack = 1e-3f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
         inner.y + inner.h <= outer.y + outer.h + slack;
}

float OverlapArea(const Rect& a, const Rect& b) {
  float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

Rect View(float cx, float cy, float half) {
  return {cx - half * kAspect, cy - half, 2 * half * kAspect, 2 * half};
}

void CollectTagged(Node* n, const std::string& tag, std::vector<Node*>& out) {
  if (n->tag == tag) out.push_back(n);
  for (auto& c : n->Children()) CollectTagged(c.get(), tag, out);
}

bool Under(const Node* n, const Node* ancestor) {
  for (; n; n = n->Parent())
    if (n == ancestor) return true;
  return false;
}

void CollectNamed(Node* n, const std::string& name, std::vector<Node*>& out) {
  if (n->name == name) out.push_back(n);
  for (auto& c : n->Children()) CollectNamed(c.get(), name, out);
}

using BuildingContentTest = contenttest::ShippedTemplateTest;

// --- every template ------------------------------------------------------------------------------

// Whether the node or one above it holds the night lights.
bool UnderNightLights(const Node* n) {
  for (; n; n = n->Parent())
    if (n->GetComponent<NightLights>()) return true;
  return false;
}

class EveryTemplate : public BuildingContentTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryTemplate, InstantiatesAndEveryPictureExists) {
  Node* root = Make(GetParam());
  ASSERT_NE(root, nullptr);
  std::vector<engine::SpriteRenderer*> sprites;
  root->GetComponentsInChildren<engine::SpriteRenderer>(sprites);
  ASSERT_FALSE(sprites.empty());
  for (auto* s : sprites) {
    ASSERT_FALSE(s->sprite.empty()) << s->GetNode()->Path();
    EXPECT_TRUE(std::filesystem::exists(Shipped() + "/" + s->sprite + ".svg")) << s->sprite;
    EXPECT_GT(s->size.x, 0) << s->GetNode()->Path();
    EXPECT_GT(s->size.y, 0) << s->GetNode()->Path();
    // the night lights stay bright: they fade themselves and carry no tint
    if (UnderNightLights(s->GetNode())) {
      EXPECT_FALSE(s->material) << s->GetNode()->Path();
      continue;
    }
    // every other sprite dims with the day/night tints
    ASSERT_TRUE(s->material) << s->GetNode()->Path();
    EXPECT_TRUE(s->material->name == "Interior" || s->material->name == "Exterior") << s->GetNode()->Path();
  }
}

std::vector<std::string> AllTemplates() {
  std::vector<std::string> t = {"Prefabs/MainMarket/Building", "Prefabs/Fitment/Fitment", "Prefabs/Fitment/BigFitment"};
  for (auto& k : kShopKinds) t.push_back("Prefabs/MainMarket/" + k + "_kuangjia");
  return t;
}

std::string TemplateName(const ::testing::TestParamInfo<std::string>& p) {
  return p.param.substr(p.param.rfind('/') + 1);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryTemplate, ::testing::ValuesIn(AllTemplates()), TemplateName);

// --- shop templates -------------------------------------------------------------------------------

class ShopTemplate : public BuildingContentTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShopTemplate, HasASpriteForEveryFurnitureLevelAndItsPoints) {
  const std::string kind = GetParam();
  nlohmann::json sheet = ReadJson("Config/FurnitureJson/" + kind + ".json");
  ASSERT_TRUE(sheet.is_object()) << kind;
  Node* shop = Make("Prefabs/MainMarket/" + kind + "_kuangjia");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->name, kind + "_kuangjia");
  int mostClerks = 0, clerkLevels = 0;
  for (auto& m : sheet["ShopFurniture"]) {
    std::string id = m["FurnitureID"];
    int start = m["StartGive"];
    const auto& levels = m["Furniture"];
    if (m["ViewStateEnum"] == 1) {
      mostClerks = m["ClerkNpcNum"];
      clerkLevels = static_cast<int>(levels.size());
    }
    EXPECT_GE(static_cast<int>(m["FurnCount"]), static_cast<int>(levels.size()) - 1) << id;
    for (size_t lv = 0; lv < levels.size(); ++lv) {
      std::string name = id + "_" + std::to_string(lv);
      Node* n = shop->Find(name);
      ASSERT_NE(n, nullptr) << kind << " lacks " << name;
      auto* sr = n->GetComponent<engine::SpriteRenderer>();
      ASSERT_NE(sr, nullptr) << name;
      EXPECT_EQ(sr->sprite, "images/" + kind + "/" + levels[lv]["FurnitureImg"].get<std::string>()) << name;
      // the shop panel's grid icon of the level
      std::string icon = "images/" + kind + "/" + levels[lv]["FurnitureUI"].get<std::string>() + ".svg";
      EXPECT_TRUE(std::filesystem::exists(Shipped() + "/" + icon)) << icon;
      // a new shop shows the level it starts at; the game swaps the sprite on upgrades
      EXPECT_EQ(n->ActiveSelf(), static_cast<int>(lv) == start) << name;
      // below the clerks, who stand at floor x 10 + 8
      EXPECT_LT(sr->sortingOrder, 8) << name;
    }
  }
  ASSERT_GT(mostClerks, 0) << kind << ": no clerk item";
  EXPECT_TRUE(std::filesystem::exists(Shipped() + "/images/TitleShopImg/" + kind + ".svg")) << kind;
  std::vector<Node*> clerkPoints, customerPoints, obs, points;
  CollectTagged(shop, "ClerkTargetPos", clerkPoints);
  CollectTagged(shop, "CustomerTargetPos", customerPoints);
  CollectNamed(shop, "Obs", obs);
  CollectNamed(shop, "point", points);
  EXPECT_GE(static_cast<int>(clerkPoints.size()), mostClerks) << kind;
  EXPECT_GE(static_cast<int>(clerkPoints.size()), clerkLevels) << kind;
  EXPECT_GE(customerPoints.size(), 2u) << kind;
  EXPECT_LE(customerPoints.size(), 3u) << kind;
  for (Node* p : customerPoints) {
    EXPECT_EQ(p->name, "CustomerTargetPos");
    EXPECT_NE(p->GetComponent<engine::BoxArea>(), nullptr) << kind;
  }
  for (Node* p : clerkPoints) EXPECT_NE(p->GetComponent<engine::BoxArea>(), nullptr) << kind;
  EXPECT_FALSE(obs.empty()) << kind;
  EXPECT_FALSE(points.empty()) << kind;
  for (const char* sign : {"ShopSign_Left", "ShopSign_Right"}) {
    Node* s = shop->Find(sign);
    ASSERT_NE(s, nullptr) << kind << " " << sign;
    EXPECT_NE(s->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_FALSE(s->ActiveSelf()) << "the shop shows the sign of its side";
  }
  // the room fits its plot: half a floor for small kinds, the whole floor for big ones
  auto* frame = shop->Find(kind + "_kuangjia")->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(frame, nullptr);
  bool big = kind == "GymShop" || kind == "KtvShop" || kind == "MovieShop";
  EXPECT_NEAR(frame->size.x, big ? 33 : 16.5, 0.01) << kind;
  EXPECT_NEAR(frame->size.y, 11, 0.01) << kind;
  std::vector<engine::SpriteRenderer*> sprites;
  shop->GetComponentsInChildren<engine::SpriteRenderer>(sprites);
  for (auto* s : sprites) EXPECT_TRUE(Inside(s->WorldRect(), frame->WorldRect(), 0.05f)) << s->GetNode()->name;
}

std::string KindName(const ::testing::TestParamInfo<std::string>& p) {
  return p.param;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShopTemplate, ::testing::ValuesIn(kShopKinds), KindName);

// --- the building --------------------------------------------------------------------------------

struct PlotCase {
  const char* name;
  int floor;
  const char* scaffold;
  float width;
};

const PlotCase kPlots[] = {
    {"Floor1_Left", 1, "Fitment", 16.5},  {"Floor1_Right", 1, "Fitment", 16.5}, {"Floor2_Left", 2, "Fitment", 16.5},
    {"Floor2_Right", 2, "Fitment", 16.5}, {"Floor3_Left", 3, "Fitment", 16.5},  {"Floor3_Right", 3, "Fitment", 16.5},
    {"Floor4_All", 4, "BigFitment", 33},  {"Floor5_All", 5, "BigFitment", 33},  {"Floor6_All", 6, "BigFitment", 33},
};

class BuildingTest : public BuildingContentTest {
 protected:
  void SetUp() override {
    BuildingContentTest::SetUp();
    building = Make("Prefabs/MainMarket/Building");
    ASSERT_NE(building, nullptr);
    Node* bgNode = building->Find("BG");
    ASSERT_NE(bgNode, nullptr);
    auto* area = bgNode->GetComponent<engine::BoxArea>();
    ASSERT_NE(area, nullptr);
    bg = area->WorldBounds();
  }
  Node* building = nullptr;
  Rect bg;
};

TEST_F(BuildingTest, NinePlotsInUnlockOrderWithTheirScaffoldsAndAnchors) {
  Node* plots = building->Find("Plots");
  ASSERT_NE(plots, nullptr);
  ASSERT_EQ(plots->ChildCount(), 9);
  for (int i = 0; i < 9; ++i) {
    const PlotCase& c = kPlots[i];
    Node* p = plots->Child(i);
    EXPECT_EQ(p->name, c.name) << "area id " << i;
    auto* area = p->GetComponent<engine::BoxArea>();
    ASSERT_NE(area, nullptr) << c.name;
    EXPECT_NEAR(area->WorldBounds().w, c.width, 0.01) << c.name;
    auto* sr = p->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sr, nullptr) << c.name;
    EXPECT_LT(sr->color.r, 0.6f) << c.name << " starts tinted as locked";
    // the scaffold is the plot's first child, hidden until a construction starts
    ASSERT_GE(p->ChildCount(), 3);
    EXPECT_EQ(p->Child(0)->name, c.scaffold) << c.name;
    EXPECT_FALSE(p->Child(0)->ActiveSelf()) << c.name;
    EXPECT_NE(p->Find("Lock"), nullptr) << c.name;
    Node* anchor = p->Find("ShopAnchor");
    ASSERT_NE(anchor, nullptr) << c.name;
    EXPECT_NEAR(anchor->WorldPosition().x, p->WorldPosition().x, 1e-4) << c.name;
    EXPECT_NEAR(anchor->WorldPosition().y, p->WorldPosition().y, 1e-4) << c.name;
    // the plot stands on its floor, above the elevator stop of that floor
    Node* stop = building->Find("Lobby/elevatorPos" + std::to_string(c.floor));
    ASSERT_NE(stop, nullptr);
    Rect r = area->WorldBounds();
    EXPECT_GE(stop->WorldPosition().y, r.y) << c.name;
    EXPECT_LE(stop->WorldPosition().y, r.y + 2) << c.name;
  }
}

TEST_F(BuildingTest, PlotAreasDoNotOverlap) {
  Node* plots = building->Find("Plots");
  ASSERT_NE(plots, nullptr);
  for (int i = 0; i < plots->ChildCount(); ++i)
    for (int j = i + 1; j < plots->ChildCount(); ++j) {
      Rect a = plots->Child(i)->GetComponent<engine::BoxArea>()->WorldBounds();
      Rect b = plots->Child(j)->GetComponent<engine::BoxArea>()->WorldBounds();
      EXPECT_EQ(OverlapArea(a, b), 0) << plots->Child(i)->name << " / " << plots->Child(j)->name;
    }
}

TEST_F(BuildingTest, TheWholeTowerLiesInsideTheCameraBox) {
  std::vector<engine::SpriteRenderer*> sprites;
  building->GetComponentsInChildren<engine::SpriteRenderer>(sprites);
  for (auto* s : sprites) {
    // the sky and the road run on past the sides of the box
    if (s->GetNode()->name == "Street" || s->GetNode()->name == "BG" || s->GetNode()->name == "CityLights") continue;
    EXPECT_TRUE(Inside(s->WorldRect(), bg)) << s->GetNode()->Path();
  }
  // the street's areas too run on past the sides (vehicles and visitors come from off screen)
  Node* street = building->Find("Street");
  ASSERT_NE(street, nullptr);
  std::vector<engine::BoxArea*> areas;
  building->GetComponentsInChildren<engine::BoxArea>(areas);
  for (auto* a : areas) {
    if (Under(a->GetNode(), street)) continue;
    EXPECT_TRUE(Inside(a->WorldBounds(), bg)) << a->GetNode()->Path();
  }
}

TEST_F(BuildingTest, TheStartViewShowsTheWholeTowerWithoutBeingClamped) {
  Rect view = View(kStartX, kStartY, kStartSize);
  EXPECT_TRUE(Inside(view, bg, 0.01f)) << "the camera box would push the start view";
  auto* tower = building->Find("Tower")->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(tower, nullptr);
  EXPECT_TRUE(Inside(tower->WorldRect(), view));
}

// A view wider than the camera box is centred on it; its sides still show sky and road, never the
// clear colour: at the widest zoom on a phone and at the start zoom on a 3:4 window.
TEST_F(BuildingTest, SkyAndStreetReachTheSidesOfEveryViewTheBoxCentres) {
  auto* sky = building->Find("BG")->GetComponent<engine::SpriteRenderer>();
  auto* street = building->Find("Street")->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(sky, nullptr);
  ASSERT_NE(street, nullptr);
  struct Case {
    const char* name;
    float half, aspect;
  };
  const Case cases[] = {{"start zoom, 9:16", kStartSize, kAspect},
                        {"widest zoom (MaximumZoom 50), 9:16", 50, kAspect},
                        {"start zoom, 3:4", kStartSize, 3.f / 4}};
  for (const Case& c : cases) {
    const float w = 2 * c.half * c.aspect;
    const float left = bg.x + bg.w / 2 - w / 2;
    for (auto* s : {sky, street}) {
      const Rect r = s->WorldRect();
      EXPECT_LE(r.x, left + 0.01f) << c.name << " " << s->GetNode()->name;
      EXPECT_GE(r.x + r.w, left + w - 0.01f) << c.name << " " << s->GetNode()->name;
    }
  }
}

TEST_F(BuildingTest, ATappedPlotShowsAboveThePanel) {
  Node* plots = building->Find("Plots");
  ASSERT_NE(plots, nullptr);
  for (int i = 0; i < plots->ChildCount(); ++i) {
    Node* p = plots->Child(i);
    engine::Vec3 at = p->WorldPosition();
    Rect view = View(at.x, at.y - 14, kPlotZoom);
    // the camera box lets the camera go there on the vertical axis
    EXPECT_GE(view.y, bg.y - 0.01f) << p->name;
    EXPECT_LE(view.y + view.h, bg.y + bg.h + 0.01f) << p->name;
    Rect r = p->GetComponent<engine::BoxArea>()->WorldBounds();
    float panelTop = view.y + view.h * kPanelShare;
    EXPECT_GE(r.y, panelTop) << p->name << " is hidden by the panel";
    EXPECT_LE(r.y + r.h, view.y + view.h) << p->name << " runs off the top";
  }
}

TEST_F(BuildingTest, LobbyMarkersForEveryFloorAndTheEntrance) {
  float lastY = -1e9f;
  for (int k = 0; k <= 6; ++k) {
    Node* stop = building->Find("Lobby/elevatorPos" + std::to_string(k));
    ASSERT_NE(stop, nullptr) << k;
    EXPECT_GT(stop->WorldPosition().y, lastY) << "floors go up";
    lastY = stop->WorldPosition().y;
    Node* door = building->Find("Lobby/ElevatorDoor" + std::to_string(k));
    ASSERT_NE(door, nullptr) << k;
    EXPECT_EQ(door->tag, "ElevatorDoor");
    EXPECT_NE(door->GetComponent<engine::BoxArea>(), nullptr);
  }
  Node* start = building->Find("Lobby/startPos");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->tag, "StartPos");
  EXPECT_NEAR(start->WorldPosition().y, building->Find("Lobby/elevatorPos0")->WorldPosition().y, 0.01);
}

}  // namespace
