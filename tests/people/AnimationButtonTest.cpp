// The squeezing button's press rule, and the furniture bounce.
#include "people/AnimationButton.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "people/BaseStaticAnim.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// Drives a button with injected pointer events, and a node's bounce, in frames of 1/60 s, and
// checks the scales and positions they reach. Two separate times are in play: Frames advances the
// animation, while the device clock moves only when a test assigns now. Input, events, tweens and
// the world are shared by the whole process, so SetUp and TearDown both reset them.
class AnimationButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::TweenManager::Get().KillAll();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::Screen::SetSize(1440, 2560);
    // Reads now at each call, so assigning the field moves the clock at once. The lambda holds
    // this, so TearDown has to remove it before the fixture is gone.
    engine::Device::SetClock([this] { return now; });
    canvas = engine::Node::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    node = engine::Node::Create("Button");
    node->SetParent(canvas);
    node->AddComponent<engine::RectTransform>()->sizeDelta = {300, 120};
    node->AddComponent<engine::Image>();
    button = node->AddComponent<AnimationButton>();
  }
  void TearDown() override {
    engine::Device::SetClock(nullptr);
    engine::TweenManager::Get().KillAll();
    engine::World::Get().Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
  }
  // Events are dispatched before the world steps, so an injected press can start its animation
  // within the same frame. Six frames make 0.1 s.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Input::BeginFrame();
      engine::EventSystem::Process();
      engine::World::Get().Step(1 / 60.f);
    }
  }
  // Presses at the button's centre; the scale reached 0.1 s later, then releases.
  float Press() {
    engine::Vec2 px = canvas->GetComponent<engine::Canvas>()->CanvasToScreen({720, 1280});
    engine::Input::InjectPointerDown(px);
    Frames(6);
    float pressed = node->LocalScale().x;
    engine::Input::InjectPointerUp(px);
    Frames(6);
    return pressed;
  }

  std::time_t now = 1000;
  engine::Node* canvas = nullptr;
  engine::Node* node = nullptr;
  AnimationButton* button = nullptr;
};

TEST_F(AnimationButtonTest, ASecondPressWithinTheSameSecondSqueezesNothingAndForgetsBoth) {
  struct Step {
    std::time_t at;
    bool squeezes;
  };
  const std::vector<std::vector<Step>> runs = {
      {{1000, true}, {1000, false}, {1000, true}},  // the third press counts as a first press
      {{1000, true}, {1001, true}, {1005, true}},   // seconds apart: every press squeezes
      {{1000, true}, {1060, false}},                // a whole minute apart has no seconds part
  };
  for (const auto& run : runs) {
    // The runs share one button. Without this, the first run's last press, which counts as a first
    // press at 1000, would pair with the second run's opening press at 1000 and keep it from
    // squeezing.
    button->ResetTime();
    for (size_t i = 0; i < run.size(); ++i) {
      now = run[i].at;
      float pressed = Press();
      EXPECT_NEAR(pressed, run[i].squeezes ? AnimationButton::kSqueezed : 1.0f, 1e-4) << "press " << i;
      EXPECT_FLOAT_EQ(node->LocalScale().x, 1);
      EXPECT_FLOAT_EQ(node->LocalScale().y, 1);
    }
  }
}

TEST_F(AnimationButtonTest, ResetTimeMakesTheNextPressAFirstOne) {
  now = 2000;
  Press();
  EXPECT_TRUE(button->m_FirstTime);
  button->ResetTime();
  EXPECT_FALSE(button->m_FirstTime);
  EXPECT_FALSE(button->m_SecondTime);
  // The clock still reads 2000, so without the reset this would be a second press in the same
  // second and the scale would stay at 1.
  EXPECT_NEAR(Press(), AnimationButton::kSqueezed, 1e-4);
}

TEST_F(AnimationButtonTest, FurnitureJellyBouncesUpAndBackThenCompletesOnce) {
  engine::Node* sofa = engine::Node::Create("Sofa");
  sofa->SetLocalPosition({3, 2, 0});
  int done = 0;
  BaseStaticAnim::FurnitureJelly(sofa, 2, [&] { ++done; });
  Frames(12);  // 0.2 s: the top of the bounce
  EXPECT_NEAR(sofa->LocalPosition().y, 2.2f, 1e-3);
  EXPECT_NEAR(sofa->LocalScale().x, 0.9f, 1e-3);
  EXPECT_NEAR(sofa->LocalScale().y, 1.1f, 1e-3);
  EXPECT_FLOAT_EQ(sofa->LocalPosition().x, 3);
  // 26 frames in all, about 0.43 s, which is past the end of the bounce.
  Frames(14);
  EXPECT_NEAR(sofa->LocalPosition().y, 2, 1e-4);
  EXPECT_NEAR(sofa->LocalScale().x, 1, 1e-4);
  EXPECT_EQ(done, 1);
  Frames(30);
  EXPECT_EQ(done, 1);
  // A target destroyed during the bounce never completes.
  BaseStaticAnim::FurnitureJelly(sofa, 2, [&] { ++done; });
  // 0.1 s in, halfway to the top; the count then stays at the 1 left by the first bounce.
  Frames(6);
  engine::DestroyImmediate(sofa);
  Frames(30);
  EXPECT_EQ(done, 1);
}

}  // namespace
