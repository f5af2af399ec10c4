#include "mall/ClickSpeedUp.h"

#include "mall/ClockFixture.h"
#include "people/BaseStaticAnim.h"
#include "platform/ui/Image.h"
#include "support/ParamNames.h"

namespace malltest {
namespace {

class ClickSpeedUpTest : public ClockTest {
 protected:
  // The button as its template builds it: a bar and a hidden particle below it.
  ClickSpeedUp* MakeButton() {
    engine::Node* root = engine::Node::Create("ClickSpeedUp");
    engine::Node* bar = engine::Node::Create("img");
    bar->SetParent(root);
    barImage = bar->AddComponent<engine::Image>();
    particle = engine::Node::Create("SpeedUpParticle");
    particle->SetParent(root);
    particle->SetActive(true);  // the first frame hides it
    auto* button = root->AddComponent<ClickSpeedUp>();
    button->img = barImage->Self<engine::Image>();
    button->SpeedUpParticle = particle->Self();
    return button;
  }
  static void StoreFill(float f) { engine::PrefStore::Shared().SetFloat("ClickSpeedUp_fillAmount", f); }
  static float StoredFill() { return engine::PrefStore::Shared().GetFloat("ClickSpeedUp_fillAmount", -1); }

  engine::Image* barImage = nullptr;
  engine::Node* particle = nullptr;
};

// The refill runs at once on the first frame and then every 1.2 s of engine time, 0.0035 each, never above 1,
// and is stored every time.
struct Refill {
  float stored;
  double seconds;
  float expected;
};

void PrintTo(const Refill& c, std::ostream* os) {
  *os << "from " << c.stored << " after " << c.seconds << " s";
}

class Refills : public ClickSpeedUpTest, public ::testing::WithParamInterface<Refill> {};

TEST_P(Refills, AddsThreeAndAHalfThousandthsEveryOnePointTwoSeconds) {
  const Refill& r = GetParam();
  StoreFill(r.stored);
  auto* button = MakeButton();
  Frames(1);
  Seconds(r.seconds);
  EXPECT_NEAR(button->Fill(), r.expected, 1e-4f);
  EXPECT_NEAR(barImage->fillAmount, r.expected, 1e-4f);
  EXPECT_LE(button->Fill(), 1.0f);
  if (r.stored < 1) EXPECT_NEAR(StoredFill(), r.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Refills,
                         ::testing::Values(Refill{0.5f, 0, 0.5035f},      // at once on the first frame
                                           Refill{0.5f, 1.1, 0.5035f},    // not yet the second
                                           Refill{0.5f, 1.25, 0.5070f},   // the second at 1.2 s
                                           Refill{0.0f, 12.05, 0.0385f},  // eleven in 12 s
                                           Refill{0.999f, 5, 1.0f},       // capped at 1
                                           Refill{1.0f, 5, 1.0f},         // a full bar stays full
                                           Refill{7.0f, 0, 1.0f},         // a damaged store is clamped
                                           Refill{-3.0f, 0, 0.0035f}),
                         testnames::ByPrint());

TEST_F(ClickSpeedUpTest, AFreshGameHasAFullBarAndTheParticleHidden) {
  auto* button = MakeButton();
  Frames(1);
  EXPECT_EQ(button->Fill(), 1.0f);
  EXPECT_FALSE(particle->ActiveSelf());
  EXPECT_TRUE(button->isUp);
}

TEST_F(ClickSpeedUpTest, HoldingRunsTheClockFastDrainsEveryFrameAndReleaseRestoresThree) {
  StoreFill(0.5f);
  auto* clock = MakeClock();
  auto* button = MakeButton();
  Frames(1);  // first frame: bar 0.5 + one refill
  ASSERT_NEAR(button->Fill(), 0.5035f, 1e-5f);
  button->OnClickDown();
  EXPECT_FALSE(button->isUp);
  EXPECT_EQ(clock->speedTime(), 20);
  EXPECT_EQ(npcSpeeds, (std::vector<bool>{false}));
  EXPECT_TRUE(particle->ActiveSelf());
  EXPECT_NEAR(button->Fill(), 0.5030f, 1e-5f);  // the drain's first step runs with the press
  Frames(59);                                   // 59 more drain steps, and the refill at 1.2 s has not come yet
  EXPECT_NEAR(button->Fill(), 0.5035f - 60 * 0.0005f, 1e-4f);
  Frames(20);  // past 1.2 s: one refill among 20 more drain steps
  EXPECT_NEAR(button->Fill(), 0.5035f - 80 * 0.0005f + 0.0035f, 1e-4f);
  // The fast pace moves the clock 20 game minutes a second.
  EXPECT_EQ(clock->minutes, 26);

  float held = button->Fill();
  button->OnClickUp();
  EXPECT_TRUE(button->isUp);
  EXPECT_EQ(clock->speedTime(), 3);
  EXPECT_EQ(npcSpeeds, (std::vector<bool>{false, true}));
  EXPECT_FALSE(particle->ActiveSelf());
  EXPECT_FLOAT_EQ(StoredFill(), held);
  Frames(30);
  EXPECT_FLOAT_EQ(button->Fill(), held);  // no more draining once released
}

TEST_F(ClickSpeedUpTest, PressingWithAnEmptyBarReturnsToThreeInTheSameFrameButWalkersStayFast) {
  StoreFill(0);
  auto* clock = MakeClock();
  auto* button = MakeButton();
  Frames(1);  // the first refill: 0.0035, seven frames of drain
  button->OnClickDown();
  Frames(8);
  ASSERT_EQ(button->Fill(), 0.0f);
  EXPECT_EQ(clock->speedTime(), 3);
  EXPECT_FALSE(particle->ActiveSelf());
  EXPECT_FALSE(button->isUp);
  EXPECT_EQ(npcSpeeds, (std::vector<bool>{false}));  // walkers keep the fast speed until the release

  // Pressed again with the bar at zero: the pace is back to 3 before the frame ends.
  button->OnClickUp();
  button->OnClickDown();
  EXPECT_EQ(clock->speedTime(), 3);
  EXPECT_FALSE(particle->ActiveSelf());
}

TEST_F(ClickSpeedUpTest, AFullBarLastsTwoThousandFramesLessTheRefills) {
  auto* clock = MakeClock();
  auto* button = MakeButton();
  Frames(1);
  button->OnClickDown();
  int frames = 0;
  while (clock->speedTime() == 20 && frames < 5000) {
    Frames(1);
    ++frames;
  }
  // 2000 frames of drain, lengthened by a refill every 72 frames (each worth 7 frames of drain).
  EXPECT_GT(frames, 2000);
  EXPECT_LT(frames, 2250);
  EXPECT_EQ(button->Fill(), 0.0f);
}

TEST_F(ClickSpeedUpTest, TheReleasedFillSurvivesARestartAndNothingRefillsWhileClosed) {
  auto* button = MakeButton();
  Frames(1);
  button->OnClickDown();
  Frames(100);
  button->OnClickUp();
  float kept = button->Fill();
  engine::World::Get().Reset();
  Restart();
  auto* again = MakeButton();
  Frames(1);  // the first frame's refill
  EXPECT_NEAR(again->Fill(), kept + 0.0035f, 1e-5f);
}

TEST_F(ClickSpeedUpTest, AButtonSwitchedOffWhileHeldLetsGo) {
  auto* clock = MakeClock();
  auto* button = MakeButton();
  Frames(1);
  button->OnClickDown();
  Frames(10);
  button->GetNode()->SetActive(false);
  EXPECT_EQ(clock->speedTime(), 3);
  EXPECT_EQ(npcSpeeds, (std::vector<bool>{false, true}));
  EXPECT_FLOAT_EQ(StoredFill(), button->Fill());
}

TEST_F(ClickSpeedUpTest, ASecondPressBeforeTheReleaseDrainsAtTheSameRate) {
  auto* button = MakeButton();
  Frames(1);
  button->OnClickDown();
  button->OnClickDown();
  float start = button->Fill();
  Frames(10);
  EXPECT_NEAR(start - button->Fill(), 10 * 0.0005f, 1e-5f);
}

TEST_F(ClickSpeedUpTest, PressAndReleaseGoThroughTheClickFeedback) {
  std::vector<std::string> sounds;
  BaseStaticAnim::SetSoundPlayer([&](const std::string& name) { sounds.push_back(name); });
  engine::PrefStore::Shared().SetInt("sound_on", 1);
  auto* clock = MakeClock();
  auto* button = MakeButton();
  Frames(1);
  engine::PointerEventData e;
  button->OnPointerDown(e);
  EXPECT_EQ(clock->speedTime(), 20);
  button->OnPointerUp(e);
  EXPECT_EQ(clock->speedTime(), 3);
  EXPECT_EQ(sounds, (std::vector<std::string>{"button_click", "button_click"}));
  BaseStaticAnim::SetSoundPlayer(nullptr);
}

}  // namespace
}  // namespace malltest
