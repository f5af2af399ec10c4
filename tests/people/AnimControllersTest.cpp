// The figure and door controllers: set-up on the first frame or by Init, callbacks
// of one-shot animations only, and the door routine's waits and grid rescans.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "people/AnimControllers.h"
#include "people/DoPlayAnimator.h"
#include "people/RoleAnimController.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/nav/NavGrid.h"

namespace {

// The tests count on these lengths, set by the last key of each animation: "daiji" runs 1 s,
// "walk" and "work" 0.5 s each.
const char* kFigure = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "arm", "bone": "arm"}],
  "animations": {
    "daiji": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 5}]}}},
    "walk": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 20}]}}},
    "work": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}}}
  }
})";

class AnimControllersTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test programs that run at the same time out of each
  // other's files. The skeleton cache is cleared after the root changes, so that "Skeletons/Role"
  // is read from this folder and not taken from an earlier load.
  void SetUp() override {
    engine::World::Get().Reset();
    engine::RegisterAnimComponents();
    RegisterAnimControllers();
    oldRoot = engine::Resources::Root();
    dir = std::filesystem::temp_directory_path() / ("anim_controllers_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Skeletons");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it.
    std::ofstream(dir / "Skeletons/Role.json") << kFigure;
    engine::Resources::SetRoot(dir.string());
    engine::SkeletonData::ClearCache();
  }
  // The world goes first, so no figure is left using a skeleton when the cache is cleared. The
  // error code form of remove_all keeps a failed clean-up from throwing.
  void TearDown() override {
    engine::World::Get().Reset();
    engine::SkeletonData::ClearCache();
    engine::Resources::SetRoot(oldRoot);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Builds a figure that starts on "walk", without stepping a frame, so the caller can act before
  // the first set-up. Returns null if the template fails.
  RoleAnimController* Role() {
    std::string text = R"({"name": "Role", "components": [
      {"type": "SkeletonAnimation", "skeleton": "Skeletons/Role", "animationName": "walk"},
      {"type": "RoleAnimController", "sda": "Skeletons/Role"}]})";
    std::string error;
    auto t = engine::Template::FromText(text, "role.json", &error);
    EXPECT_TRUE(t) << error;
    engine::Node* n = t ? t->Instantiate(nullptr, &error) : nullptr;
    return n ? n->GetComponent<RoleAnimController>() : nullptr;
  }
  // The name on track 0, or an empty string when there is no skeleton or nothing plays.
  static std::string Playing(RoleAnimController* r) {
    engine::TrackEntry* e = r->mySkg ? r->mySkg->State().GetCurrent(0) : nullptr;
    return e ? e->animationName : "";
  }
  // Steps whole frames. The small margin absorbs rounding in the sum, so that 0.1 s gives 6 frames
  // and not a seventh.
  static void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) engine::World::Get().Step(1.0f / 60);
  }
  std::filesystem::path dir;
  std::string oldRoot;
};

TEST_F(AnimControllersTest, InitAfterTheFirstFrameSetUpDoesNotPlayDaiji) {
  RoleAnimController* role = Role();
  ASSERT_TRUE(role);
  // Asking for an animation does not count as set-up: isInit stays false until the first frame or
  // Init.
  role->DoAnimByName("work", false, [] {});
  EXPECT_FALSE(role->isInit);
  Run(0.1f);  // the first frame sets the figure up (rebuilt: its starting "walk" plays)
  ASSERT_TRUE(role->isInit);
  role->DoAnimByName("work", false, [] {});
  // A second set-up would switch to "daiji" and drop the callback, so both are checked.
  role->Init();
  EXPECT_EQ(Playing(role), "work");
  EXPECT_TRUE(role->actionCallback);  // nothing at all happened
}

TEST_F(AnimControllersTest, InitBeforeTheFirstFramePlaysDaijiAndClearsTheCallback) {
  RoleAnimController* role = Role();
  // Set by hand to show that Init clears it.
  role->actionCallback = [] {};
  role->Init();
  EXPECT_TRUE(role->isInit);
  EXPECT_EQ(Playing(role), "daiji");
  EXPECT_TRUE(role->mySkg->State().GetCurrent(0)->loop);
  EXPECT_FALSE(role->actionCallback);
  Run(0.1f);  // the first frame does not set it up again
  EXPECT_EQ(Playing(role), "daiji");
}

