// The relay from a body entering an area to a named action on another node: it runs the action on
// the components that know it, once per entry, and survives a target destroyed before or by the
// action, a relay destroyed by its own action, and a target that knows no such action.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/ActionTarget.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Node.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxArea.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/TriggerBody.h"
#include "platform/physics/TriggerRelay.h"

namespace engine {
namespace {

// Counts the action "Open" and runs an optional hook inside it.
class Doors : public Component, public IActionTarget {
 public:
  int opened = 0;
  int* openedOutside = nullptr;  // a count that outlives the doors (their node may be destroyed)
  std::function<void()> during;
  bool RunAction(const std::string& action) override {
    if (action != "Open") return false;
    ++opened;
    if (openedOutside) ++*openedOutside;
    if (auto d = std::move(during)) d();
    return true;
  }
};

class TriggerRelayTest : public ::testing::Test {
 public:
  void SetUp() override {
    World::Get().Reset();
    Node* doorNode = Node::Create("Doors");
    doors = doorNode->AddComponent<Doors>();
    area = Node::Create("Doorway");
    area->AddComponent<BoxArea>()->SetSize({2, 2});
    relay = area->AddComponent<TriggerRelay>();
    relay->target = doorNode->Self();
    relay->action = "Open";
    body = Node::Create("Walker");
    body->SetLocalPosition({9, 0, 0});
    body->AddComponent<TriggerBody>();
    Steps(2);
  }
  void TearDown() override { World::Get().Reset(); }

 protected:
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step(0.021f);
  }
  // Walks the body into the doorway and out again.
  void Pass() {
    body->SetLocalPosition({0, 0, 0});
    Steps(2);
    body->SetLocalPosition({9, 0, 0});
    Steps(2);
  }

 public:
  Doors* doors = nullptr;
  Node* area = nullptr;
  TriggerRelay* relay = nullptr;
  Node* body = nullptr;
};

TEST_F(TriggerRelayTest, EachEntryRunsTheActionOnce) {
  body->SetLocalPosition({0, 0, 0});
  Steps(5);
  EXPECT_EQ(doors->opened, 1) << "staying inside runs nothing more";
  body->SetLocalPosition({9, 0, 0});
  Steps(2);
  Pass();
  EXPECT_EQ(doors->opened, 2);
  EXPECT_EQ(relay->Relayed(), 2);
}

TEST_F(TriggerRelayTest, TargetsThatCannotTakeTheActionTakeNothing) {
  struct Case {
    const char* name;
    std::function<void(TriggerRelayTest&)> arrange;
    int errors;  // error lines expected from two passes
  };
  std::vector<Case> cases = {
      {"target destroyed", [](TriggerRelayTest& t) { DestroyImmediate(t.doors->GetNode()); }, 0},
      {"target switched off", [](TriggerRelayTest& t) { t.doors->GetNode()->SetActive(false); }, 0},
      {"component disabled", [](TriggerRelayTest& t) { t.doors->SetEnabled(false); }, 1},
      {"unknown action", [](TriggerRelayTest& t) { t.relay->action = "Fly"; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.arrange(*this);
    LogCapture log;
    Pass();
    Pass();
    EXPECT_EQ(relay->Relayed(), 0);
    EXPECT_EQ(log.Errors(), c.errors) << "an action nobody runs is logged once";
  }
}

TEST_F(TriggerRelayTest, TheActionMayDestroyTheTargetTheRelayOrTheBody) {
  struct Case {
    const char* name;
    std::function<void(TriggerRelayTest&)> during;
  };
  std::vector<Case> cases = {
      {"target", [](TriggerRelayTest& t) { DestroyImmediate(t.doors->GetNode()); }},
      {"relay's node", [](TriggerRelayTest& t) { DestroyImmediate(t.area); }},
      {"body", [](TriggerRelayTest& t) { DestroyImmediate(t.body); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    TriggerRelayTest* self = this;
    std::function<void(TriggerRelayTest&)> during = c.during;
    int opened = 0;
    doors->openedOutside = &opened;
    doors->during = [self, during] { during(*self); };
    body->SetLocalPosition({0, 0, 0});
    Steps(3);
    EXPECT_EQ(opened, 1);
  }
}

TEST_F(TriggerRelayTest, ARelayComesFromATemplate) {
  RegisterPhysicsComponents();
  ComponentRegistry::Register<Doors>("TestDoors");
  std::string error;
  auto t = Template::FromText(R"({"name": "Floor", "children": [
      {"name": "Doorway", "position": [20, 0], "components": [
        {"type": "BoxArea", "size": [2, 2]}, {"type": "TriggerRelay", "target": "Doors", "action": "Open"}]},
      {"name": "Doors", "components": [{"type": "TestDoors"}]}]})",
                              "Prefabs/Floor.json", &error);
  ASSERT_NE(t, nullptr) << error;
  Node* floor = t->Instantiate(nullptr, &error);
  ASSERT_NE(floor, nullptr) << error;
  body->SetLocalPosition({20, 0, 0});
  Steps(2);
  Doors* d = floor->Find("Doors")->GetComponent<Doors>();
  EXPECT_EQ(d->opened, 1);
}

}  // namespace
}  // namespace engine
