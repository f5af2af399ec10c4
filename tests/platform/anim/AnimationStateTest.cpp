// Tracks over time: completions per loop and for a one-shot, events, queueing with
// delays, crossfade weights, unknown names, and handlers that change or end the state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TestSkeletons.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

class AnimationStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = SkeletonData::Parse(test::kTestSkeleton, "test");
    ASSERT_TRUE(data);
    state = std::make_unique<AnimationState>(data);
    state->OnComplete([this](TrackEntry& e) { heard.push_back("complete " + e.animationName); });
    state->OnEvent([this](TrackEntry& e, const EventKey& k) { heard.push_back(k.name + " " + e.animationName); });
  }
  // Steps n updates of dt.
  void Run(int n, float dt) {
    for (int i = 0; i < n; ++i) state->Update(dt);
  }
  int Count(const std::string& what) const { return static_cast<int>(std::count(heard.begin(), heard.end(), what)); }
  float HipRotation() {
    Skeleton sk(data);
    state->Apply(sk);
    return sk.bones[1].rotation;
  }

  std::shared_ptr<const SkeletonData> data;
  std::unique_ptr<AnimationState> state;
  std::vector<std::string> heard;
};

struct CountCase {
  const char* animation;
  bool loop;
  int steps;
  float dt;
  int completes;
};

TEST_F(AnimationStateTest, CompletesAtEveryLoopEndAndOnceForAOneShot) {
  // spin lasts 1 s; dt 0.125 is exact in binary, so the counts are too.
  const CountCase cases[] = {
      {"spin", true, 7, 0.125f, 0},       {"spin", true, 8, 0.125f, 1},  {"spin", true, 24, 0.125f, 3},
      {"spin", false, 7, 0.125f, 0},      {"spin", false, 8, 0.125f, 1}, {"spin", false, 40, 0.125f, 1},
      {"spin", true, 1, 3.5f, 3},  // one long step reports every loop end it passes
      {"ticks", true, 121, 1.0f / 60, 4},
  };
  for (const CountCase& c : cases) {
    heard.clear();
    state->SetAnimation(0, c.animation, c.loop);
    Run(c.steps, c.dt);
    EXPECT_EQ(Count(std::string("complete ") + c.animation), c.completes)
        << c.animation << (c.loop ? " loop " : " once ") << c.steps << " x " << c.dt;
    EXPECT_EQ(state->GetCurrent(0)->completions, c.completes);
  }
}

TEST_F(AnimationStateTest, AOneShotHoldsItsLastFrame) {
  state->SetAnimation(0, "spin", false);
  Run(20, 0.125f);
  EXPECT_FLOAT_EQ(HipRotation(), 90);
  EXPECT_TRUE(state->GetCurrent(0)->IsComplete());
}

TEST_F(AnimationStateTest, EventsFireOncePerPassInOrderBeforeTheCompletion) {
  state->SetAnimation(0, "ticks", true);
  Run(4, 0.125f);  // 0.5 s: one pass
  EXPECT_EQ(heard, (std::vector<std::string>{"start ticks", "mid ticks", "complete ticks"}));
  heard.clear();
  Run(3, 0.125f);  // the next pass begins: start again, then mid once playback has passed 0.25
  EXPECT_EQ(heard, (std::vector<std::string>{"start ticks", "mid ticks"}));
  heard.clear();
  state->SetAnimation(0, "ticks", true);
  state->Update(1.0f);  // two passes in one step
  EXPECT_EQ(Count("start ticks"), 2);
  EXPECT_EQ(Count("mid ticks"), 2);
  EXPECT_EQ(Count("complete ticks"), 2);
}

TEST_F(AnimationStateTest, EventValuesReachTheHandler) {
  int value = 0;
  std::string text;
  state->OnEvent([&](TrackEntry&, const EventKey& k) {
    if (k.name == "mid") value = k.intValue, text = k.stringValue;
  });
  state->SetAnimation(0, "ticks", false);
  Run(3, 0.125f);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(text, "s");
}