TEST_F(AnimControllersTest, OnlyAOneShotsEndRunsTheCallbackAndOnce) {
  RoleAnimController* role = Role();
  Run(0.05f);
  int calls = 0;
  // "walk" lasts 0.5 s, so 2 s bring four ends, none of which may call back while it loops.
  role->DoAnimByName("walk", true, [&] { ++calls; });
  Run(2);  // four loop ends
  EXPECT_EQ(calls, 0);
  role->DoAnimByName("work", false, [&] { ++calls; });
  Run(2);
  EXPECT_EQ(calls, 1);
  // A later call replaces the earlier callback.
  int first = 0, second = 0;
  // The second request comes before any frame, so the first animation never ends and its callback
  // is dropped, not run late.
  role->DoAnimByName("work", false, [&] { ++first; });
  role->DoAnimByName("work", false, [&] { ++second; });
  Run(1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AnimControllersTest, ACallbackMayChainAnotherOrDestroyTheFigure) {
  RoleAnimController* role = Role();
  Run(0.05f);
  int chained = 0;
  // The new request is made while the old callback is still running, so clearing the callback
  // after the call would lose the new one. Two runs of 0.5 s fit into 1.2 s.
  role->DoAnimByName("work", false, [&, role] { role->DoAnimByName("work", false, [&] { ++chained; }); });
  Run(1.2f);
  EXPECT_EQ(chained, 1);
  engine::Handle<engine::Node> node(role->GetNode()->shared_from_this());
  // The figure is destroyed inside its own callback, so nothing of it may be used once the
  // callback returns. The handle made above turns false when the node is gone.
  role->DoAnimByName("work", false, [role] { engine::DestroyImmediate(role->GetNode()); });
  Run(1);
  EXPECT_FALSE(node);
}

TEST_F(AnimControllersTest, SetLayOrderSetsTheFiguresSortingOrder) {
  RoleAnimController* role = Role();
  Run(0.05f);
  role->SetLayOrder(7);
  EXPECT_EQ(role->m_Mesh->SortingOrder(), 7);
}

// The doors' times follow from these clips: 0.5 s to open, then three times 0.25 s for closing.
// "Other" belongs to no state and serves only the sum of clip lengths.
const char* kDoorController = R"({
  "clips": [{"name": "DoorOpen", "length": 0.5}, {"name": "DoorClose", "length": 0.25}, {"name": "Other", "length": 9}],
  "states": [{"name": "Closed", "clip": "DoorClose"}, {"name": "Open", "clip": "DoorOpen"}],
  "transitions": [{"from": "Any", "to": "Open", "trigger": "DoorOpenPlay"}, {"from": "Any", "to": "Closed", "trigger": "DoorClosePlay"}]
})";

TEST_F(AnimControllersTest, GetTimeFromAnimatorSumsEachNamedClipOnce) {
  engine::Node* n = engine::Node::Create("Doors");
  auto* a = n->AddComponent<engine::Animator>();
  ASSERT_TRUE(a->SetControllerText(kDoorController, "doors.json"));
  // A clip named more than once counts once, unknown and empty names add nothing, and no animator
  // gives 0. The last case is 0 + 9 + 0.25 = 9.25.
  struct Case {
    const engine::Animator* animator;
    const char *a, *b, *c;
    float seconds;
  } cases[] = {
      {nullptr, "DoorOpen", "", "", 0},
      {a, "DoorOpen", "", "", 0.5f},
      {a, "DoorOpen", "DoorClose", "", 0.75f},
      {a, "DoorOpen", "DoorOpen", "DoorOpen", 0.5f},
      {a, "", "", "", 0},
      {a, "Nope", "Other", "DoorClose", 9.25f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(DoPlayAnimator::GetTimeFromAnimator(c.animator, c.a, c.b, c.c), c.seconds)
        << c.a << "," << c.b << "," << c.c;
}

class DoorsTest : public AnimControllersTest {
 protected:
  // Builds an elevator whose "_animator" names its child node, then gives that child the
  // controller text. A failed ASSERT leaves only this method, not the test that called it.
  void Build(const std::string& controller, bool withGrid = true) {
    std::string text = R"({"name": "Elevator", "components": [{"type": "DoPlayAnimator", "_animator": "Doors"}],
      "children": [{"name": "Doors", "components": [{"type": "Animator"}]}]})";
    std::string error;
    auto t = engine::Template::FromText(text, "elevator.json", &error);
    ASSERT_TRUE(t) << error;
    engine::Node* n = t->Instantiate(nullptr, &error);
    ASSERT_TRUE(n) << error;
    doors = n->GetComponent<DoPlayAnimator>();
    ASSERT_TRUE(doors && doors->_animator);
    ASSERT_TRUE(doors->_animator->SetControllerText(controller, "doors.json"));
    if (withGrid) grid = engine::Node::Create("Grid")->AddComponent<engine::NavGrid>();
    // The first frame brings a scan of the grid's own, so the count is taken after it and Scans
    // reports only what the doors caused.
    engine::World::Get().Step(1.0f / 60);  // the grid's own first scan
    scans0 = grid ? grid->ScanCount() : 0;
  }
  // Needs a grid, so it is not for tests built without one.
  int Scans() const { return grid->ScanCount() - scans0; }
  DoPlayAnimator* doors = nullptr;
  engine::NavGrid* grid = nullptr;
  int scans0 = 0;
};

