// Exits, the stay query and layers: every enter is followed by exactly one exit, whatever ends
// it (the body walks out, either side is switched off or destroyed, a layer change parts them),
// handlers may change the scene during an exit, and a check run from a handler sends no event twice.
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
#include "platform/physics/TriggerBody.h"
#include "platform/physics/TriggerHandlers.h"

namespace engine {
namespace {

std::vector<std::string> heard;

// On a body: "b1+A" for an enter of area A, "b1-A" for an exit. On an area: "A+b1", "A-b1" (a body
// without a node, destroyed, is "?"). Each kind can run an action once.
class Recorder : public Component,
                 public ITriggerEnterHandler,
                 public ITriggerExitHandler,
                 public IAreaEnterHandler,
                 public IAreaExitHandler {
 public:
  std::function<void()> onEnter, onExit;
  void OnTriggerEnter(TriggerArea& area) override {
    heard.push_back(GetNode()->name + "+" + area.Tag());
    if (auto a = std::move(onEnter)) a();
  }
  void OnTriggerExit(TriggerArea& area) override {
    heard.push_back(GetNode()->name + "-" + area.Tag());
    if (auto a = std::move(onExit)) a();
  }
  void OnBodyEnter(TriggerArea& area, TriggerBody& body) override { heard.push_back(area.Tag() + "+" + Name(body)); }
  void OnBodyExit(TriggerArea& area, TriggerBody& body) override { heard.push_back(area.Tag() + "-" + Name(body)); }

 private:
  static std::string Name(const TriggerBody& b) { return b.GetNode() ? b.GetNode()->name : "?"; }
};

using Events = std::vector<std::string>;

class TriggerExitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    heard.clear();
  }
  void TearDown() override {
    World::Get().Reset();
    heard.clear();
  }
  static Node* Area(const char* tag, Vec3 at) {
    Node* n = Node::Create(std::string("area ") + tag);
    n->tag = tag;
    n->SetLocalPosition(at);
    n->AddComponent<BoxArea>()->SetSize({2, 2});
    n->AddComponent<Recorder>();
    return n;
  }
  static Node* Body(const char* name, Vec3 at) {
    Node* n = Node::Create(name);
    n->SetLocalPosition(at);
    n->AddComponent<TriggerBody>();
    n->AddComponent<Recorder>();
    return n;
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step(0.021f);
  }
};

