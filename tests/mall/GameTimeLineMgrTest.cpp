#include "mall/GameTimeLineMgr.h"

#include <algorithm>

#include "game/DevKeys.h"
#include "mall/ClockFixture.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "support/ParamNames.h"

namespace malltest {
namespace {

class GameTimeLineMgrTest : public ClockTest {
 protected:
  void TearDown() override {
    engine::Input::Reset();
    ClockTest::TearDown();
  }
};

TEST_F(GameTimeLineMgrTest, AFreshGameStartsAtSixWithTheNormalPace) {
  auto* clock = MakeClock();
  EXPECT_EQ(GameTimeLineMgr::Instance(), clock);
  EXPECT_EQ(clock->hours, 6);
  EXPECT_EQ(clock->minutes, 0);
  EXPECT_EQ(clock->curMinutes, 0);
  EXPECT_EQ(clock->speedTime(), 3);
}

TEST_F(GameTimeLineMgrTest, ASecondClockLeavesTheFirstAsTheInstance) {
  auto* first = MakeClock();
  MakeClock();
  EXPECT_EQ(GameTimeLineMgr::Instance(), first);
}

// A whole day through the physics step: every hour 1..24 exactly once, in order from 7, midnight as 24 and
// 0 never; sunrise and nightfall once each, at 20 and 6.
class FullDay : public GameTimeLineMgrTest, public ::testing::WithParamInterface<int> {};

TEST_P(FullDay, EveryHourIsAnnouncedOnceMidnightAsTwentyFour) {
  auto* clock = MakeClock();
  clock->setSpeedTime(GetParam());
  // 59 game minutes per hour at `pace` minutes a second, plus a little.
  double day = 24 * 59.0 / GetParam() + 0.5;
  Seconds(day);
  ASSERT_EQ(hours.size(), 24u);
  std::vector<int> expected;
  for (int i = 0; i < 24; ++i) expected.push_back((6 + i) % 24 + 1);
  EXPECT_EQ(hours, expected);
  EXPECT_EQ(std::count(hours.begin(), hours.end(), 0), 0);
  EXPECT_EQ(std::count(hours.begin(), hours.end(), 24), 1);
  EXPECT_EQ(dayNights, (std::vector<int>{20, 6}));
  EXPECT_EQ(clock->hours, 6);  // a full day later
  EXPECT_LE(clock->hours, 23);
}

INSTANTIATE_TEST_SUITE_P(Paces, FullDay, ::testing::Values(3, 20, 9), ::testing::PrintToStringParamName());

TEST_F(GameTimeLineMgrTest, AnHourLastsFiftyNineGameMinutesOfPhysicsSteps) {
  auto* clock = MakeClock();
  // 59 / 3 = 19.67 s: nothing at 19.5 s, the hour by 19.8 s, whatever the frame rate the steps run at.
  Seconds(19.5);
  EXPECT_TRUE(hours.empty());
  EXPECT_EQ(clock->minutes, 58);
  Seconds(0.3);
  EXPECT_EQ(hours, (std::vector<int>{7}));
  EXPECT_EQ(clock->hours, 7);
  EXPECT_EQ(clock->minutes, 0);
}

TEST_F(GameTimeLineMgrTest, TheHourTurnsWhenTheAccumulatorReachesFiftyNineAndDropsTheRest) {
  auto* clock = MakeClock();
  clock->minutes = 58;
  clock->curMinutes = 58.9f;
  clock->Advance(0.02f);  // 58.96
  EXPECT_EQ(clock->hours, 6);
  EXPECT_EQ(clock->minutes, 58);
  clock->setSpeedTime(20);
  clock->Advance(0.02f);  // 59.36: the hour turns and the 0.36 above it is dropped
  EXPECT_EQ(clock->hours, 7);
  EXPECT_EQ(clock->minutes, 0);
  EXPECT_EQ(clock->curMinutes, 0);
}

TEST_F(GameTimeLineMgrTest, TheMinuteIsTheAccumulatorRoundedHalvesAwayFromZero) {
  auto* clock = MakeClock();
  struct Case {
    float acc;
    int minute;
  };
  for (Case c : {Case{1.0f, 1}, Case{1.4f, 1}, Case{2.5f, 3}, Case{10.49f, 10}, Case{57.5f, 58}}) {
    clock->minutes = 0;
    clock->curMinutes = c.acc;
    clock->Advance(0);
    EXPECT_EQ(clock->minutes, c.minute) << c.acc;
  }
}

// Start times and what the next hour change announces and shows.
struct Turn {
  int h, m;
  int announced;
  int hourAfter;
  const char* label;
};

void PrintTo(const Turn& c, std::ostream* os) {
  *os << "from " << c.h << ":" << c.m << " to " << c.label;
}

class NextHour : public GameTimeLineMgrTest, public ::testing::WithParamInterface<Turn> {};

TEST_P(NextHour, AnnouncesAndShows) {
  const Turn& t = GetParam();
  StoreTime(t.h, t.m);
  auto* clock = MakeClock();
  auto* label = engine::Node::Create("TimeText")->AddComponent<engine::Text>();
  clock->timeText = label->Self<engine::Text>();
  EXPECT_EQ(clock->hours, t.h);
  EXPECT_EQ(clock->minutes, t.m);
  // Up to the frame of the hour change (05:59 turns at an accumulator of 60), no further.
  int frames = 0;
  while (hours.empty() && frames++ < 60 * 30) Frames(1);
  EXPECT_NEAR(frames / 60.0, (59 - t.m) / 3.0, 0.4);
  EXPECT_EQ(hours, (std::vector<int>{t.announced}));
  EXPECT_EQ(clock->hours, t.hourAfter);
  EXPECT_EQ(label->text, t.label);
}

INSTANTIATE_TEST_SUITE_P(Turns, NextHour,
                         ::testing::Values(Turn{23, 58, 24, 0, "00:00"}, Turn{0, 30, 1, 1, "01:00"},
                                           Turn{5, 59, 6, 6, "06:00"}, Turn{19, 0, 20, 20, "20:00"},
                                           Turn{9, 40, 10, 10, "10:00"}),
                         testnames::ByPrint());

TEST_F(GameTimeLineMgrTest, TheLabelHasTwoDigitsForHoursAndMinutes) {
  struct Case {
    int h, m;
    const char* text;
  };
  for (Case c : {Case{6, 5, "06:05"}, Case{13, 40, "13:40"}, Case{0, 0, "00:00"}, Case{9, 9, "09:09"},
                 Case{23, 58, "23:58"}, Case{10, 10, "10:10"}})
    EXPECT_EQ(GameTimeLineMgr::TimeText(c.h, c.m), c.text);
}

TEST_F(GameTimeLineMgrTest, TheLabelShowsZerosAtCreationAndTheMinuteOnceItTurns) {
  StoreTime(14, 7);
  auto* label = engine::Node::Create("TimeText")->AddComponent<engine::Text>();
  label->text = "--";
  auto* clock = MakeClock();  // finds the label by its name
  EXPECT_EQ(label->text, "00:00");
  Seconds(0.4);  // one game minute and a bit
  EXPECT_EQ(clock->minutes, 8);
  EXPECT_EQ(label->text, "14:08");
}

TEST_F(GameTimeLineMgrTest, ALabelThatAppearsLaterIsFoundWithinASecond) {
  auto* clock = MakeClock();
  Seconds(1);
  auto* label = engine::Node::Create("TimeText")->AddComponent<engine::Text>();
  Seconds(1.5);
  EXPECT_EQ(label->text, GameTimeLineMgr::TimeText(clock->hours, clock->minutes));
  EXPECT_NE(label->text, "");
}

// The clock is stored at every full hour: a crash (no quit, no focus loss) in the middle of an hour resumes at
// that hour's start, losing less than one game hour.
TEST_F(GameTimeLineMgrTest, ACrashMidHourLosesLessThanOneGameHour) {
  StoreTime(10, 0);
  MakeClock();
  Seconds(59 / 3.0 * 2.5);  // to about 12:30
  ASSERT_EQ(hours, (std::vector<int>{11, 12}));
  int playedMinutes = (GameTimeLineMgr::Instance()->hours - 10) * 60 + GameTimeLineMgr::Instance()->minutes;
  ASSERT_GT(GameTimeLineMgr::Instance()->minutes, 20);

  engine::World::Get().Reset();  // the process dies: no quit hooks run
  Restart();
  MakeHub();
  auto* clock = MakeClock();
  EXPECT_EQ(clock->hours, 12);
  EXPECT_EQ(clock->minutes, 0);
  int resumedMinutes = (clock->hours - 10) * 60 + clock->minutes;
  EXPECT_LT(playedMinutes - resumedMinutes, 60);
  EXPECT_GE(playedMinutes, resumedMinutes);
}

TEST_F(GameTimeLineMgrTest, MidnightIsStoredAsZero) {
  StoreTime(23, 50);
  MakeClock();
  Seconds(9 / 3.0 + 0.2);
  ASSERT_EQ(hours, (std::vector<int>{24}));
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("GameTime_Hours", -1), 0);
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("GameTime_Minutes", -1), 0);
}

