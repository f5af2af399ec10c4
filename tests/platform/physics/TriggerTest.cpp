// Trigger areas and bodies: one enter event per entry after each fixed step,
// shapes in the area node's local space, and handlers that destroy or switch
// off bodies and areas while the check is running.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/physics/BoxArea.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PolygonArea.h"
#include "platform/physics/TriggerBody.h"
#include "platform/physics/TriggerHandlers.h"

namespace engine {
namespace {

// Checks which enter events reach a body's listeners, and in what order, by collecting them as
// text in this one shared list. A test places areas and bodies, runs frames through Steps so that
// the trigger check follows each fixed step, then compares the whole list, so a missing, extra or
// misplaced event fails it. The list and the world outlive a single test, so both are cleared
// around each test and before each table row. Some listeners also carry an action that changes the
// scene while the check is still running.
std::vector<std::string> heard;

// Writes "<node name>:<area tag>" for every enter and runs an optional action.
class Listener : public Component, public ITriggerEnterHandler {
 public:
  std::function<void(TriggerArea&)> action;
  void OnTriggerEnter(TriggerArea& area) override {
    // The event is written before the action runs, because the action may destroy this node and
    // its name with it.
    heard.push_back(GetNode()->name + ":" + area.Tag());
    // Moving the action into a local makes it run for the first event only, and keeps the function
    // alive while it runs even if it destroys this listener.
    if (auto a = std::move(action)) a(area);
  }
};

// Moves its node to a point during the fixed step.
class Mover : public Component {
 public:
  Vec3 to;
  // Sets the same point at every fixed step, so the node gets there through the step itself and
  // not through a call from the test.
  void FixedUpdate() override { GetNode()->SetWorldPosition(to); }
};

class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    heard.clear();
  }
  void TearDown() override {
    World::Get().Reset();
    heard.clear();
  }
  // Events show the tag, not the node's name. The default size reaches 1 unit each way from the
  // centre, so a box at the origin covers -1 to 1 on both axes.
  static Node* Box(const char* tag, Vec3 at, Vec2 size = {2, 2}) {
    Node* n = Node::Create(std::string("area ") + tag);
    n->tag = tag;
    n->SetLocalPosition(at);
    n->AddComponent<BoxArea>()->SetSize(size);
    return n;
  }
  static Node* Body(const char* name, Vec3 at) {
    Node* n = Node::Create(name);
    n->SetLocalPosition(at);
    n->AddComponent<TriggerBody>();
    n->AddComponent<Listener>();
    return n;
  }
  // Frames long enough for at least one fixed step each.
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step(0.021f);
  }
  using Events = std::vector<std::string>;
};