// One body, one area at the origin; the body starts inside, then something ends (or keeps) the stay.
TEST_F(TriggerExitTest, EveryEnterIsFollowedByOneExit) {
  struct Case {
    const char* name;
    std::function<void(Node* body, Node* area)> play;
    Events expected;  // after the enter
  };
  std::vector<Case> cases = {
      {"stays", [](Node*, Node*) { Steps(5); }, {}},
      {"walks out",
       [](Node* b, Node*) {
         for (float x = 0; x <= 4; x += 0.5f) {
           b->SetLocalPosition({x, 0, 0});
           Steps(1);
         }
       },
       {"body-A", "A-body"}},
      {"walks out and back",
       [](Node* b, Node*) {
         b->SetLocalPosition({9, 0, 0});
         Steps(2);
         b->SetLocalPosition({0, 0, 0});
         Steps(2);
       },
       {"body-A", "A-body", "body+A", "A+body"}},
      {"teleported into another area",
       [](Node* b, Node*) {
         Area("B", {20, 0, 0});
         b->SetWorldPosition({20, 0, 0});
         Steps(2);
       },
       {"body-A", "A-body", "body+B", "B+body"}},
      {"out and in again between two checks",
       [](Node* b, Node*) {
         b->SetLocalPosition({9, 0, 0});
         b->SetLocalPosition({0, 0, 0});
         Steps(2);
       },
       {}},
      {"the area's component switched off",
       [](Node*, Node* a) {
         a->GetComponent<BoxArea>()->SetEnabled(false);
         Steps(2);
       },
       {"body-A", "A-body"}},
      // The area's node is off, so its own handlers are too.
      {"the area's node switched off",
       [](Node*, Node* a) {
         a->SetActive(false);
         Steps(2);
       },
       {"body-A"}},
      {"the area destroyed (its tag still told)",
       [](Node*, Node* a) {
         DestroyImmediate(a);
         Steps(2);
       },
       {"body-A"}},
      {"the area queued for destruction",
       [](Node*, Node* a) {
         Destroy(a);
         Steps(2);
       },
       {"body-A"}},
      {"the area switched off and on again between two checks",
       [](Node*, Node* a) {
         a->SetActive(false);
         a->SetActive(true);
         Steps(2);
       },
       {}},
      {"the area switched off for a check, then on",
       [](Node*, Node* a) {
         a->SetActive(false);
         Steps(1);
         a->SetActive(true);
         Steps(1);
       },
       {"body-A", "body+A", "A+body"}},
      {"the area moved off the body",
       [](Node*, Node* a) {
         a->SetLocalPosition({9, 0, 0});
         Steps(2);
       },
       {"body-A", "A-body"}},
      {"the body's component switched off",
       [](Node* b, Node*) {
         b->GetComponent<TriggerBody>()->SetEnabled(false);
         Steps(2);
       },
       {"body-A", "A-body"}},
      {"the body's node switched off",
       [](Node* b, Node*) {
         b->SetActive(false);
         Steps(2);
       },
       {"A-body"}},
      {"the body destroyed",
       [](Node* b, Node*) {
         DestroyImmediate(b);
         Steps(2);
       },
       {"A-?"}},
      {"the body switched off and on again between two checks",
       [](Node* b, Node*) {
         b->GetComponent<TriggerBody>()->SetEnabled(false);
         b->GetComponent<TriggerBody>()->SetEnabled(true);
         Steps(2);
       },
       {"body-A", "A-body", "body+A", "A+body"}},
      {"the area's mask no longer holds the body's layer",
       [](Node*, Node* a) {
         a->GetComponent<BoxArea>()->SetLayers({TriggerLayers::kDefaultLayers, 0b10});
         Steps(2);
       },
       {"body-A", "A-body"}},
      {"the body moved to a layer the area does not see",
       [](Node* b, Node* a) {
         a->GetComponent<BoxArea>()->SetLayers({TriggerLayers::kDefaultLayers, 0b01});
         Steps(1);
         b->GetComponent<TriggerBody>()->SetLayers({0b10, TriggerLayers::kEveryLayer});
         Steps(2);
       },
       {"body-A", "A-body"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    heard.clear();
    Node* area = Area("A", {0, 0, 0});
    Node* body = Body("body", {0, 0, 0});
    Steps(1);
    ASSERT_EQ(heard, (Events{"body+A", "A+body"}));
    heard.clear();
    c.play(body, area);
    EXPECT_EQ(heard, c.expected);
  }
}

// Bodies b1 and b2 stand in areas A and B; both are taken out at once, and b1's first exit (of A) runs
// an action. Every pair still ends exactly once: in this check or, for a body switched off before its
// turn, at the next one.
TEST_F(TriggerExitTest, HandlersMayChangeTheSceneDuringAnExit) {
  struct Scene {
    Node* a;
    Node* b;
    Node* b1;
    Node* b2;
  };
  struct Case {
    const char* name;
    std::function<void(Scene&)> action;
    Events expected;
  };
  std::vector<Case> cases = {
      {"nothing", [](Scene&) {}, {"b1-A", "A-b1", "b1-B", "B-b1", "b2-A", "A-b2", "b2-B", "B-b2"}},
      {"destroy its own body",
       [](Scene& s) { DestroyImmediate(s.b1); },
       {"b1-A", "A-?", "b2-A", "A-b2", "b2-B", "B-b2", "B-?"}},
      {"switch its own body off",
       [](Scene& s) { s.b1->GetComponent<TriggerBody>()->SetEnabled(false); },
       {"b1-A", "A-b1", "b2-A", "A-b2", "b2-B", "B-b2", "b1-B", "B-b1"}},
      {"destroy the area it left",
       [](Scene& s) { DestroyImmediate(s.a); },
       {"b1-A", "b1-B", "B-b1", "b2-A", "b2-B", "B-b2"}},
      {"destroy the other area",
       [](Scene& s) { DestroyImmediate(s.b); },
       {"b1-A", "A-b1", "b1-B", "b2-A", "A-b2", "b2-B"}},
      {"switch the other area's node off",
       [](Scene& s) { s.b->SetActive(false); },
       {"b1-A", "A-b1", "b1-B", "b2-A", "A-b2", "b2-B"}},
      {"destroy the other body",
       [](Scene& s) { DestroyImmediate(s.b2); },
       {"b1-A", "A-b1", "b1-B", "B-b1", "A-?", "B-?"}},
      {"queue the other body's destruction",
       [](Scene& s) { Destroy(s.b2); },
       {"b1-A", "A-b1", "b1-B", "B-b1", "b2-A", "A-b2", "b2-B", "B-b2"}},
      {"move its own body back in (it enters again at the next check)",
       [](Scene& s) {
         s.b1->SetLocalPosition({0.2f, 0, 0});
       },
       {"b1-A", "A-b1", "b1-B", "B-b1", "b2-A", "A-b2", "b2-B", "B-b2", "b1+A", "A+b1", "b1+B", "B+b1"}},
      {"run a check",
       [](Scene&) { Physics2D::Step(); },
       {"b1-A", "A-b1", "b1-B", "B-b1", "b2-A", "A-b2", "b2-B", "B-b2"}},
      {"clear the scene (a scene load)", [](Scene&) { World::Get().ClearScene(); }, {"b1-A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    heard.clear();
    Scene s{Area("A", {0, 0, 0}), Area("B", {0.5f, 0, 0}), Body("b1", {0.2f, 0, 0}), Body("b2", {0.3f, 0, 0})};
    Steps(1);
    ASSERT_EQ(heard.size(), 8u);
    heard.clear();
    std::function<void(Scene&)> action = c.action;
    s.b1->GetComponent<Recorder>()->onExit = [&s, action] { action(s); };
    s.b1->SetLocalPosition({30, 0, 0});
    s.b2->SetLocalPosition({30, 0, 0});
    Steps(4);
    EXPECT_EQ(heard, c.expected);
  }
}

// A check run from inside a handler used to walk the bodies the outer one had not reached yet, which
// then heard their enters from both.
TEST_F(TriggerExitTest, ACheckRunFromAHandlerSendsEachEventOnce) {
  struct Case {
    const char* name;
    std::function<void(Node* b2, Node* area)> action;
    Events expected;
  };
  std::vector<Case> cases = {
      {"just a check", [](Node*, Node*) { Physics2D::Step(); }, {"b1+A", "A+b1", "b2+A", "A+b2"}},
      {"a check, then the other body moved out",
       [](Node* b2, Node*) {
         Physics2D::Step();
         b2->SetLocalPosition({30, 0, 0});
       },
       {"b1+A", "A+b1"}},
      {"the other body moved out, then a check",
       [](Node* b2, Node*) {
         b2->SetLocalPosition({30, 0, 0});
         Physics2D::Step();
       },
       {"b1+A", "A+b1"}},
      {"the area switched off, then a check",
       [](Node*, Node* a) {
         a->GetComponent<BoxArea>()->SetEnabled(false);
         Physics2D::Step();
       },
       // The area went before its own handlers heard the enter; both sides hear the exit.
       {"b1+A", "b1-A", "A-b1"}},
      {"ten checks",
       [](Node*, Node*) {
         for (int i = 0; i < 10; ++i) Physics2D::Step();
       },
       {"b1+A", "A+b1", "b2+A", "A+b2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    heard.clear();
    Node* area = Area("A", {0, 0, 0});
    Node* b1 = Body("b1", {0.2f, 0, 0});
    Node* b2 = Body("b2", {0.3f, 0, 0});
    auto action = c.action;
    b1->GetComponent<Recorder>()->onEnter = [b2, area, action] { action(b2, area); };
    Steps(3);
    EXPECT_EQ(heard, c.expected);
  }
}

// A check asked for from an OnDisable or OnDestroy hook while a subtree goes: areas further on in
// that walk are already off but not yet unlisted, so the check waits for the next fixed step, and
// the body then hears each exit once.
TEST_F(TriggerExitTest, ACheckFromASwitchOffWaitsAndEachExitComesOnce) {
  struct Checker : Component {
    bool onDestroy = false;
    void OnDisable() override {
      if (!onDestroy) Physics2D::Step();
    }
    void OnDestroy() override {
      if (onDestroy) Physics2D::Step();
    }
  };
  struct Case {
    const char* name;
    bool onDestroy;
    bool destroy;
  };
  const Case cases[] = {{"from OnDisable, switched off", false, false},
                        {"from OnDisable, destroyed", false, true},
                        {"from OnDestroy, destroyed", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    heard.clear();
    Node* group = Node::Create("group");
    // The checker comes first, so its hook runs before the areas hear theirs.
    group->AddComponent<Checker>()->onDestroy = c.onDestroy;
    Node* a = Area("A", {0, 0, 0});
    Node* b = Area("B", {0, 0, 0});
    a->SetParent(group);
    b->SetParent(group);
    Body("body", {0.2f, 0, 0});
    Steps(2);
    heard.clear();
    if (c.destroy)
      DestroyImmediate(group);
    else
      group->SetActive(false);
    EXPECT_TRUE(heard.empty());
    Steps(2);
    std::vector<std::string> exits;
    for (const std::string& e : heard)
      if (e.rfind("body", 0) == 0) exits.push_back(e);
    EXPECT_EQ(exits, (Events{"body-A", "body-B"}));
  }
}

// A handler that keeps moving its body in and out of the area, checking each time, ends the check.
TEST_F(TriggerExitTest, AHandlerThatKeepsAskingForChecksDoesNotHangTheStep) {
  Area("A", {0, 0, 0});
  Node* b = Body("b", {0, 0, 0});
  struct Flipper : Component, ITriggerEnterHandler, ITriggerExitHandler {
    int calls = 0;
    void OnTriggerEnter(TriggerArea&) override { Flip({30, 0, 0}); }
    void OnTriggerExit(TriggerArea&) override { Flip({0, 0, 0}); }
    void Flip(Vec3 to) {
      ++calls;
      GetNode()->SetLocalPosition(to);
      Physics2D::Step();
    }
  };
  auto* f = b->AddComponent<Flipper>();
  World::Get().Step(0.021f);
  EXPECT_GE(f->calls, 1);
  EXPECT_LE(f->calls, 8);
}

TEST_F(TriggerExitTest, TheStayQueryAnswersWhileTheBodyIsInside) {
  Node* a = Area("A", {0, 0, 0});
  Node* far = Area("Far", {20, 0, 0});
  Node* b = Body("b", {0, 0, 0});
  Node* other = Body("other", {20, 0, 0});
  auto* area = a->GetComponent<BoxArea>();
  auto* body = b->GetComponent<TriggerBody>();
  EXPECT_FALSE(body->IsInside(area));  // no check yet
  Steps(1);
  EXPECT_TRUE(body->IsInside(area));
  EXPECT_FALSE(body->IsInside(far->GetComponent<BoxArea>()));
  std::vector<TriggerBody*> in;
  Physics2D::BodiesInside(area, in);
  EXPECT_EQ(in, (std::vector<TriggerBody*>{body}));
  in.clear();
  Physics2D::BodiesInside(far->GetComponent<BoxArea>(), in);
  EXPECT_EQ(in, (std::vector<TriggerBody*>{other->GetComponent<TriggerBody>()}));
  Steps(3);
  EXPECT_TRUE(body->IsInside(area));  // staying
  // Switched off, the pair is over at once, though the exit is told at the next check.
  area->SetEnabled(false);
  EXPECT_FALSE(body->IsInside(area));
  in.clear();
  Physics2D::BodiesInside(area, in);
  EXPECT_TRUE(in.empty());
  area->SetEnabled(true);
  b->SetLocalPosition({9, 0, 0});
  Steps(1);
  EXPECT_FALSE(body->IsInside(area));
}

TEST_F(TriggerExitTest, AnAreaSeesOnlyBodiesOnTheLayersOfItsMask) {
  struct Case {
    const char* name;
    TriggerLayers area, body;
    bool meet;
  };
  const uint32_t all = TriggerLayers::kEveryLayer;
  std::vector<Case> cases = {
      {"both by default", {}, {}, true},
      {"the area sees only layer 1; the body is on layer 0", {1, 0b10}, {}, false},
      {"the area sees layer 1; the body is on layers 0 and 1", {1, 0b10}, {0b11, all}, true},
      {"the body sees only layer 2; the area is on layer 0", {}, {1, 0b100}, false},
      {"each on layer 31, seeing only it", {1u << 31, 1u << 31}, {1u << 31, 1u << 31}, true},
      {"the area sees nothing", {1, 0}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    heard.clear();
    Area("A", {0, 0, 0})->GetComponent<BoxArea>()->SetLayers(c.area);
    Body("b", {0, 0, 0})->GetComponent<TriggerBody>()->SetLayers(c.body);
    Steps(2);
    EXPECT_EQ(heard, c.meet ? (Events{"b+A", "A+b"}) : Events{});
  }
}

TEST_F(TriggerExitTest, LayersComeFromTemplates) {
  RegisterPhysicsComponents();
  std::string error;
  auto t = Template::FromText(R"({"name": "Lift", "children": [
      {"name": "Door", "tag": "Door", "components": [{"type": "BoxArea", "mask": [2]}]},
      {"name": "Rider", "components": [{"type": "TriggerBody", "layers": [2]}]},
      {"name": "Walker", "components": [{"type": "TriggerBody"}]}]})",
                              "Prefabs/Lift.json", &error);
  ASSERT_NE(t, nullptr) << error;
  Node* lift = t->Instantiate(nullptr, &error);
  ASSERT_NE(lift, nullptr) << error;
  Steps(2);
  auto* door = lift->Find("Door")->GetComponent<BoxArea>();
  EXPECT_EQ(door->Layers().mask, 0b100u);
  EXPECT_TRUE(lift->Find("Rider")->GetComponent<TriggerBody>()->IsInside(door));
  EXPECT_FALSE(lift->Find("Walker")->GetComponent<TriggerBody>()->IsInside(door));

  for (const char* bad : {R"("mask": [32])", R"("mask": 4)", R"("layers": [-1])", R"("layers": ["a"])"}) {
    SCOPED_TRACE(bad);
    error.clear();
    auto b = Template::FromText(std::string(R"({"name": "Bad", "components": [{"type": "BoxArea", )") + bad + "}]}",
                                "Prefabs/Bad.json", &error);
    EXPECT_TRUE(b == nullptr || b->Instantiate(nullptr, &error) == nullptr);
    EXPECT_NE(error.find("layer numbers"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