TEST_F(DoorsTest, OpensRescansClosesAndRescansAgain) {
  Build(kDoorController);
  EXPECT_EQ(DoPlayAnimator::Instance(), doors);
  doors->PlayAnimation();
  engine::World::Get().Step(1.0f / 60);
  EXPECT_EQ(doors->_animator->CurrentState(), "Open");
  // Together with the frame above this is about 0.42 s, still short of the 0.5 s opening.
  Run(0.4f);
  EXPECT_EQ(Scans(), 0);
  Run(0.2f);  // past the 0.5 s of "DoorOpen"
  EXPECT_EQ(Scans(), 1);
  EXPECT_EQ(doors->_animator->CurrentState(), "Closed");
  // Now at about 1.22 s; the second rescan is due at 0.5 + 0.75 = 1.25 s.
  Run(0.6f);
  EXPECT_EQ(Scans(), 1);
  Run(0.3f);  // past 3 x 0.25 s of "DoorClose"
  EXPECT_EQ(Scans(), 2);
  Run(2);
  EXPECT_EQ(Scans(), 2);
}

TEST_F(DoorsTest, ArrivalsWhileTheDoorsCycleRideOnTheRunningCycle) {
  Build(kDoorController);
  // Actions can also be started by name; an unknown name returns false.
  EXPECT_TRUE(doors->RunAction("PlayAnimation"));
  EXPECT_FALSE(doors->RunAction("Fly"));
  EXPECT_TRUE(doors->Cycling());
  Run(0.3f);
  // A restart here would move the first rescan to 0.8 s, after the check at 0.7 s.
  doors->PlayAnimation();  // half open: no restart
  Run(0.4f);
  EXPECT_EQ(Scans(), 1);
  EXPECT_EQ(doors->_animator->CurrentState(), "Closed");
  doors->PlayAnimation();  // closing: the doors do not reopen
  EXPECT_EQ(doors->_animator->CurrentState(), "Closed");
  Run(0.2f);
  // The arrivals have added no second routine beside the first.
  EXPECT_EQ(doors->RunningRoutines(), 1);
  Run(0.7f);  // the first cycle's 0.5 + 0.75 s are over
  EXPECT_EQ(Scans(), 2);
  EXPECT_FALSE(doors->Cycling());
  doors->PlayAnimation();  // a later arrival opens them again
  engine::World::Get().Step(1.0f / 60);
  EXPECT_EQ(doors->_animator->CurrentState(), "Open");
  Run(1.5f);
  // The new cycle adds its own two rescans to the earlier two.
  EXPECT_EQ(Scans(), 4);
}

TEST_F(DoorsTest, DoorsSwitchedOffMidCycleCycleAgainLater) {
  Build(kDoorController);
  doors->PlayAnimation();
  Run(0.2f);
  // The routine never reaches its end here, so the doors must not go on counting as cycling, or
  // the next PlayAnimation would be taken for an arrival during a cycle and ignored.
  doors->GetNode()->SetActive(false);  // the routine stops with the node
  doors->GetNode()->SetActive(true);
  doors->PlayAnimation();
  EXPECT_EQ(doors->RunningRoutines(), 1);
  Run(1.5f);
  EXPECT_FALSE(doors->Cycling());
}

TEST_F(DoorsTest, WithoutADoorOpenClipTheRescanWaitsNoTime) {
  Build(R"({"clips": [{"name": "DoorClose", "length": 1}], "states": [{"name": "Closed", "clip": "DoorClose"}]})");
  doors->PlayAnimation();
  // Even with no time to wait, the rescan does not happen inside PlayAnimation itself.
  EXPECT_EQ(Scans(), 0);
  engine::World::Get().Step(1.0f / 60);  // a wait of 0 s resumes on the next frame
  EXPECT_EQ(Scans(), 1);
  // "DoorClose" lasts 1 s here, so the second rescan is due 3 s after the first: not yet at 2.9 s,
  // but done at 3.1 s.
  Run(2.9f);
  EXPECT_EQ(Scans(), 1);
  Run(0.2f);
  EXPECT_EQ(Scans(), 2);
}

TEST_F(DoorsTest, WithoutAGridOrAnimatorTheRoutineStillEnds) {
  Build(kDoorController, false);
  EXPECT_EQ(engine::NavGrid::Active(), nullptr);
  doors->PlayAnimation();
  // The animator goes after the routine has started, so the rest of the cycle has to run without
  // it, and without a grid to rescan.
  engine::DestroyImmediate(doors->_animator->GetNode());
  Run(4);
  EXPECT_EQ(doors->RunningRoutines(), 0);
}

}  // namespace
