/*
 * Tests the hub that passes game messages between parts of the game. Listeners attach to the hub's
 * Event members, and methods such as AddGolds or NpcSpeed raise the matching event with their
 * arguments. Nothing is stored between messages, so a listener hears only what is raised after it
 * was attached. The hub is a component that becomes the shared instance when it is added to a
 * node.
 */
#include "game/MesCallBack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {

class MesCallBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::World::Get().Reset();
    // Made after the reset, so this hub is the one registered when a test starts.
    hub = engine::Node::Create("MesCallBack")->AddComponent<MesCallBack>();
  }
  void TearDown() override { engine::World::Get().Reset(); }
  MesCallBack* hub = nullptr;
};

TEST_F(MesCallBackTest, CreationRegistersTheLastHubAsTheInstance) {
  EXPECT_EQ(MesCallBack::Instance(), hub);
  // The newer hub takes over although the first still exists.
  auto* second = engine::Node::Create("MesCallBack2")->AddComponent<MesCallBack>();
  EXPECT_EQ(MesCallBack::Instance(), second);
  engine::World::Get().Reset();
  EXPECT_EQ(MesCallBack::Instance(), nullptr);
}

TEST_F(MesCallBackTest, AListenerAttachedTwiceToDoActionTimeRunsTwicePerHour) {
  std::vector<int> hours;
  auto fn = [&](int h) { hours.push_back(h); };
  hub->doActionTime.Add(fn);
  hub->doActionTime.Add(fn);
  hub->DoActionTime(9);
  hub->DoActionTime(24);
  EXPECT_EQ(hours, (std::vector<int>{9, 9, 24, 24}));
}

TEST_F(MesCallBackTest, AddGoldsBeforeAnyHudListenerChangesNothingAndLogsNoError) {
  // Must exist before the call, since it counts the errors logged from then on.
  engine::LogCapture log;
  hub->AddGolds(5000);
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_EQ(hub->addGolds.Count(), 0);
  // A value that no call in this test sends, so it still reads -1 if the listener has not run.
  int seen = -1;
  hub->addGolds.Add([&](int g) { seen = g; });
  EXPECT_EQ(seen, -1);  // nothing was queued for a later listener
  hub->AddGolds(42);
  EXPECT_EQ(seen, 42);
}

TEST_F(MesCallBackTest, EveryRaiseOperationReachesItsOwnEventWithItsArguments) {
  // One line per message, in the order of the calls further down. A method wired to the wrong
  // event, or passing its arguments in the wrong order, would change the list.
  std::vector<std::string> got;
  hub->doActionTime.Add([&](int h) { got.push_back("hour " + std::to_string(h)); });
  hub->dayNight.Add([&](int h) { got.push_back("dayNight " + std::to_string(h)); });
  hub->selectShops.Add([&](FloorInfoType f, FloorPosType p, ShopsTypeEnum s) {
    got.push_back("select " + ToString(f) + "_" + ToString(p) + " " + ToString(s));
  });
  hub->furnUpChange.Add([&](FloorInfoType f, FloorPosType p, std::string id, int level, int count) {
    got.push_back("furn " + ToString(f) + "_" + ToString(p) + " " + id + " " + std::to_string(level) + " " +
                  std::to_string(count));
  });
  hub->closeStore.Add([&] { got.push_back("close"); });
  hub->addGolds.Add([&](int g) { got.push_back("golds " + std::to_string(g)); });
  engine::Node* target = engine::Node::Create("ClerkPoint");
  // The nodes arrive as handles; the listener resolves the single one and compares it with target
  // to show that it is the same node.
  hub->addClerkNpc.Add([&](std::vector<engine::Handle<engine::Node>> pos, int n) {
    got.push_back("clerk " + std::string(pos.size() == 1 && pos[0].Get() == target ? "ClerkPoint" : "?") + " " +
                  std::to_string(n));
  });
  hub->npcSpeed.Add([&](bool up) { got.push_back(std::string("speed ") + (up ? "up" : "normal")); });
  hub->npcPanelMove.Add([&](NPCType t, bool on) { got.push_back("panel " + ToString(t) + (on ? " in" : " out")); });
  int completions = 0;
  hub->sliderInfo.Add([&](int left, int all, bool build, std::function<void()> done) {
    got.push_back("slider " + std::to_string(left) + "/" + std::to_string(all) + (build ? " build" : ""));
    // The completion function travels as an ordinary argument and it is the listener that runs it.
    // Calling an empty std::function would throw, hence the test first.
    if (done) done();
  });

  hub->DoActionTime(10);
  hub->DayNight(20);
  hub->SelectShops(FloorInfoType::Floor2, FloorPosType::Right, ShopsTypeEnum::MilkTeaShop);
  hub->FurnUpChange(FloorInfoType::Floor1, FloorPosType::Left, "chair", 3, 4);
  hub->CloseStore();
  // A negative amount passes through unchanged; the hub does not filter it.
  hub->AddGolds(-100);
  hub->AddClerkNpc({target->Self()}, 1);
  hub->NpcSpeed(false);
  hub->NpcPanelMove(NPCType::Fupo, true);
  hub->SliderInfo(30, 60, true, [&] { ++completions; });

  EXPECT_EQ(got, (std::vector<std::string>{"hour 10", "dayNight 20", "select Floor2_Right MilkTeaShop",
                                           "furn Floor1_Left chair 3 4", "close", "golds -100", "clerk ClerkPoint 1",
                                           "speed normal", "panel Fupo in", "slider 30/60 build"}));
  EXPECT_EQ(completions, 1);
}

TEST_F(MesCallBackTest, AListenerDestroyedWithItsComponentIsNotCalled) {
  engine::Node* visitor = engine::Node::Create("Visitor");
  auto* comp = visitor->AddComponent<engine::Component>();
  int calls = 0;
  // Tied to the component, not the node: destroying the node takes the component with it, and that
  // ends the listener.
  hub->npcSpeed.AddFor(comp->Self(), [&](bool) { ++calls; });
  hub->NpcSpeed(true);
  engine::Destroy(visitor);
  engine::World::Get().Step(1 / 60.f);  // the destroy queue is flushed at the end of the frame
  hub->NpcSpeed(true);
  // The one call comes from the message sent before the destruction.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(hub->npcSpeed.Count(), 0);
}

}  // namespace