TEST_F(GameTimeLineMgrTest, WithoutTheHubTheClockStillTurns) {
  engine::World::Get().Reset();
  auto* clock = MakeClock();
  Seconds(20);
  EXPECT_EQ(clock->hours, 7);
}

// The keyboard: A fast, D normal (each also sets the walking speed), Q sunrise, W nightfall.
struct KeyCase {
  const char* key;
  int pace;
  std::vector<bool> speeds;
  std::vector<int> dayNight;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << "key " << c.key;
}

class Keys : public GameTimeLineMgrTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, TheShortcutDoesWhatItSays) {
  const KeyCase& k = GetParam();
  DevKeys::SetEnabled(true);
  auto* clock = MakeClock();
  clock->setSpeedTime(5);
  engine::Input::InjectKey(k.key);
  engine::Input::BeginFrame();
  Frames(1);
  engine::Input::BeginFrame();
  Frames(1);
  EXPECT_EQ(clock->speedTime(), k.pace);
  EXPECT_EQ(npcSpeeds, k.speeds);
  EXPECT_EQ(dayNights, k.dayNight);
  DevKeys::SetEnabled(false);
}

// A player's keyboard moves nothing: the shortcuts are the developer's, off unless switched on.
TEST_P(Keys, WithoutTheDevelopersSwitchTheKeyDoesNothing) {
  DevKeys::SetEnabled(false);
  auto* clock = MakeClock();
  clock->setSpeedTime(5);
  engine::Input::InjectKey(GetParam().key);
  for (int i = 0; i < 2; ++i) {
    engine::Input::BeginFrame();
    Frames(1);
  }
  EXPECT_EQ(clock->speedTime(), 5);
  EXPECT_TRUE(npcSpeeds.empty());
  EXPECT_TRUE(dayNights.empty());
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, Keys,
                         ::testing::Values(KeyCase{"a", 9, {false}, {}}, KeyCase{"d", 3, {true}, {}},
                                           KeyCase{"q", 5, {}, {6}}, KeyCase{"w", 5, {}, {20}},
                                           KeyCase{"s", 5, {}, {}}),
                         testnames::ByPrint());

}  // namespace
}  // namespace malltest
