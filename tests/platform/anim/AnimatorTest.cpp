// The door animator: controller files, triggers taking transitions (from a state or "Any"),
// clips sampled onto child nodes over game time, clip lengths, and hostile controllers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Node.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

// Steps a small tree of doors through the world and checks what the clips leave on its nodes. The
// fixture names the children after the curve paths and loads this text, so its tests begin in the
// default state, Closed, with DoorClose already playing. From there SetTrigger asks for a
// transition, a later World step takes it, and the same step samples the new clip. The
// AnimatorController tests do without the fixture: they use damaged text, a bare node and a
// controller from the resource folder.
const char* kDoors = R"({
  "defaultState": "Closed",
  "triggers": ["DoorOpenPlay", "DoorClosePlay", "Spare"],
  "clips": [
    {"name": "DoorOpen", "curves": [
      {"path": "Left", "property": "localPosition.x", "keys": [{"time": 0, "value": -0.5}, {"time": 0.5, "value": -1.5}]},
      {"path": "Right", "property": "localPosition.x", "keys": [{"time": 0, "value": 0.5}, {"time": 0.5, "value": 1.5}]},
      {"path": "Light", "property": "active", "keys": [{"time": 0, "value": 1}]}]},
    {"name": "DoorClose", "length": 0.75, "curves": [
      {"path": "Left", "property": "localPosition.x", "keys": [{"time": 0, "value": -1.5}, {"time": 0.5, "value": -0.5}]},
      {"path": "Right", "property": "localPosition.x", "keys": [{"time": 0, "value": 1.5}, {"time": 0.5, "value": 0.5}]},
      {"path": "Light", "property": "active", "keys": [{"time": 0, "value": 1, "curve": "stepped"}, {"time": 0.25, "value": 0}]}]},
    {"name": "Blink", "loop": true, "curves": [
      {"path": "", "property": "localScale.y", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 2}]}]}],
  "states": [{"name": "Closed", "clip": "DoorClose"}, {"name": "Open", "clip": "DoorOpen"}, {"name": "Blinking", "clip": "Blink"}],
  "transitions": [{"from": "Any", "to": "Open", "trigger": "DoorOpenPlay"},
                  {"from": "Open", "to": "Closed", "trigger": "DoorClosePlay"},
                  {"from": "Closed", "to": "Blinking", "trigger": "Blink"}]
})";

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // World is one shared instance, so it is emptied before the tree is built as well as
    // afterwards; leftover nodes would be stepped here too.
    World::Get().Reset();
    root = Node::Create("Doors");
    left = Child("Left");
    right = Child("Right");
    light = Child("Light");
    animator = root->AddComponent<Animator>();
    ASSERT_TRUE(animator->SetControllerText(kDoors, "doors.json"));
  }
  void TearDown() override { World::Get().Reset(); }
  Node* Child(const char* name) {
    Node* n = Node::Create(name);
    n->SetParent(root);
    return n;
  }
  // Steps whole 1/60 s frames. The 1e-4 margin absorbs rounding in the summed t: Run(0.25f) makes
  // 15 steps, where a sum just short of 0.25 would otherwise add a sixteenth.
  static void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) World::Get().Step(1.0f / 60);
  }
  Node* root = nullptr;
  Node *left = nullptr, *right = nullptr, *light = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ListsClipsWithTheirLengths) {
  const auto& clips = animator->Clips();
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[0].name, "DoorOpen");
  EXPECT_FLOAT_EQ(clips[0].length, 0.5f);   // the last key
  EXPECT_FLOAT_EQ(clips[1].length, 0.75f);  // given
  EXPECT_EQ(animator->CurrentState(), "Closed");
}

TEST_F(AnimatorTest, TriggersSlideTheDoorsOpenAndShut) {
  World::Get().Step(1.0f / 60);
  // The closing clip moves Left by 1 unit in 0.5 s, so one frame adds 1/30. The default state has
  // therefore advanced before its first sample.
  EXPECT_NEAR(left->LocalPosition().x, -1.5f + 1.0f / 30, 1e-4f);  // the closing clip, 1/60 s in
  EXPECT_TRUE(light->ActiveSelf());
  Run(1);
  EXPECT_FLOAT_EQ(left->LocalPosition().x, -0.5f);
  EXPECT_FALSE(light->ActiveSelf());  // switched off at 0.25 s of the closing clip
  animator->SetTrigger("DoorOpenPlay");
  World::Get().Step(1.0f / 60);
  EXPECT_EQ(animator->CurrentState(), "Open");
  // The step that takes a transition samples the new clip at time 0, so Left is exactly on the
  // opening clip's first key.
  EXPECT_FLOAT_EQ(left->LocalPosition().x, -0.5f);
  EXPECT_TRUE(light->ActiveSelf());
  Run(0.25f);
  // 0.25 s is half of the slide: -0.5 - 0.5 = -1. A frame moves a door by about 0.033, so the
  // tolerance of 0.02 still catches a clip that is one frame off.
  EXPECT_NEAR(left->LocalPosition().x, -1.0f, 0.02f);
  EXPECT_NEAR(right->LocalPosition().x, 1.0f, 0.02f);
  Run(1);
  EXPECT_FLOAT_EQ(left->LocalPosition().x, -1.5f);  // held at the end
  animator->SetTrigger("DoorClosePlay");
  Run(1);
  EXPECT_EQ(animator->CurrentState(), "Closed");
  EXPECT_FLOAT_EQ(right->LocalPosition().x, 0.5f);
}

