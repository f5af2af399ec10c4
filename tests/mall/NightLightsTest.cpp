#include "mall/NightLights.h"

#include "mall/ClockFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "support/ParamNames.h"

namespace malltest {
namespace {

class NightLightsTest : public ClockTest {
 protected:
  // The lights as the building sets them up: a node with two lit windows below it, one a grandchild.
  NightLights* MakeLights() {
    auto* root = engine::Node::Create("NightLights");
    auto* lights = root->AddComponent<NightLights>();
    auto* a = engine::Node::Create("WindowA");
    a->SetParent(root);
    first = a->AddComponent<engine::SpriteRenderer>();
    auto* group = engine::Node::Create("Floor2");
    group->SetParent(root);
    auto* b = engine::Node::Create("WindowB");
    b->SetParent(group);
    second = b->AddComponent<engine::SpriteRenderer>();
    return lights;
  }
  void ExpectAlpha(float want, float tol = 0.002f) const {
    EXPECT_NEAR(first->color.a, want, tol);
    EXPECT_NEAR(second->color.a, want, tol);
  }

  engine::SpriteRenderer* first = nullptr;
  engine::SpriteRenderer* second = nullptr;
};

struct Case {
  int startHour;  // the stored hour the game starts at
  int event;      // the dayNight event sent after start; -1 for none
  float atStart;  // the lights' alpha once the clock is read
  float atEnd;    // the alpha 10 s after the event
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "start " << c.startHour;
  if (c.event < 0)
    *os << " no event";
  else
    *os << " event " << c.event;
}

class Switching : public NightLightsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(Switching, TheLightsFollowTheClockAtStartAndFadeWithTheDayNightEvent) {
  const Case& c = GetParam();
  StoreTime(c.startHour, 0);
  MakeClock();
  MakeLights();
  // Start from the other alpha, so that leaving the sprites alone cannot pass.
  first->color.a = second->color.a = 1 - c.atStart;
  Frames(2);
  ExpectAlpha(c.atStart);
  if (c.event < 0) return;
  hub->DayNight(c.event);
  Seconds(5);
  if (c.atStart != c.atEnd) {
    // Half way: strictly between off and on.
    EXPECT_GT(first->color.a, 0.05f);
    EXPECT_LT(first->color.a, 0.95f);
    EXPECT_NEAR(second->color.a, first->color.a, 0.002f);
  } else {
    ExpectAlpha(c.atEnd);
  }
  Seconds(5.1);
  ExpectAlpha(c.atEnd);
}

INSTANTIATE_TEST_SUITE_P(Hours, Switching,
                         ::testing::Values(Case{21, -1, 1, 1}, Case{12, -1, 0, 0}, Case{2, -1, 1, 1},
                                           Case{19, -1, 0, 0}, Case{20, -1, 1, 1}, Case{6, -1, 0, 0}, Case{5, -1, 1, 1},
                                           Case{12, 20, 0, 1}, Case{2, 6, 1, 0}, Case{12, 7, 0, 0}, Case{21, 19, 1, 1},
                                           Case{21, 20, 1, 1}),
                         testnames::ByPrint());

TEST_F(NightLightsTest, TheLightsStayOffUntilTheClockExists) {
  StoreTime(22, 0);
  MakeLights();
  first->color.a = second->color.a = 1;
  Frames(5);
  ExpectAlpha(0);
  MakeClock();
  Frames(2);
  ExpectAlpha(1);
}

TEST_F(NightLightsTest, SunriseDuringNightfallFadesOutFromWhereTheFadeGot) {
  StoreTime(12, 0);
  MakeClock();
  MakeLights();
  Frames(2);
  hub->DayNight(20);
  Seconds(3);
  float mid = first->color.a;
  ASSERT_GT(mid, 0.05f);
  hub->DayNight(6);
  Frames(1);
  EXPECT_LE(first->color.a, mid + 0.002f);  // no jump back to fully lit
  Seconds(10.1);
  ExpectAlpha(0);
}

TEST_F(NightLightsTest, DestroyingTheLightsMidFadeEndsTheFadeSafely) {
  StoreTime(12, 0);
  MakeClock();
  auto* lights = MakeLights();
  Frames(2);
  hub->DayNight(20);
  Seconds(4);
  // Keep one window alive outside the lights to see that nothing writes to it any more.
  second->GetNode()->SetParent(nullptr);
  float kept = second->color.a;
  engine::Destroy(lights->GetNode());
  Seconds(7);
  EXPECT_FLOAT_EQ(second->color.a, kept);
  hub->DayNight(6);  // the handler went with the component
  Seconds(1);
  EXPECT_FLOAT_EQ(second->color.a, kept);
}

TEST_F(NightLightsTest, DestroyingOnlyTheComponentMidFadeLeavesTheSpritesWhereTheyWere) {
  StoreTime(2, 0);
  MakeClock();
  auto* lights = MakeLights();
  Frames(2);
  hub->DayNight(6);
  Seconds(4);
  float kept = first->color.a;
  engine::Destroy(lights);
  Seconds(7);
  EXPECT_FLOAT_EQ(first->color.a, kept);
  EXPECT_FLOAT_EQ(second->color.a, kept);
}

}  // namespace
}  // namespace malltest
