/*
 * Tests how the tint component colours two shared materials, one for interiors and one for
 * exteriors. A test stores a game time, builds the clock and then the tint, and steps frames until
 * the tint has taken its starting colour from the clock's hour. Later colour changes come from the
 * hub's day/night turn, which the tests either send directly or let the clock raise. The final
 * tests cover focus loss, quitting and a restart, where the stored minute and the material colours
 * must both come out right.
 */
#include "mall/SkinItemDayNight.h"

#include "mall/ClockFixture.h"
#include "support/ParamNames.h"

namespace malltest {
namespace {

class SkinItemDayNightTest : public ClockTest {
 protected:
  // The tint as the scene sets it up, on the materials "Interior" and "Exterior".
  SkinItemDayNight* MakeTint() {
    auto* tint = engine::Node::Create("SkinItemDayNight")->AddComponent<SkinItemDayNight>();
    tint->dayNight_within = engine::Material::Named("Interior");
    tint->dayNight_Outside = engine::Material::Named("Exterior");
    return tint;
  }
  static engine::Color Within() { return engine::Material::Named("Interior")->color; }
  static engine::Color Outside() { return engine::Material::Named("Exterior")->color; }
  // The tolerance is about half of one 8-bit colour step (1/255 is roughly 0.0039), so a
  // neighbouring shade already fails.
  static void ExpectColor(engine::Color got, engine::Color want, float tol = 0.002f) {
    EXPECT_NEAR(got.r, want.r, tol);
    EXPECT_NEAR(got.g, want.g, tol);
    EXPECT_NEAR(got.b, want.b, tol);
    EXPECT_NEAR(got.a, want.a, tol);
  }
  static constexpr engine::Color kNightIn{103 / 255.f, 105 / 255.f, 123 / 255.f, 1};
  static constexpr engine::Color kNightOut{70 / 255.f, 72 / 255.f, 85 / 255.f, 1};
};

// The colour at start follows the stored hour at once, without a fade: day from 6 to 19, night otherwise.
class AtStart : public SkinItemDayNightTest, public ::testing::WithParamInterface<int> {};

TEST_P(AtStart, TheMaterialsTakeTheColourOfTheHourAtOnce) {
  int hour = GetParam();
  StoreTime(hour, 30);
  // Start from the other colour, so that no assertion can pass by leaving the materials alone.
  bool day = hour >= 6 && hour <= 19;
  engine::Material::Named("Interior")->color = day ? kNightIn : engine::Color::White();
  engine::Material::Named("Exterior")->color = day ? kNightOut : engine::Color::White();
  MakeClock();
  MakeTint();
  Frames(2);  // the first frame starts the wait, the next finds the clock
  ExpectColor(Within(), day ? engine::Color::White() : kNightIn);
  ExpectColor(Outside(), day ? engine::Color::White() : kNightOut);
}

// The upper bound is exclusive, so hours 0 to 23 run, including both sides of each boundary: 5 and
// 6, 19 and 20.
INSTANTIATE_TEST_SUITE_P(Hours, AtStart, ::testing::Range(0, 24), ::testing::PrintToStringParamName());

TEST_F(SkinItemDayNightTest, TheTintWaitsForAClockCreatedLater) {
  StoreTime(22, 0);
  MakeTint();
  Frames(5);
  // Hour 22 calls for the night colour, so white here shows that nothing is applied before a clock
  // exists.
  ExpectColor(Within(), engine::Color::White());
  MakeClock();
  Frames(2);
  ExpectColor(Within(), kNightIn);
}

struct Fade {
  int hour;
  bool startsAtNight;
  bool endsAtNight;
};

// The end state is left out, yet the texts stay distinct because no two cases share both hour and
// starting state.
void PrintTo(const Fade& c, std::ostream* os) {
  *os << "turn at " << c.hour << " from " << (c.startsAtNight ? "night" : "day");
}

class Fades : public SkinItemDayNightTest, public ::testing::WithParamInterface<Fade> {};

TEST_P(Fades, NightfallAndSunriseFadeOverTenSecondsOtherHoursDoNothing) {
  const Fade& f = GetParam();
  // The clock covers about three minutes a second, so the 10.1 s below move it only from 2:00 to
  // about 2:30, or 12:00 to 12:30. No hour turn of its own disturbs the one sent by hand.
  StoreTime(f.startsAtNight ? 2 : 12, 0);
  MakeClock();
  MakeTint();
  Frames(2);
  engine::Color in0 = Within();
  engine::Color out0 = Outside();
  hub->DayNight(f.hour);
  engine::Color in1 = f.endsAtNight ? kNightIn : engine::Color::White();
  engine::Color out1 = f.endsAtNight ? kNightOut : engine::Color::White();
  Seconds(5);
  if (in0 == in1) {
    ExpectColor(Within(), in1);
  } else {
    // Half way: strictly between the two colours.
    EXPECT_GT(std::abs(Within().b - in0.b), 0.02f);
    // Interior blue runs between 1 and 123/255, about 0.48. A linear fade would stand near 0.74
    // here, some 0.26 from either end, so the 0.02 margin does not depend on exact easing.
    EXPECT_GT(std::abs(Within().b - in1.b), 0.02f);
    EXPECT_GT(std::abs(Outside().r - out0.r), 0.02f);
    EXPECT_GT(std::abs(Outside().r - out1.r), 0.02f);
  }
  Seconds(5.1);
  ExpectColor(Within(), in1);
  ExpectColor(Outside(), out1);
}

INSTANTIATE_TEST_SUITE_P(Hours, Fades,
                         ::testing::Values(Fade{20, false, true}, Fade{6, true, false}, Fade{7, true, true},
                                           Fade{19, false, false}, Fade{24, false, false}, Fade{20, true, true}),
                         testnames::ByPrint());

TEST_F(SkinItemDayNightTest, ARestartAtFiveFiftyNineShowsNightThenTheSixOClockTurnFadesToDay) {
  StoreTime(5, 59);
  MakeClock();
  MakeTint();
  Frames(2);
  ExpectColor(Within(), kNightIn);
  // The frame limit keeps a clock that never turns from looping forever; the assertion below then
  // fails on the empty list.
  int frames = 0;
  while (dayNights.empty() && frames++ < 60) Frames(1);
  ASSERT_EQ(dayNights, (std::vector<int>{6}));
  EXPECT_EQ(GameTimeLineMgr::Instance()->hours, 6);
  Seconds(2);
  EXPECT_LT(Within().r, 0.99f);  // still fading
  Seconds(8.1);
  ExpectColor(Within(), engine::Color::White());
  ExpectColor(Outside(), engine::Color::White());
}

TEST_F(SkinItemDayNightTest, ANewFadeReplacesTheRunningOne) {
  StoreTime(12, 0);
  MakeClock();
  MakeTint();
  Frames(2);
  hub->DayNight(20);
  Seconds(3);
  // This turn arrives 3 s into the ten-second night fade, and the new fade gets its own full ten
  // seconds from here.
  hub->DayNight(6);
  Seconds(10.1);
  ExpectColor(Within(), engine::Color::White());
  ExpectColor(Outside(), engine::Color::White());
}

TEST_F(SkinItemDayNightTest, FocusLossStoresTheExactMinuteAndQuitAlsoLeavesTheMaterialsWhite) {
  StoreTime(21, 0);
  MakeClock();
  MakeTint();
  Seconds(59 / 3.0 / 2);  // to about 21:29
  int minute = GameTimeLineMgr::Instance()->minutes;
  ASSERT_GT(minute, 20);
  engine::World::Get().SendFocus(false);
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("GameTime_Hours", -1), 21);
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("GameTime_Minutes", -1), minute);
  ExpectColor(Within(), kNightIn);