TEST_F(AnimationStateTest, AddAnimationQueuesAfterTheEndOrADelay) {
  state->SetAnimation(0, "shot", false);  // 0.5 s
  TrackEntry* next = state->AddAnimation(0, "spin", true, 0);
  ASSERT_TRUE(next);
  EXPECT_FLOAT_EQ(next->delay, 0.5f);
  Run(3, 0.125f);
  EXPECT_EQ(state->GetCurrent(0)->animationName, "shot");
  Run(1, 0.125f);
  EXPECT_EQ(state->GetCurrent(0)->animationName, "spin");
  EXPECT_EQ(Count("complete shot"), 1);  // the one-shot's end is reported though it was replaced that step

  // A positive delay counts from the previous entry's start; a queued entry follows the queued one.
  state->SetAnimation(0, "spin", true);
  state->AddAnimation(0, "shot", false, 0.25f);
  TrackEntry* third = state->AddAnimation(0, "ticks", true, 0);
  EXPECT_FLOAT_EQ(third->delay, 0.5f);  // the end of "shot"
  Run(2, 0.125f);
  EXPECT_EQ(state->GetCurrent(0)->animationName, "shot");
  Run(4, 0.125f);
  EXPECT_EQ(state->GetCurrent(0)->animationName, "ticks");

  // After a looping entry a zero delay waits for the end of its current loop.
  state->SetAnimation(0, "spin", true);
  Run(12, 0.125f);  // 1.5 s into a 1 s loop
  TrackEntry* after = state->AddAnimation(0, "shot", false, 0);
  EXPECT_FLOAT_EQ(after->delay, 2.0f);
  Run(3, 0.125f);
  EXPECT_EQ(state->GetCurrent(0)->animationName, "spin");
  Run(1, 0.125f);
  EXPECT_EQ(state->GetCurrent(0)->animationName, "shot");

  // On an empty track it starts after its delay.
  state->ClearTracks();
  state->AddAnimation(1, "shot", false, 0.25f);
  EXPECT_EQ(state->GetCurrent(1), nullptr);
  Run(2, 0.125f);
  EXPECT_EQ(state->GetCurrent(1)->animationName, "shot");
}

TEST_F(AnimationStateTest, MixingCrossfadesOverTheMixDuration) {
  state->SetAnimation(0, "spin", false);
  Run(8, 0.125f);  // held at 90
  state->SetMix("spin", "shot", 0.5f);
  TrackEntry* e = state->SetAnimation(0, "shot", false);  // shot leaves the hip at 0
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->mixingFrom);
  const float expected[] = {90, 67.5f, 45, 22.5f, 0, 0};
  for (float want : expected) {
    EXPECT_NEAR(HipRotation(), want, 1e-3f) << "after " << e->mixTime;
    state->Update(0.125f);
  }
  EXPECT_FALSE(e->mixingFrom);  // the old entry is let go once the mix is done
  // Without a mix the change is at once.
  state->SetMix("spin", "shot", 0);
  state->SetAnimation(0, "spin", false);
  Run(8, 0.125f);
  state->SetAnimation(0, "shot", false);
  EXPECT_NEAR(HipRotation(), 0, 1e-3f);
  // defaultMix applies to pairs without their own.
  state->defaultMix = 1;
  state->SetAnimation(0, "spin", false);
  EXPECT_FLOAT_EQ(state->GetCurrent(0)->mixDuration, 1);
}

TEST_F(AnimationStateTest, UnknownOrEmptyNamesEmptyTheTrackAndLogOnce) {
  state->SetAnimation(0, "spin", true);
  Run(2, 0.125f);
  LogCapture capture;
  EXPECT_EQ(state->SetAnimation(0, "daiji", true), nullptr);
  EXPECT_EQ(state->GetCurrent(0), nullptr);
  EXPECT_FLOAT_EQ(HipRotation(), 0);  // setup pose
  AnimationState other(data);
  for (int i = 0; i < 10; ++i) other.SetAnimation(0, "daiji", true);
  EXPECT_EQ(state->SetAnimation(0, "", true), nullptr);
  EXPECT_EQ(state->AddAnimation(0, "daiji", true, 0), nullptr);
  EXPECT_EQ(capture.Errors(), 1);
  Run(10, 0.125f);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(state->SetAnimation(AnimationState::kMaxTracks, "spin", true), nullptr);
}