TEST_F(TriggerTest, EntriesStaysAndExits) {
  struct Case {
    const char* name;
    std::function<void(Node* body, Node* area)> play;
    Events expected;
  };
  // Each row starts with the body at x -5, outside the 2 by 2 Shop area at the origin.
  std::vector<Case> cases = {
      {"walks in and stays",
       [](Node* b, Node*) {
         // Steps of 0.5 are exact in a float, so the walk ends at exactly 0. The body is inside
         // from the left edge at x -1 onwards, and the further checks there must add no event.
         for (float x = -5; x <= 0; x += 0.5f) {
           b->SetLocalPosition(b->LocalPosition().WithX(x));
           Steps(1);
         }
         Steps(10);
       },
       {"body:Shop"}},
      {"teleported in",
       [](Node* b, Node*) {
         b->SetWorldPosition({0.5f, 0.5f, 0});
         Steps(3);
       },
       {"body:Shop"}},
      {"leaves and comes back",
       [](Node* b, Node*) {
         b->SetLocalPosition({0, 0, 0});
         Steps(2);
         b->SetLocalPosition({9, 0, 0});
         Steps(2);
         b->SetLocalPosition({0, 0, 0});
         Steps(2);
       },
       {"body:Shop", "body:Shop"}},
      {"in and out between two checks",
       [](Node* b, Node*) {
         // Both moves happen before a check runs. Only the place at the time of the check counts,
         // not the path taken, so nothing is heard.
         b->SetLocalPosition({0, 0, 0});
         b->SetLocalPosition({9, 0, 0});
         Steps(2);
       },
       {}},
      {"area component disabled",
       [](Node* b, Node* a) {
         a->GetComponent<BoxArea>()->SetEnabled(false);
         b->SetLocalPosition({0, 0, 0});
         Steps(3);
       },
       {}},
      {"area node inactive",
       [](Node* b, Node* a) {
         a->SetActive(false);
         b->SetLocalPosition({0, 0, 0});
         Steps(3);
       },
       {}},
      {"area switched on while the body is inside",
       [](Node* b, Node* a) {
         // The body never moves here: an area that appears around it counts as an entry.
         a->SetActive(false);
         b->SetLocalPosition({0, 0, 0});
         Steps(2);
         a->SetActive(true);
         Steps(2);
       },
       {"body:Shop"}},
      {"area switched off and on again around the body",
       [](Node* b, Node* a) {
         b->SetLocalPosition({0, 0, 0});
         Steps(2);
         // The frames while the area is off let the body lose its place inside, so switching the
         // area on again is a second entry.
         a->SetActive(false);
         Steps(2);
         a->SetActive(true);
         Steps(2);
       },
       {"body:Shop", "body:Shop"}},
      {"body switched off and on inside",
       [](Node* b, Node*) {
         b->SetLocalPosition({0, 0, 0});
         Steps(2);
         // The same rule from the body's side: a body switched off forgets the areas it was in and
         // enters them afresh when it returns.
         b->GetComponent<TriggerBody>()->SetEnabled(false);
         Steps(2);
         b->GetComponent<TriggerBody>()->SetEnabled(true);
         Steps(2);
       },
       {"body:Shop", "body:Shop"}},
      {"the area moves onto the body",
       [](Node* b, Node* a) {
         b->SetLocalPosition({5, 0, 0});
         Steps(2);
         // The moved area covers y -0.5 to 1.5, so it holds the body at (5, 0) although the two
         // centres differ.
         a->SetLocalPosition({5, 0.5f, 0});
         Steps(2);
       },
       {"body:Shop"}},
      {"a handler on a disabled component hears nothing",
       [](Node* b, Node*) {
         // The body itself still enters the area; only the call to the disabled listener is left
         // out.
         b->GetComponent<Listener>()->SetEnabled(false);
         b->SetLocalPosition({0, 0, 0});
         Steps(2);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    heard.clear();
    Node* area = Box("Shop", {0, 0, 0});
    Node* body = Body("body", {-5, 0, 0});
    // One frame with the body outside comes first, so whatever is heard afterwards comes from the
    // row's own moves.
    Steps(1);
    c.play(body, area);
    EXPECT_EQ(heard, c.expected);
  }
}

// The frames add up to 0.023 s, enough for one fixed step of 0.02 s but not two. If the check ran
// before the mover in that single step, the list would still be empty at the end.
TEST_F(TriggerTest, TheCheckRunsAfterTheFixedStepsMovement) {
  Box("Shop", {0, 0, 0});
  Node* body = Body("body", {-5, 0, 0});
  World::Get().Step(0.001f);  // Start hooks; no fixed step yet
  body->AddComponent<Mover>()->to = {0, 0, 0};
  World::Get().Step(0.001f);  // the mover starts
  EXPECT_TRUE(heard.empty());
  World::Get().Step(0.021f);  // one fixed step: the mover moves, then the check sees it
  EXPECT_EQ(heard, (Events{"body:Shop"}));
}

// Left covers x -1 to 1 and Right 0 to 2, so x 0.5 lies in both, and they are heard in the order
// they were created. Jumping to x 20 adds only Far, since leaving an area sends no event.
TEST_F(TriggerTest, ABodyInTwoAreasHearsBothAndTeleportingBetweenAreasFiresTheNewOne) {
  Box("Left", {0, 0, 0});
  Box("Right", {1, 0, 0});
  Box("Far", {20, 0, 0});
  Node* body = Body("body", {0.5f, 0, 0});
  Steps(3);
  EXPECT_EQ(heard, (Events{"body:Left", "body:Right"}));
  body->SetWorldPosition({20, 0, 0});
  Steps(3);
  EXPECT_EQ(heard, (Events{"body:Left", "body:Right", "body:Far"}));
}

TEST_F(TriggerTest, ShapesLiveInTheAreaNodesLocalSpace) {
  struct Case {
    const char* name;
    // A function and not a ready node, because the world is reset before each row and the area
    // must be built after that.
    std::function<Node*()> make;
    Vec3 body;
    bool inside;
  };
  // Turned by 90 degrees, the box reaches 0.5 to each side and 2 up and down, so (0, 1.8) is
  // inside and (1.8, 0) is not.
  auto turnedBox = [] {
    Node* n = Box("T", {0, 0, 0}, {4, 1});  // 4 wide, 1 high, turned upright
    n->SetLocalRotation(n->LocalRotation().WithZ(90));
    return n;
  };
  // The parent's scale applies to both the offset and the size: the centre is at 10 + 1 * 3 = 13
  // and the box reaches 1.5 each way. Its right edge is therefore at x 14.5, between the two
  // bodies tried at 14.4 and 14.6.
  auto scaledChild = [] {
    Node* parent = Node::Create("zone");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale({3, 3, 1});
    Node* n = Box("T", {1, 0, 0}, {1, 1});  // under the parent: centred on x 13, 3 units wide
    n->SetParent(parent);
    n->SetLocalPosition({1, 0, 0});
    return n;
  };
  // The long edge is the line x + y = 4. The point (2, 2) lies on it and counts as inside; (3, 3)
  // is past it but still within the 4 by 4 bounds, so a test of the bounds alone would wrongly
  // accept it.
  auto triangle = [] {
    Node* n = Node::Create("tri");
    n->tag = "T";
    n->AddComponent<PolygonArea>()->SetPoints({{0, 0}, {4, 0}, {0, 4}});
    return n;
  };
  // A scale of 0 on x cannot be undone to bring a point into local space, so the area holds
  // nothing, not even a body at its centre.
  auto flat = [] {
    Node* n = Box("T", {0, 0, 0});
    n->SetLocalScale({0, 1, 1});
    return n;
  };
  std::vector<Case> cases = {
      {"turned box: along its long side, now upright", turnedBox, {0, 1.8f, 0}, true},
      {"turned box: where it lay before turning", turnedBox, {1.8f, 0, 0}, false},
      {"scaled parent: near the far edge", scaledChild, {14.4f, 1.4f, 0}, true},
      {"scaled parent: past it", scaledChild, {14.6f, 0, 0}, false},
      {"triangle: inside", triangle, {1, 1, 0}, true},
      {"triangle: on the long edge", triangle, {2, 2, 0}, true},
      {"triangle: inside its bounds but outside it", triangle, {3, 3, 0}, false},
      {"flattened to nothing", flat, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    heard.clear();
    c.make();
    Body("body", c.body);
    Steps(2);
    EXPECT_EQ(heard, c.inside ? Events{"body:T"} : Events{});
  }
}

// Two bodies on one spot inside two areas; the first event runs an action.
TEST_F(TriggerTest, HandlersMayDestroyOrSwitchOffBodiesAndAreas) {
  struct Scene {
    Node* a1;
    Node* a2;
    Node* b1;
    Node* b2;
  };
  struct Case {
    const char* name;
    std::function<void(Scene&)> action;
    Events expected;
  };
  // With no interference the check goes body by body, and through the areas in order for each. The
  // action runs inside b1:A, so each row shows what becomes of the three events still to come:
  // those of a destroyed or switched-off body or area are dropped, and the others must still
  // arrive.
  std::vector<Case> cases = {
      {"nothing", [](Scene&) {}, {"b1:A", "b1:B", "b2:A", "b2:B"}},
      {"destroy its own body", [](Scene& s) { DestroyImmediate(s.b1); }, {"b1:A", "b2:A", "b2:B"}},
      {"destroy the area it entered", [](Scene& s) { DestroyImmediate(s.a1); }, {"b1:A", "b1:B", "b2:B"}},
      {"destroy the other area", [](Scene& s) { DestroyImmediate(s.a2); }, {"b1:A", "b2:A"}},
      {"destroy the other body", [](Scene& s) { DestroyImmediate(s.b2); }, {"b1:A", "b1:B"}},
      {"destroy everything",
       [](Scene& s) {
         // This includes the body whose handler is running, so the check must go on without
         // touching that body or any of the areas.
         for (Node* n : {s.a1, s.a2, s.b1, s.b2}) DestroyImmediate(n);
       },
       {"b1:A"}},
      {"switch the other area's component off",
       [](Scene& s) { s.a2->GetComponent<BoxArea>()->SetEnabled(false); },
       {"b1:A", "b2:A"}},
      {"switch the entered area's node off", [](Scene& s) { s.a1->SetActive(false); }, {"b1:A", "b1:B", "b2:B"}},
      {"switch its own body off",
       [](Scene& s) { s.b1->GetComponent<TriggerBody>()->SetEnabled(false); },
       {"b1:A", "b2:A", "b2:B"}},
      {"add an area under the body",
       [](Scene& s) {
         // An area added during a check is first seen by the next one, so both C events come after
         // all the others. Placed on b1 at x 0.2, it also holds b2 at 0.3.
         Node* n = Box("C", {0, 0, 0});
         n->SetParent(s.b1);
       },
       {"b1:A", "b1:B", "b2:A", "b2:B", "b1:C", "b2:C"}},
      {"clear the scene (a scene load)", [](Scene&) { World::Get().ClearScene(); }, {"b1:A"}},
      {"queue its own body's destruction", [](Scene& s) { Destroy(s.b1); }, {"b1:A", "b1:B", "b2:A", "b2:B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    heard.clear();
    // Braced values are built from left to right, which fixes the order A, B, b1, b2 that the
    // expected lists rely on. A covers x -1 to 1 and B -0.5 to 1.5, so both bodies are inside both
    // areas.
    Scene s{Box("A", {0, 0, 0}), Box("B", {0.5f, 0, 0}), Body("b1", {0.2f, 0, 0}), Body("b2", {0.3f, 0, 0})};
    std::function<void(Scene&)> action = c.action;
    // The scene is captured by reference and stays alive until the steps are done. The listener
    // runs the action once, so pointers to nodes it destroyed are not used again by later events.
    s.b1->GetComponent<Listener>()->action = [&s, action](TriggerArea&) { action(s); };
    Steps(4);  // the first check fires, later ones see everyone staying
    EXPECT_EQ(heard, c.expected);
  }
}

TEST_F(TriggerTest, ASecondListenerOnADestroyedBodyHearsNothing) {
  Box("A", {0, 0, 0});
  Node* body = Body("body", {0, 0, 0});
  // Set before the second listener is added, so the action belongs to the first. Without the
  // destruction, body:A would be heard twice.
  body->GetComponent<Listener>()->action = [body](TriggerArea&) { DestroyImmediate(body); };
  body->AddComponent<Listener>();
  Steps(2);
  EXPECT_EQ(heard, (Events{"body:A"}));
}

TEST_F(TriggerTest, RegistryCountsOnlyEnabledAreasAndBodies) {
  Node* a = Box("A", {0, 0, 0});
  Box("B", {5, 0, 0});
  Node* b = Body("body", {0, 0, 0});
  // No frame has run yet: areas and bodies are counted as soon as they are added, and below they
  // drop out at once when switched off or destroyed.
  EXPECT_EQ(Physics2D::AreaCount(), 2);
  EXPECT_EQ(Physics2D::BodyCount(), 1);
  a->SetActive(false);
  DestroyImmediate(b);
  EXPECT_EQ(Physics2D::AreaCount(), 1);
  EXPECT_EQ(Physics2D::BodyCount(), 0);
  std::vector<TriggerArea*> hits;
  // B covers x 4 to 6 and y -1 to 1, so it holds this point; the query needs no body there and no
  // step before it.
  Physics2D::OverlapPoint({5.5f, 0.5f}, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]->Tag(), "B");
}

TEST_F(TriggerTest, AreasAndBodiesComeFromTemplates) {
  // Has to come before the template is used, so that the component type names in its text are
  // known.
  RegisterPhysicsComponents();
  std::string error;
  auto t = Template::FromText(R"({"name": "Street", "children": [
      {"name": "Stop", "tag": "StopPos", "position": [4, 0], "components": [
        {"type": "PolygonArea", "points": [[-1, -1], [1, -1], [0, 1]]}]},
      {"name": "Gate", "tag": "EndPos", "position": [8, 0], "components": [
        {"type": "BoxArea", "size": [1, 4], "offset": [0.5, 0]}]}]})",
                              "Prefabs/Street.json", &error);
  ASSERT_NE(t, nullptr) << error;
  ASSERT_NE(t->Instantiate(nullptr, &error), nullptr) << error;
  Node* bus = Body("bus", {4, 0, 0});
  Steps(2);
  // The offset puts the gate's centre at x 8.5, so it covers x 8 to 9 and y -2 to 2. Without the
  // offset it would end at 8.5 and miss this point.
  bus->SetLocalPosition({8.8f, 1.9f, 0});
  Steps(2);
  EXPECT_EQ(heard, (Events{"bus:StopPos", "bus:EndPos"}));

  auto bad = Template::FromText(R"({"name": "Bad", "components": [{"type": "PolygonArea", "points": [[0, 0], [1]]}]})",
                                "Prefabs/Bad.json", &error);
  // The point with a single coordinate may be refused on reading or on instantiating; either will
  // do, as long as the error names the field.
  EXPECT_TRUE(bad == nullptr || bad->Instantiate(nullptr, &error) == nullptr);
  EXPECT_NE(error.find("points"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