  // Lets the clock move on about three minutes, so the minute stored on quitting differs from the
  // one stored on focus loss.
  Seconds(1);
  engine::World::Get().SendQuit();
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("GameTime_Minutes", -1), GameTimeLineMgr::Instance()->minutes);
  EXPECT_GT(GameTimeLineMgr::Instance()->minutes, minute);
  ExpectColor(Within(), engine::Color::White());
  ExpectColor(Outside(), engine::Color::White());

  engine::World::Get().Reset();
  Restart();
  auto* clock = MakeClock();
  EXPECT_EQ(clock->hours, 21);
  // Only whole minutes are stored, so the running minute count resumes without a fraction.
  EXPECT_EQ(clock->curMinutes, static_cast<float>(clock->minutes));
  EXPECT_GT(clock->minutes, minute);
}

TEST_F(SkinItemDayNightTest, QuitDuringAFadeLeavesWhite) {
  StoreTime(12, 0);
  MakeClock();
  MakeTint();
  Frames(2);
  hub->DayNight(20);
  Seconds(4);
  engine::World::Get().SendQuit();
  ExpectColor(Within(), engine::Color::White());
  // By now 11 s have passed since the turn, so a fade still running would have reached the night
  // colour.
  Seconds(7);  // the fade was stopped, not left to finish
  ExpectColor(Within(), engine::Color::White());
}

}  // namespace
}  // namespace malltest