TEST_F(AnimationStateTest, HigherTracksOverrideWhatTheyKey) {
  state->SetAnimation(0, "spin", false);
  state->SetAnimation(1, "move", false);
  Run(4, 0.125f);
  Skeleton sk(data);
  state->Apply(sk);
  EXPECT_NEAR(sk.bones[1].rotation, 45, 1e-3f);  // from track 0
  EXPECT_NEAR(sk.bones[1].x, 2, 1e-3f);          // from track 1
  state->ClearTrack(1);
  state->Apply(sk);
  EXPECT_NEAR(sk.bones[1].x, 0, 1e-3f);
}

TEST_F(AnimationStateTest, ACompletionHandlerMaySetAnotherAnimation) {
  state->OnComplete([this](TrackEntry& e) {
    if (e.animationName == "shot") state->SetAnimation(0, "spin", true);
  });
  state->SetAnimation(0, "shot", false);
  Run(4, 0.125f);
  EXPECT_EQ(state->GetCurrent(0)->animationName, "spin");
  Run(8, 0.125f);
  EXPECT_EQ(Count("complete spin"), 1);
  EXPECT_EQ(Count("complete shot"), 1);
}

TEST_F(AnimationStateTest, AHandlerThatClearsTheTracksSilencesTheRest) {
  // Two tracks end in the same step; the first handler clears everything, so the second says nothing.
  state->OnComplete([this](TrackEntry&) { state->ClearTracks(); });
  state->SetAnimation(0, "shot", false);
  state->SetAnimation(1, "ticks", false);
  Run(4, 0.125f);
  EXPECT_EQ(Count("complete shot"), 1);
  EXPECT_EQ(Count("complete ticks"), 0);
  EXPECT_EQ(state->GetCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, AHandlerMayDestroyTheState) {
  int after = 0;
  state->OnEvent([this](TrackEntry&, const EventKey& k) {
    if (k.name == "start") state.reset();
  });
  state->OnEvent([&](TrackEntry&, const EventKey&) { ++after; });
  state->SetAnimation(0, "ticks", true);
  state->Update(2.0f);  // many events and completions pending when the first handler runs
  EXPECT_EQ(state, nullptr);
  EXPECT_EQ(after, 0);
}

TEST_F(AnimationStateTest, AHandlerMayStepTheStateAgain) {
  // The nested step reports its own ends and events at once; the outer step's reports carry on after.
  bool nested = false;
  state->OnEvent([&](TrackEntry&, const EventKey& k) {
    if (k.name != "mid" || nested) return;
    nested = true;
    state->Update(0.25f);  // 0.3 -> 0.55: the pass ends and the next one starts
  });
  state->SetAnimation(0, "ticks", true);
  state->Update(0.3f);
  EXPECT_EQ(heard, (std::vector<std::string>{"start ticks", "mid ticks", "complete ticks", "start ticks"}));
  heard.clear();
  for (int i = 0; i < 3; ++i) state->Update(0.25f);  // 0.55 -> 1.3: mid, end, start, mid
  EXPECT_EQ(heard, (std::vector<std::string>{"mid ticks", "complete ticks", "start ticks", "mid ticks"}));
  EXPECT_EQ(state->GetCurrent(0)->completions, 2);
}

TEST_F(AnimationStateTest, HandlersMayUnsubscribeThemselvesAndOthers) {
  int firstCalls = 0, secondCalls = 0;
  int second = 0;
  int first = state->OnComplete([&](TrackEntry&) {
    ++firstCalls;
    state->Unsubscribe(second);
  });
  second = state->OnComplete([&](TrackEntry&) { ++secondCalls; });
  state->SetAnimation(0, "spin", true);
  Run(16, 0.125f);
  EXPECT_EQ(firstCalls, 2);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_TRUE(state->Unsubscribe(first));
  EXPECT_FALSE(state->Unsubscribe(first));
}

TEST_F(AnimationStateTest, HostileStepsChangeNothing) {
  state->SetAnimation(0, "spin", true);
  state->Update(std::nanf(""));
  state->Update(-1);
  state->Update(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(state->GetCurrent(0)->trackTime, 0);
  state->Update(1e9f);  // a huge step reports a bounded number of loop ends
  EXPECT_EQ(Count("complete spin"), 1000);
}

}  // namespace
}  // namespace engine
