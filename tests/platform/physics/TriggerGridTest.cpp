// The trigger check only tests a body against the areas near it and takes every area's
// transform afresh at each check: areas moved, turned, scaled, re-parented, switched off
// or destroyed between checks or inside a handler are seen as they are at the next check,
// bodies on the very edge of an area (and of all the areas) still count as inside, and a
// body inside many areas hears them in the order they were switched on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/BoxArea.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonArea.h"
#include "platform/physics/TriggerBody.h"
#include "platform/physics/TriggerHandlers.h"

namespace engine {
namespace {

std::vector<std::string> heard;

// Writes "<node name>:<area tag>" for every enter and runs an optional action once.
class GridListener : public Component, public ITriggerEnterHandler {
 public:
  std::function<void()> action;
  void OnTriggerEnter(TriggerArea& area) override {
    heard.push_back(GetNode()->name + ":" + area.Tag());
    if (auto a = std::move(action)) a();
  }
};

class TriggerGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    heard.clear();
  }
  void TearDown() override {
    World::Get().Reset();
    heard.clear();
  }
  static Node* Box(const std::string& tag, Vec3 at, Vec2 size = {2, 2}) {
    Node* n = Node::Create("area " + tag);
    n->tag = tag;
    n->SetLocalPosition(at);
    n->AddComponent<BoxArea>()->SetSize(size);
    return n;
  }
  static Node* Body(const std::string& name, Vec3 at) {
    Node* n = Node::Create(name);
    n->SetLocalPosition(at);
    n->AddComponent<TriggerBody>();
    n->AddComponent<GridListener>();
    return n;
  }
  // A row of far-apart areas so that the check has many cells to sort them into.
  static void Crowd(int n) {
    for (int i = 0; i < n; ++i) Box("crowd" + std::to_string(i), {100.0f + 7.0f * (i % 10), 50.0f * (i / 10), 0});
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step(0.021f);
  }
  using Events = std::vector<std::string>;
};

