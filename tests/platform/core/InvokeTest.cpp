// Scheduled calls: when they fire (times, not only counts), which one a cancel
// reaches, and repeating periods that are not a whole number of frames.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

using namespace engine;

namespace {

class Host : public Component {};

class InvokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    World::Get().Reset();
    host = Node::Create("host")->AddComponent<Host>();
  }
  void TearDown() override { World::Get().Reset(); }
  static void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) World::Get().Step(dt);
  }
  Host* host = nullptr;
};

// The frame time at which a call due at `due` fires: the first frame at or after it.
void ExpectFiredAt(double firedAt, double due, double frame) {
  EXPECT_GE(firedAt, due - 1e-5) << "due at " << due;
  EXPECT_LT(firedAt, due + frame - 1e-4) << "due at " << due;
}

TEST_F(InvokeTest, SingleAndRepeatingCallsFireAtTheirOwnTimes) {
  std::vector<double> once, rep;
  host->Invoke([&] { once.push_back(Time::time()); }, 0.5f);
  host->InvokeRepeating([&] { rep.push_back(Time::time()); }, 0.1f, 0.25f);
  Frames(60);
  ASSERT_EQ(once.size(), 1u);
  ExpectFiredAt(once[0], 0.5, 1.0 / 60);
  ASSERT_EQ(rep.size(), 4u);
  for (size_t k = 0; k < rep.size(); ++k) ExpectFiredAt(rep[k], 0.1 + 0.25 * k, 1.0 / 60);
}

TEST_F(InvokeTest, IdsAreUniqueAcrossKindsAndComponents) {
  Host* other = Node::Create("other")->AddComponent<Host>();
  std::vector<long long> ids = {host->Invoke([] {}, 1), host->InvokeRepeating([] {}, 1, 1), other->Invoke([] {}, 1),
                                other->InvokeRepeating([] {}, 1, 1)};
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_NE(ids[i], 0);
    for (size_t j = 0; j < i; ++j) EXPECT_NE(ids[i], ids[j]);
  }
}

TEST_F(InvokeTest, CancelInvokeByIdCancelsThatCallOnly) {
  // Cancel each of the two in turn; the other keeps its own time.
  for (int cancel : {0, 1}) {
    SCOPED_TRACE(cancel == 0 ? "cancel the single call" : "cancel the repeating call");
    World::Get().Reset();
    host = Node::Create("host")->AddComponent<Host>();
    std::vector<double> once, rep;
    long long a = host->Invoke([&] { once.push_back(Time::time()); }, 0.5f);
    long long b = host->InvokeRepeating([&] { rep.push_back(Time::time()); }, 0.1f, 0.25f);
    EXPECT_TRUE(host->IsInvoking(a));
    EXPECT_TRUE(host->IsInvoking(b));
    EXPECT_TRUE(host->CancelInvoke(cancel == 0 ? a : b));
    EXPECT_FALSE(host->IsInvoking(cancel == 0 ? a : b));
    EXPECT_FALSE(host->CancelInvoke(cancel == 0 ? a : b));  // already gone
    Frames(60);
    EXPECT_EQ(once.size(), cancel == 0 ? 0u : 1u);
    EXPECT_EQ(rep.size(), cancel == 1 ? 0u : 4u);
    if (!once.empty()) ExpectFiredAt(once[0], 0.5, 1.0 / 60);
    if (!rep.empty()) ExpectFiredAt(rep[0], 0.1, 1.0 / 60);
  }
}

TEST_F(InvokeTest, CancelInvokeOfAnotherComponentsIdIsRefused) {
  Host* other = Node::Create("other")->AddComponent<Host>();
  int calls = 0;
  long long mine = host->Invoke([&] { ++calls; }, 0.1f);
  other->Invoke([] {}, 0.1f);
  EXPECT_FALSE(other->CancelInvoke(mine));
  Frames(10);
  EXPECT_EQ(calls, 1);
}

// Call k of a repeating call fires at the first frame at or after delay + k * rate,
// whatever the frame time, and the count over a minute is exact.
TEST_F(InvokeTest, RepeatingPeriodDoesNotDriftWhenItIsNotAWholeNumberOfFrames) {
  struct Case {
    const char* name;
    std::vector<float> frames;  // frame times, repeated
  };
  const Case cases[] = {
      {"60 fps", {1.0f / 60}},
      {"30 fps", {1.0f / 30}},
      {"58.8 fps", {0.017f}},
      {"43 fps", {0.023f}},
      {"uneven", {0.01f, 0.031f, 0.017f}},
      {"capped frames", {0.1f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    host = Node::Create("host")->AddComponent<Host>();
    std::vector<double> fired;
    host->InvokeRepeating([&] { fired.push_back(Time::time()); }, 1.2, 1.2);
    float longest = 0;
    for (float f : c.frames) longest = std::max(longest, f);
    size_t i = 0;
    while (Time::time() < 60.0 + 1e-3) World::Get().Step(c.frames[i++ % c.frames.size()]);
    EXPECT_EQ(fired.size(), 50u);
    for (size_t k = 0; k < fired.size(); ++k) ExpectFiredAt(fired[k], 1.2 * (k + 1), longest);
  }
}

TEST_F(InvokeTest, ARepeatingCallFasterThanTheFrameCatchesUpInOrder) {
  // A 0.1 s frame holds two calls of a 0.05 s period; none is lost.
  std::vector<double> fired;
  host->InvokeRepeating([&] { fired.push_back(Time::time()); }, 0.05f, 0.05f);
  Frames(10, 0.1f);
  EXPECT_EQ(fired.size(), 20u);
}

TEST_F(InvokeTest, ARateThatIsNotAboveZeroIsRefusedAndCallsOnce) {
  for (double rate : {0.0, -1.0, std::nan(""), static_cast<double>(INFINITY)}) {
    SCOPED_TRACE(rate);
    World::Get().Reset();
    host = Node::Create("host")->AddComponent<Host>();
    int calls = 0;
    long long id = host->InvokeRepeating([&] { ++calls; }, 0.1f, rate);
    EXPECT_NE(id, 0);
    Frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host->IsInvoking());
  }
}

TEST_F(InvokeTest, ACallScheduledWithNoDelayFromACallWaitsForTheNextFrame) {
  // A call that schedules itself again at once must not loop within one frame.
  int calls = 0;
  std::function<void()> again = [&] {
    ++calls;
    host->Invoke(again, 0);
  };
  host->Invoke(again, 0);
  Frames(5);
  EXPECT_EQ(calls, 5);
}

}  // namespace
