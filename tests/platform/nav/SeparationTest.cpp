// Standing people drawn apart: agents sent to one point stand there (their nodes and trigger bodies
// do), while their figures step aside into a row centred on the point; walking figures come back to
// their own spot, floors do not mix, and people coming and going mid-row leave no dangling entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/nav/NavFixture.h"
#include "platform/nav/PathAgent.h"
#include "platform/nav/Separation.h"

namespace engine {
namespace {


class SeparationTest : public navtest::NavTest {
 protected:
  // A person: an agent walking to `to`, with a figure child and a separation.
  static Node* Person(const std::string& name, Vec2 at, Vec2 to) {
    Node* n = Node::Create(name);
    n->SetLocalPosition({at.x, at.y, 0});
    auto* agent = n->AddComponent<PathAgent>();
    agent->maxSpeed = 4;
    agent->SetDestinationPoint(to);
    Node* fig = Node::Create("Girl");
    fig->SetParent(n);
    fig->SetLocalPosition({0, 0.3f, 0});
    n->AddComponent<Separation>()->figure = fig->Self();
    return n;
  }
  static float FigureX(Node* person) { return person->Find("Girl")->WorldPosition().x; }
  // A floor 20 cells long at y 0.5, and one at y 10.5.
  static void Floors() {
    navtest::Walkable({10, 0.5f}, {20, 1});
    navtest::Walkable({10, 10.5f}, {20, 1});
    navtest::Grid({10, 6}, {20, 12});
  }
};

TEST_F(SeparationTest, PeopleAtOneSpotStandInARowCentredOnIt) {
  struct Case {
    const char* name;
    std::vector<Vec2> starts;  // everyone walks to (10.5, 0.5)
  };
  std::vector<Case> cases = {
      {"two from either side", {{2.5f, 0.5f}, {18.5f, 0.5f}}},
      {"two from the same side", {{2.5f, 0.5f}, {4.5f, 0.5f}}},
      {"two starting on the very spot", {{10.5f, 0.5f}, {10.5f, 0.5f}}},
      {"three", {{2.5f, 0.5f}, {18.5f, 0.5f}, {6.5f, 0.5f}}},
  };
  const Vec2 spot{10.5f, 0.5f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    Floors();
    std::vector<Node*> people;
    for (size_t i = 0; i < c.starts.size(); ++i) people.push_back(Person("p" + std::to_string(i), c.starts[i], spot));
    Frames(400);
    std::vector<float> xs;
    for (Node* p : people) {
      // The person stands where the game sent it; only its figure is drawn aside.
      EXPECT_TRUE(p->GetComponent<PathAgent>()->ReachedDestination());
      EXPECT_NEAR(p->WorldPosition().x, spot.x, 1e-3);
      xs.push_back(FigureX(p));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 0.5f, 1e-3) << "room between " << i;
    float mean = 0;
    for (float x : xs) mean += x;
    EXPECT_NEAR(mean / static_cast<float>(xs.size()), spot.x, 1e-3) << "the row is centred on the spot";
  }
}

TEST_F(SeparationTest, AFigureComesBackWhenItsPersonWalksOnOrStandsAlone) {
  struct Case {
    const char* name;
    std::function<void(Node* a, Node* b)> then;
    bool aAtItsSpot;  // a's figure back on a's own spot
  };
  std::vector<Case> cases = {
      {"nothing changes", [](Node*, Node*) {}, false},
      {"a walks on",
       [](Node* a, Node*) {
         a->GetComponent<PathAgent>()->SetDestinationPoint({18.5f, 0.5f});
       },
       true},
      {"b is destroyed", [](Node*, Node* b) { DestroyImmediate(b); }, true},
      {"b's separation is switched off", [](Node*, Node* b) { b->GetComponent<Separation>()->SetEnabled(false); },
       true},
      {"b is switched off", [](Node*, Node* b) { b->SetActive(false); }, true},
      {"a's figure is destroyed", [](Node* a, Node*) { DestroyImmediate(a->Find("Girl")); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    Floors();
    Node* a = Person("a", {2.5f, 0.5f}, {10.5f, 0.5f});
    Node* b = Person("b", {18.5f, 0.5f}, {10.5f, 0.5f});
    Frames(400);
    ASSERT_NEAR(std::abs(FigureX(a) - FigureX(b)), 0.5f, 1e-3);
    c.then(a, b);
    Frames(400);
    if (!a->Find("Girl")) continue;  // nothing left to draw; the frames ran without it
    if (c.aAtItsSpot) {
      EXPECT_NEAR(FigureX(a), a->WorldPosition().x, 1e-4);
      EXPECT_NEAR(a->GetComponent<Separation>()->Offset(), 0, 1e-6);
    } else {
      EXPECT_NEAR(std::abs(FigureX(a) - FigureX(b)), 0.5f, 1e-3);
    }
  }
}

TEST_F(SeparationTest, PeopleOnDifferentFloorsOrFarApartStayOnTheirSpots) {
  Floors();
  Node* down = Person("down", {10.5f, 0.5f}, {10.5f, 0.5f});
  Node* up = Person("up", {10.5f, 10.5f}, {10.5f, 10.5f});
  Node* aside = Person("aside", {14.5f, 0.5f}, {14.5f, 0.5f});
  Frames(100);
  for (Node* p : {down, up, aside}) {
    SCOPED_TRACE(p->name);
    EXPECT_NEAR(FigureX(p), p->WorldPosition().x, 1e-5);
  }
}

TEST_F(SeparationTest, TheFigureStepsAsideAtItsSpeedAndKeepsItsOwnHeight) {
  Floors();
  Node* a = Person("a", {10.5f, 0.5f}, {10.5f, 0.5f});
  Node* b = Person("b", {10.5f, 0.5f}, {10.5f, 0.5f});
  Frames(1);
  auto* sa = a->GetComponent<Separation>();
  EXPECT_NEAR(std::abs(sa->Goal()), 0.25f, 1e-5);
  EXPECT_LE(std::abs(sa->Offset()), sa->speed / 60 + 1e-5) << "no jump to the goal";
  Frames(60);
  EXPECT_NEAR(std::abs(sa->Offset()), 0.25f, 1e-5);
  EXPECT_NEAR(a->Find("Girl")->LocalPosition().y, 0.3f, 1e-6);
  // The two on the very same spot part the same way every run: the first made goes left.
  EXPECT_LT(FigureX(a), FigureX(b));
}

}  // namespace
}  // namespace engine