// Changes to an area between two checks, among enough other areas to fill the grid.
TEST_F(TriggerGridTest, AnAreaChangedBetweenChecksIsSeenWhereItIsNow) {
  struct Case {
    const char* name;
    std::function<void(Node* area, Node* parent)> change;
    bool entersAt30;  // whether a body standing at (30, 0) walks into it
  };
  std::vector<Case> cases = {
      {"moved onto the body",
       [](Node* a, Node*) {
         a->SetLocalPosition({30, 0, 0});
       },
       true},
      {"moved away from the body",
       [](Node* a, Node*) {
         a->SetLocalPosition({-30, 0, 0});
       },
       false},
      {"its parent moved onto the body",
       [](Node*, Node* p) {
         p->SetLocalPosition({30, 0, 0});
       },
       true},
      {"scaled out to reach the body",
       [](Node* a, Node*) {
         a->SetLocalScale({40, 1, 1});
       },
       true},
      {"its parent scaled out to reach the body",
       [](Node*, Node* p) {
         p->SetLocalScale({40, 1, 1});
       },
       true},
      {"turned to reach the body",
       [](Node* a, Node*) {
         a->GetComponent<BoxArea>()->SetSize({1, 70});
         a->SetLocalRotation(a->LocalRotation().WithZ(90));
       },
       true},
      {"re-parented under a node at the body",
       [](Node* a, Node*) {
         Node* there = Node::Create("there");
         there->SetLocalPosition({30, 0, 0});
         a->SetParent(there);
       },
       true},
      {"re-parented keeping its place", [](Node* a, Node*) { a->SetParent(nullptr, true); }, false},
      {"its shape changed to reach the body",
       [](Node* a, Node*) {
         a->GetComponent<BoxArea>()->SetSize({70, 2});
       },
       true},
      {"switched off and on again over two checks, then moved onto the body",
       [](Node* a, Node*) {
         a->GetComponent<BoxArea>()->SetEnabled(false);
         Physics2D::Step();
         a->GetComponent<BoxArea>()->SetEnabled(true);
         Physics2D::Step();
         a->SetLocalPosition({30, 0, 0});
       },
       true},
      {"switched off after moving onto the body",
       [](Node* a, Node*) {
         a->SetLocalPosition({30, 0, 0});
         a->GetComponent<BoxArea>()->SetEnabled(false);
       },
       false},
      {"destroyed after moving onto the body",
       [](Node* a, Node*) {
         a->SetLocalPosition({30, 0, 0});
         DestroyImmediate(a);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    heard.clear();
    Crowd(60);
    Node* parent = Node::Create("parent");
    Node* area = Box("Moving", {0, 0, 0});
    area->SetParent(parent);
    Body("body", {30, 0, 0});
    Steps(2);
    ASSERT_TRUE(heard.empty());
    c.change(area, parent);
    Steps(2);
    EXPECT_EQ(heard, c.entersAt30 ? Events{"body:Moving"} : Events{});
  }
}

// The first body's handler changes an area; the second body, in the same check, and the
// first one at the next check see the change.
TEST_F(TriggerGridTest, AnAreaChangedInsideAHandlerIsSeenByLaterBodiesOrTheNextCheck) {
  struct Case {
    const char* name;
    std::function<void(Node* far)> change;
    Events expected;
  };
  std::vector<Case> cases = {
      // A moved area keeps this check's place: the second body only meets it at the next check.
      {"moved onto both bodies",
       [](Node* far) {
         far->SetLocalPosition({0, 0, 0});
       },
       {"b1:Here", "b2:Here", "b1:Far", "b2:Far"}},
      {"its parent moved onto both bodies",
       [](Node* far) {
         far->Parent()->SetLocalPosition({-500, 0, 0});
       },
       {"b1:Here", "b2:Here", "b1:Far", "b2:Far"}},
      {"its parent scaled to cover both bodies",
       [](Node* far) {
         far->Parent()->SetLocalScale({0.0004f, 1, 1});
         far->GetComponent<BoxArea>()->SetSize({1000, 2});
       },
       {"b1:Here", "b2:Here", "b1:Far", "b2:Far"}},
      {"re-parented onto both bodies",
       [](Node* far) {
         Node* here = Node::Create("here");
         here->SetLocalPosition({-500, 0, 0});
         far->SetParent(here);
       },
       {"b1:Here", "b2:Here", "b1:Far", "b2:Far"}},
      {"the area both stand in switched off",
       [](Node*) {
         Node* here = World::Get().Roots()[60].get();
         here->GetComponent<BoxArea>()->SetEnabled(false);
       },
       {"b1:Here"}},
      {"the area both stand in switched off and on again",
       [](Node*) {
         Node* here = World::Get().Roots()[60].get();
         here->SetActive(false);
         here->SetActive(true);
       },
       {"b1:Here", "b2:Here"}},
      {"the area both stand in destroyed",
       [](Node*) { DestroyImmediate(World::Get().Roots()[60].get()); },
       {"b1:Here"}},
      // A check inside the handler keeps areas of its own; the later checks must not take the outer
      // check's list, which still names the destroyed area, nor the inner one's as if nothing followed.
      {"the area both stand in destroyed, then a check inside the handler, then one put in its place",
       [](Node*) {
         DestroyImmediate(World::Get().Roots()[60].get());
         Physics2D::Step();
         Box("New", {0, 0, 0});
       },
       {"b1:Here", "b1:New", "b2:New"}},
      {"moved onto both bodies after a check inside the handler",
       [](Node* far) {
         Physics2D::Step();
         far->SetLocalPosition({0, 0, 0});
       },
       {"b1:Here", "b2:Here", "b1:Far", "b2:Far"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    heard.clear();
    Crowd(60);
    Box("Here", {0, 0, 0});  // root 60
    Node* farParent = Node::Create("far parent");
    farParent->SetLocalPosition({0, 0, 0});
    Node* far = Box("Far", {500, 0, 0});
    far->SetParent(farParent);
    far->SetLocalPosition({500, 0, 0});
    Node* b1 = Body("b1", {0.1f, 0, 0});
    Body("b2", {0.2f, 0, 0});
    std::function<void(Node*)> change = c.change;
    b1->GetComponent<GridListener>()->action = [change, far] { change(far); };
    Steps(3);
    EXPECT_EQ(heard, c.expected);
  }
}

TEST_F(TriggerGridTest, BodiesOnTheEdgesOfTheAreasAndOfTheWholeCrowdAreInside) {
  Crowd(60);
  // The crowd spans x 99..164 and y -1..251: these bodies sit on its outermost edges.
  struct Spot {
    const char* name;
    Vec3 at;
    const char* area;
  };
  std::vector<Spot> spots = {
      {"left", {99, 0, 0}, "crowd0"},
      {"bottom", {100, -1, 0}, "crowd0"},
      {"right", {164, 0, 0}, "crowd9"},
      {"top", {163, 251, 0}, "crowd59"},
      {"corner", {164, 251, 0}, "crowd59"},
      {"inner edge", {101, 50, 0}, "crowd10"},
      {"inner corner", {106, 49, 0}, "crowd11"},
  };
  Events expected;
  for (const Spot& s : spots) {
    Body(s.name, s.at);
    expected.push_back(std::string(s.name) + ":" + s.area);
  }
  Body("just outside", {164.001f, 0, 0});
  Body("far away", {-1000, -1000, 0});
  Steps(2);
  EXPECT_EQ(heard, expected);
}

TEST_F(TriggerGridTest, ABodyInManyOverlappingAreasHearsThemInTheOrderTheyWereSwitchedOn) {
  // Areas of every size switched on in an order unrelated to where they are, all holding (5, 5).
  Crowd(40);
  Events expected;
  for (int i = 0; i < 12; ++i) {
    float size = 1.0f + static_cast<float>((i * 7) % 12) * 20;
    std::string tag = "over" + std::to_string(i);
    Box(tag, {5 + static_cast<float>((i * 5) % 3) * 0.1f, 5, 0}, {size, size});
    expected.push_back("body:" + tag);
  }
  // Switching one off and on again moves it to the end of the order.
  Node* again = World::Get().Roots()[42].get();
  again->SetActive(false);
  again->SetActive(true);
  expected.erase(expected.begin() + 2);
  expected.push_back("body:over2");
  Body("body", {5, 5, 0});
  Steps(2);
  EXPECT_EQ(heard, expected);
}

TEST_F(TriggerGridTest, AreasAndBodiesAtOddPlacesNeitherCrashNorHideTheRest) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  Crowd(30);
  Box("nan", {kNaN, 0, 0});
  Box("inf", {kInf, 0, 0});
  Box("huge", {0, 0, 0}, {3e38f, 3e38f});
  Box("flat", {0, 0, 0}, {0, 0});
  Body("nan body", {kNaN, kNaN, 0});
  Body("inf body", {kInf, 0, 0});
  Body("origin", {0, 0, 0});
  Body("crowd", {100, 0, 0});
  Steps(2);
  EXPECT_EQ(heard, (Events{"origin:huge", "origin:flat", "crowd:crowd0", "crowd:huge"}));
}

// Many areas of all kinds, nested, turned and scaled, and bodies walking among them: at every
// check each body is inside exactly the areas that hold its point, in the registry's order.
TEST_F(TriggerGridTest, TheAreasABodyIsInMatchTheAreasHoldingItsPoint) {
  std::mt19937 rng(12345);
  auto uni = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  std::vector<Node*> areas;
  for (int i = 0; i < 150; ++i) {
    Node* n = Node::Create("a" + std::to_string(i));
    n->tag = "a" + std::to_string(i);
    n->SetLocalPosition({uni(-50, 50), uni(-50, 50), 0});
    n->SetLocalRotation(n->LocalRotation().WithZ((i % 3 == 0) ? uni(0, 360) : 0));
    n->SetLocalScale({uni(0.5f, 3), uni(0.5f, 3), 1});
    if (i % 4 == 0)
      n->AddComponent<PolygonArea>()->SetPoints({{0, 0}, {uni(1, 8), 0}, {0, uni(1, 8)}});
    else
      n->AddComponent<BoxArea>()->SetSize({uni(0.5f, 10), uni(0.5f, 10)});
    if (i % 5 == 1 && !areas.empty()) n->SetParent(areas[static_cast<size_t>(i) / 2], false);
    areas.push_back(n);
  }
  // A third of the bodies walk inside a turned, scaled crowd.
  Node* crowd = Node::Create("crowd");
  crowd->SetLocalPosition({3, -2, 0});
  crowd->SetLocalRotation(crowd->LocalRotation().WithZ(30));
  crowd->SetLocalScale({1.5f, 0.75f, 1});
  std::vector<Node*> bodies;
  for (int i = 0; i < 40; ++i) {
    bodies.push_back(Body("b" + std::to_string(i), {uni(-60, 60), uni(-60, 60), 0}));
    if (i % 3 == 0) bodies.back()->SetParent(crowd);
  }
  for (int step = 0; step < 30; ++step) {
    for (Node* b : bodies) b->SetLocalPosition({uni(-60, 60), uni(-60, 60), 0});
    if (step % 5 == 4) areas[static_cast<size_t>(step)]->SetLocalPosition({uni(-50, 50), uni(-50, 50), 0});
    // Shapes change in place, their nodes standing still.
    if (step % 7 == 3) {
      Node* n = areas[static_cast<size_t>(step) * 4];
      if (auto* poly = n->GetComponent<PolygonArea>()) poly->SetPoints({{0, 0}, {uni(5, 20), 0}, {0, uni(5, 20)}});
    }
    if (step % 7 == 5)
      if (auto* box = areas[static_cast<size_t>(step) + 1]->GetComponent<BoxArea>())
        box->SetSize({uni(5, 30), uni(5, 30)});
    Steps(1);
    for (Node* b : bodies) {
      std::vector<TriggerArea*> holding;
      Physics2D::OverlapPoint(b->GetComponent<TriggerBody>()->WorldPoint(), holding);
      auto* body = b->GetComponent<TriggerBody>();
      ASSERT_EQ(body->AreasInside(), static_cast<int>(holding.size())) << b->name << " at step " << step;
      for (TriggerArea* a : holding) EXPECT_TRUE(body->IsInside(a)) << b->name << " in " << a->Tag();
    }
  }
}

// Bodies know areas by who they are, not where they lie in memory: an area put up where a
// destroyed one stood is a new area, and walking into it is an entry.
TEST_F(TriggerGridTest, ANewAreaWhereADestroyedOneStoodIsEnteredAfresh) {
  Node* old = Box("Old", {0, 0, 0});
  Body("body", {0.5f, 0, 0});
  Steps(1);
  ASSERT_EQ(heard, Events{"body:Old"});
  for (int i = 0; i < 20; ++i) {
    DestroyImmediate(old);
    old = Box(i % 2 ? "Old" : "New", {0, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(heard.size(), 21u);
  EXPECT_EQ(heard.back(), "body:Old");
  Steps(3);
  EXPECT_EQ(heard.size(), 21u) << "standing in it is no entry";
}

// A body that stands still is not tested again while no area changes, but once a handler has taken
// an area away, the bodies after it no longer count themselves inside it.
TEST_F(TriggerGridTest, ABodyStandingStillLeavesAnAreaAHandlerDestroyedInTheSameCheck) {
  Crowd(30);
  Node* kept = Box("Kept", {0, 0, 0});
  Node* gone = Box("Gone", {0, 10, 0});
  Box("Arrival", {0, 20, 0});
  Box("Later", {0, 30, 0});
  Node* walker = Body("walker", {0, 25, 0});
  Node* still = Body("still", {0, 10, 0});
  Node* late = Body("late", {0, 35, 0});
  Body("keeper", {0, 0, 0});
  Steps(3);
  EXPECT_EQ(heard, (Events{"still:Gone", "keeper:Kept"}));
  auto* stillBody = still->GetComponent<TriggerBody>();
  ASSERT_EQ(stillBody->AreasInside(), 1);
  int seen = -1;
  walker->GetComponent<GridListener>()->action = [gone] { DestroyImmediate(gone); };
  late->GetComponent<GridListener>()->action = [stillBody, &seen] { seen = stillBody->AreasInside(); };
  walker->SetLocalPosition({0, 20, 0});
  late->SetLocalPosition({0, 30, 0});
  heard.clear();
  Steps(1);
  EXPECT_EQ(heard, (Events{"walker:Arrival", "late:Later"}));
  EXPECT_EQ(seen, 0) << "the body still counted the destroyed area";
  EXPECT_TRUE(kept->GetComponent<BoxArea>()->IsActiveAndEnabled());
}

}  // namespace
}  // namespace engine
