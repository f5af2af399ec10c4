// Track time over long runs: a track keeps its time in the same precision as the crossing tests
// that read it, so every event fires in exactly one frame per pass, every loop end completes once,
// and a loop that has played for weeks of game time still plays at its own speed. The game drives
// its logic from completions, so the counts are checked exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonData.h"

namespace engine {
namespace {

constexpr double kDay = 86400;

// One looping animation of the given length with an event ("tick") at eventTime.
std::shared_ptr<const SkeletonData> LoopOf(float duration, float eventTime) {
  std::string json = R"({"bones": [{"name": "root"}], "animations": {"loop": {"bones": {"root": {"rotate": [)"
                     R"({"time": 0, "angle": 0}, {"time": )" +
                     std::to_string(duration) + R"(, "angle": 90}]}}, "events": [{"time": )" +
                     std::to_string(eventTime) + R"(, "name": "tick"}]}}})";
  auto data = SkeletonData::Parse(json, "loop.json");
  EXPECT_TRUE(data) << json;
  return data;
}

// A state playing the loop, counting what it reports.
struct Counted {
  std::unique_ptr<AnimationState> state;
  TrackEntry* entry = nullptr;
  long long completions = 0, events = 0;
  long long eventFrames = 0;  // frames in which at least one event fired
  bool firedThisFrame = false;
  explicit Counted(std::shared_ptr<const SkeletonData> data) : state(std::make_unique<AnimationState>(data)) {
    entry = state->SetAnimation(0, "loop", true);
    state->OnComplete([this](TrackEntry&) { ++completions; });
    state->OnEvent([this](TrackEntry&, const EventKey&) {
      ++events;
      if (!firedThisFrame) ++eventFrames;
      firedThisFrame = true;
    });
  }
  void Step(float dt) {
    firedThisFrame = false;
    state->Update(dt);
  }
};

// How many times k >= 0 satisfies start + k * d <= end: the passes a time range reaches.
long long Reached(double start, double end, double d) {
  if (end < start) return 0;
  return static_cast<long long>(std::floor((end - start) / d)) + 1;
}

TEST(TrackTimeTest, EveryDurationCompletesAndFiresOncePerPass) {
  const float dt = 1.0f / 60;
  const int frames = 600;
  int wrong = 0;
  for (int k = 1; k <= 200; ++k) {
    const float d = 0.01f * static_cast<float>(k) + 0.003f;
    const float ev = d > 0.1f ? 0.1f : d / 2;
    SCOPED_TRACE("duration " + std::to_string(d));
    Counted c(LoopOf(d, ev));
    ASSERT_TRUE(c.entry);
    double total = 0;
    for (int i = 0; i < frames; ++i) {
      c.Step(dt);
      total += dt;
    }
    // The loop ends at d, 2d, ...; the event at ev, d + ev, ...
    const double dd = c.entry->Duration();
    const long long ends = static_cast<long long>(std::floor(total / dd));
    const long long evs = Reached(static_cast<double>(ev), total, dd);
    EXPECT_EQ(c.completions, ends);
    EXPECT_EQ(c.events, evs);
    // A pass shorter than a frame may fire twice in one frame; a longer one never fires in two.
    if (dd > dt) {
      EXPECT_EQ(c.eventFrames, evs);
    }
    wrong += c.completions != ends || c.events != evs;
  }
  EXPECT_EQ(wrong, 0);
}

struct LongRun {
  const char* name;
  double days;
};
void PrintTo(const LongRun& r, std::ostream* os) {
  *os << r.days << " days";
}

class LongLoopTest : public ::testing::TestWithParam<LongRun> {};

TEST_P(LongLoopTest, ALoopPlayedForDaysKeepsItsSpeedAndItsCounts) {
  const float d = 0.5f;
  Counted c(LoopOf(d, 0.1f));
  const double start = GetParam().days * kDay;
  c.entry->trackTime = start;
  double total = 0;
  for (int i = 0; i < 600; ++i) {
    c.Step(1.0f / 60);
    total += 1.0f / 60;
  }
  EXPECT_NEAR(c.entry->trackTime - start, total, 1e-6) << "plays at its own speed";
  EXPECT_EQ(c.completions,
            static_cast<long long>(std::floor((start + total) / d)) - static_cast<long long>(std::floor(start / d)));
  EXPECT_EQ(c.eventFrames, c.events);
}

INSTANTIATE_TEST_SUITE_P(Days, LongLoopTest,
                         ::testing::Values(LongRun{"OneAndAFifthDays", 1.2}, LongRun{"ThreeAndAHalfDays", 3.5},
                                           LongRun{"SixPointNineDays", 6.9}, LongRun{"ThirtyDays", 30}),
                         [](const ::testing::TestParamInfo<LongRun>& p) { return std::string(p.param.name); });

TEST(TrackTimeTest, ThirtyDaysOfPlayCountEveryLoopEnd) {
  // Thirty days in steps of 0.9 s (not a binary fraction) over a 0.7 s loop.
  const float dt = 0.9f, d = 0.7f;
  Counted c(LoopOf(d, 0.1f));
  const long long steps = static_cast<long long>(30 * kDay / 0.9);
  double total = 0;
  for (long long i = 0; i < steps; ++i) {
    c.state->Update(dt);
    total += dt;
  }
  EXPECT_EQ(c.completions, static_cast<long long>(std::floor(total / c.entry->Duration())));
  EXPECT_EQ(c.events, Reached(0.1f, total, c.entry->Duration()));
  EXPECT_NEAR(c.entry->trackTime, total, 1e-6);
}

}  // namespace
}  // namespace engine