TEST_F(AnimatorTest, ATriggerNoTransitionTakesStaysSetAndUnknownOnesAreIgnored) {
  animator->SetTrigger("DoorClosePlay");  // nothing leaves "Closed" on it
  Run(0.5f);
  EXPECT_EQ(animator->CurrentState(), "Closed");
  animator->SetTrigger("DoorOpenPlay");
  // Both triggers are set now, yet one step takes one transition: Any to Open here, then Open to
  // Closed in the next.
  World::Get().Step(1.0f / 60);
  EXPECT_EQ(animator->CurrentState(), "Open");
  World::Get().Step(1.0f / 60);
  EXPECT_EQ(animator->CurrentState(), "Closed");  // the close trigger was still set
  animator->SetTrigger("Nonsense");
  // Spare is declared but no transition names it, so setting and withdrawing it must leave the
  // state alone.
  animator->SetTrigger("Spare");
  animator->ResetTrigger("Spare");
  Run(0.2f);
  EXPECT_EQ(animator->CurrentState(), "Closed");
}

TEST_F(AnimatorTest, LoopingClipsRepeat) {
  EXPECT_TRUE(animator->Play("Blinking"));
  Run(1.5f);
  // The 1 s clip scales y from 1 to 2, so 1.5 s is halfway through the second pass; a clip that
  // held its end would give 2. Its empty path means the animator's own node.
  EXPECT_NEAR(root->LocalScale().y, 1.5f, 0.03f);
  EXPECT_FALSE(animator->Play("Nowhere"));
}

TEST_F(AnimatorTest, AMissingChildIsSkipped) {
  // Left goes after the controller is loaded, so its curve finds no node when sampled; the curves
  // beside it must still run.
  DestroyImmediate(left);
  animator->SetTrigger("DoorOpenPlay");
  Run(1);
  EXPECT_FLOAT_EQ(right->LocalPosition().x, 1.5f);
}

TEST(AnimatorController, RefusesDamagedControllers) {
  struct Case {
    const char* name;
    std::string text;
    // A fragment of the error message, so that a case has to fail for its own reason.
    const char* expect;
  } cases[] = {
      {"truncated", std::string(kDoors).substr(0, 100), "not valid JSON"},
      {"deep", std::string(200000, '['), "nested deeper"},
      {"unknown clip", R"({"states": [{"name": "A", "clip": "Nope"}]})", "does not exist"},
      {"unknown state", R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "trigger": "t"}]})",
       "does not exist"},
      {"unknown property", R"({"clips": [{"name": "c", "curves": [{"property": "colour"}]}]})", "unknown property"},
      {"state called Any", R"({"states": [{"name": "Any"}]})", "Any"},
      {"huge time", R"({"clips": [{"name": "c", "curves": [{"property": "active", "keys": [{"time": 1e300}]}]}]})",
       "out of range"},
      {"negative length", R"({"clips": [{"name": "c", "length": -1}]})", "negative"},
      {"bad default", R"({"states": [{"name": "A"}], "defaultState": "B"})", "not a state"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AnimatorController::Parse(c.text, "x.json", error)) << c.name;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
  }
}

TEST(AnimatorController, ADamagedControllerLeavesAnEmptyAnimator) {
  World::Get().Reset();
  Node* n = Node::Create("Doors");
  auto* a = n->AddComponent<Animator>();
  LogCapture capture;
  // This is valid JSON with a number where the list of clips belongs, so a refusal must leave the
  // animator without clips or state, and the trigger and step below must then pass without effect.
  EXPECT_FALSE(a->SetControllerText("{\"clips\": 5}", "bad.json"));
  EXPECT_EQ(capture.Errors(), 1);
  EXPECT_TRUE(capture.Contains("bad.json"));
  EXPECT_TRUE(a->Clips().empty());
  EXPECT_EQ(a->CurrentState(), "");
  a->SetTrigger("DoorOpenPlay");
  World::Get().Step(1.0f / 60);
  World::Get().Reset();
}

TEST(AnimatorController, TheShippedDoorControllerOpensAndCloses) {
  Resources::SetRoot(std::string(MT_SOURCE_DIR) + "/Resources");
  // Cleared before and after, so that the load uses the root just set and its result is not handed
  // to later tests.
  AnimatorController::ClearCache();
  auto c = AnimatorController::Shared("Animators/ElevatorDoors");
  ASSERT_TRUE(c);
  // FindClip gives an index, negative for an absent name. ASSERT stops here because the cast to
  // size_t below would turn a negative into a huge index.
  ASSERT_GE(c->FindClip("DoorOpen"), 0);
  ASSERT_GE(c->FindClip("DoorClose"), 0);
  EXPECT_GT(c->clips[static_cast<size_t>(c->FindClip("DoorOpen"))].length, 0);
  for (const char* trigger : {"DoorOpenPlay", "DoorClosePlay"})
    EXPECT_TRUE(std::any_of(c->transitions.begin(), c->transitions.end(), [&](const AnimTransition& t) {
      return t.trigger == trigger;
    })) << trigger;
  AnimatorController::ClearCache();
}

}  // namespace
}  // namespace engine
