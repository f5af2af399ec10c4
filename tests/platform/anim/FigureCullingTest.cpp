// Figures off screen: they are neither posed nor drawn, yet their time, events and completions run
// exactly as on screen (the game's people act on them), one coming back shows its pose of the
// moment at once, and the reach that decides it holds every pose of every rig the game ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationState.h"
#include "platform/anim/FigureFixture.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonReach.h"
#include "platform/render/FrameRenderer.h"
#include "support/RecordingBackend.h"

namespace engine::test {
namespace {

// What one figure reported: each event and completion, with the track time it came at.
struct Heard {
  std::vector<std::string> what;
  std::vector<float> when;
};

void Listen(SkeletonAnimation* fig, Heard& heard) {
  fig->State().OnEvent([&heard](TrackEntry& e, const EventKey& k) {
    heard.what.push_back(k.name);
    heard.when.push_back(static_cast<float>(e.trackTime));
  });
  fig->State().OnComplete([&heard](TrackEntry& e) {
    heard.what.push_back("complete");
    heard.when.push_back(static_cast<float>(e.trackTime));
  });
}

struct TimeCase {
  const char* name;
  int frames;  // at 60 a second; "ticks" loops every 0.5 s with events at 0 and 0.25 s
  int loops;   // completions expected
};

void PrintTo(const TimeCase& c, std::ostream* os) {
  *os << c.name;
}

class OffScreenTime : public FigureFixture, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(OffScreenTime, FiguresOffScreenCompleteAndFireExactlyAsOnScreen) {
  const TimeCase& c = GetParam();
  MainCamera();  // x within ±2.8 is on screen
  const char* fields = R"("skeleton": "Skeletons/Box", "animationName": "ticks", "loop": true)";
  SkeletonAnimation* shown = Figure(fields);
  SkeletonAnimation* hidden = Figure(fields);
  SkeletonAnimation* blinking = Figure(fields);  // in and out of view every 7 frames
  ASSERT_TRUE(shown && hidden && blinking);
  hidden->GetNode()->SetLocalPosition({100, 0, 0});
  Heard a, b, k;
  Listen(shown, a);
  Listen(hidden, b);
  Listen(blinking, k);
  auto* rec = new RecordingBackend(540, 960);
  FrameRenderer fr{std::unique_ptr<RenderBackend>(rec)};
  for (int i = 0; i < c.frames; ++i) {
    blinking->GetNode()->SetLocalPosition({(i / 7) % 2 ? -100.0f : 0.0f, 0, 0});
    World::Get().Step(1.0f / 60);
    fr.Render();
  }
  EXPECT_EQ(std::count(a.what.begin(), a.what.end(), "complete"), c.loops);
  EXPECT_EQ(b.what, a.what);
  EXPECT_EQ(b.when, a.when);
  EXPECT_EQ(k.what, a.what);
  EXPECT_EQ(k.when, a.when);
  EXPECT_EQ(hidden->State().GetCurrent(0)->trackTime, shown->State().GetCurrent(0)->trackTime);
  // The hidden figure was really left out: it never looked a picture up.
  EXPECT_EQ(hidden->PictureLookups(), 0);
  EXPECT_GT(shown->PictureLookups(), 0);
}

INSTANTIATE_TEST_SUITE_P(Durations, OffScreenTime,
                         ::testing::Values(TimeCase{"QuarterLoop", 15, 0}, TimeCase{"JustOneLoop", 31, 1},
                                           TimeCase{"SevenLoopsAndABit", 215, 7}, TimeCase{"AMinute", 3600, 120}),
                         [](const ::testing::TestParamInfo<TimeCase>& p) { return std::string(p.param.name); });

using FigureCulling = FigureFixture;

TEST_F(FigureCulling, AFigureComingBackShowsItsPoseOfTheMomentAtOnce) {
  MainCamera();
  const char* fields = R"("skeleton": "Skeletons/Box", "animationName": "spin", "loop": true)";
  SkeletonAnimation* away = Figure(fields);
  SkeletonAnimation* twin = Figure(fields);  // always in view, at the same place
  ASSERT_TRUE(away && twin);
  auto* rec = new RecordingBackend(540, 960);
  FrameRenderer fr{std::unique_ptr<RenderBackend>(rec)};
  fr.Render();  // both drawn once at the start, so a kept pose would be the setup one
  ASSERT_EQ(rec->geometry.size(), 4u);
  away->GetNode()->SetLocalPosition({-100, 0, 0});
  for (int i = 0; i < 30; ++i) {
    World::Get().Step(1.0f / 60);
    fr.Render();
    ASSERT_EQ(rec->geometry.size(), 2u);
  }
  away->GetNode()->SetLocalPosition({0, 0, 0});
  fr.Render();
  ASSERT_EQ(rec->geometry.size(), 4u);
  for (size_t g = 0; g < 2; ++g)
    for (size_t v = 0; v < 4; ++v) {
      EXPECT_FLOAT_EQ(rec->geometry[g].vertices[v].position.x, rec->geometry[g + 2].vertices[v].position.x);
      EXPECT_FLOAT_EQ(rec->geometry[g].vertices[v].position.y, rec->geometry[g + 2].vertices[v].position.y);
    }
  // Half a second into a quarter turn a second: the body's lower-left corner, (-1, -2) from the hip
  // at (0, 2), turned 45 degrees.
  const float c = std::cos(3.14159265f / 4), s = std::sin(3.14159265f / 4);
  EXPECT_NEAR(rec->geometry[0].vertices[0].position.x, 270 + 96 * (-c + 2 * s), 0.05f);
  EXPECT_NEAR(rec->geometry[0].vertices[0].position.y, 480 - 96 * (2 - s - 2 * c), 0.05f);
}

struct PlaceCase {
  const char* name;
  Vec2 at;
  float scale;
  bool drawn;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

// The test rig without its animations, so its reach is tight: 5.03 from its origin.
class FigurePlacement : public FigureFixture, public ::testing::WithParamInterface<PlaceCase> {
 protected:
  void SetUp() override {
    FigureFixture::SetUp();
    nlohmann::json still = nlohmann::json::parse(kTestSkeleton);
    still.erase("animations");
    std::ofstream(dir / "Skeletons/Still.json") << still.dump();
  }
};

// The view is x within ±2.8125, y within ±5; the still figure spans x -1..1.25 and y 0..4 from its
// origin (its body x ±1, its arm x 0.75..1.25).
TEST_P(FigurePlacement, AFigureIsDrawnWhenAnyOfItShowsAndLeftOutOtherwise) {
  const PlaceCase& c = GetParam();
  MainCamera();
  SkeletonAnimation* fig = Figure(R"("skeleton": "Skeletons/Still")");
  ASSERT_TRUE(fig && fig->Valid());
  EXPECT_NEAR(fig->SkeletonDataRef()->reach, 4 + std::hypot(2.0f, 0.5f) / 2, 1e-4f);  // the arm's far corner
  fig->GetNode()->SetLocalPosition({c.at.x, c.at.y, 0});
  fig->GetNode()->SetLocalScale({c.scale, std::fabs(c.scale), 1});
  auto* rec = new RecordingBackend(540, 960);
  FrameRenderer fr{std::unique_ptr<RenderBackend>(rec)};
  fr.Render();
  EXPECT_EQ(!rec->geometry.empty(), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Edges, FigurePlacement,
                         ::testing::Values(PlaceCase{"Centre", {0, 0}, 1, true},
                                           PlaceCase{"ArmEdgeInFromTheLeft", {-4.0f, 0}, 1, true},
                                           PlaceCase{"JustOutLeft", {-4.2f, 0}, 1, false},
                                           PlaceCase{"HeadInFromBelow", {0, -8.5f}, 1, true},
                                           PlaceCase{"JustOutBelow", {0, -9.5f}, 1, false},
                                           PlaceCase{"MirroredArmInFromTheRight", {4.0f, 0}, -1, true},
                                           PlaceCase{"GrownTenfoldInFromFarLeft", {-12, -20}, 10, true},
                                           PlaceCase{"FarAway", {500, 500}, 1, false}),
                         [](const ::testing::TestParamInfo<PlaceCase>& p) { return std::string(p.param.name); });

// Every corner of every attachment shown, over each animation's keys and between them, alone and
// crossfading from each other animation, lies within the rig's reach.
void ExpectReachHolds(const std::shared_ptr<const SkeletonData>& data) {
  ASSERT_TRUE(data);
  SCOPED_TRACE(data->origin);
  Skeleton sk(data);
  float farthest = 0;
  auto measure = [&] {
    sk.UpdateWorldTransforms();
    for (size_t i = 0; i < sk.slots.size(); ++i) {
      if (!sk.slots[i].attachment) continue;
      Vec2 q[4];
      sk.AttachmentCorners(static_cast<int>(i), q);
      for (Vec2 p : q) farthest = std::max(farthest, std::hypot(p.x, p.y));
    }
  };
  measure();
  std::vector<const AnimationData*> froms{nullptr};  // none, then each animation
  for (const AnimationData& a : data->animations) froms.push_back(&a);
  for (const AnimationData& to : data->animations)
    for (const AnimationData* from : froms) {
      AnimationState state;
      state.SetData(data);
      if (from) {
        state.SetAnimation(0, from->name, true);
        state.SetMix(from->name, to.name, 1);
      }
      state.SetAnimation(0, to.name, true);
      const float span = std::max(to.duration, 0.01f);
      for (int step = 0; step <= 40; ++step) {
        state.Apply(sk);
        measure();
        state.Update(span / 40);
      }
    }
  EXPECT_LE(farthest, data->reach * 1.0001f + 1e-4f);
  EXPECT_GT(data->reach, 0);
}

TEST(SkeletonReach, HoldsEveryPoseOfTheTestRig) {
  ExpectReachHolds(SkeletonData::Parse(kTestSkeleton, "test"));
}

TEST(SkeletonReach, HoldsEveryPoseOfEveryShippedRig) {
  int rigs = 0;
  const std::filesystem::path root = std::filesystem::path(MT_SOURCE_DIR) / "Resources" / "Skeletons";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    ExpectReachHolds(SkeletonData::Parse(text.str(), entry.path().string()));
    ++rigs;
  }
  EXPECT_GT(rigs, 5);
}

TEST(SkeletonReach, CountsKeyedMovesAndGrowthAndEveryAttachment) {
  // One bone moved 3 along x by a key and grown 2x by another: its 2 x 2 attachment at (1, 0)
  // reaches 3 + 2 * (1 + sqrt 2). A second, larger attachment only a key could show counts too.
  const char* rig = R"({"bones": [{"name": "root"}, {"name": "b", "parent": "root"}],
    "slots": [{"name": "s", "bone": "b", "attachment": "small"}],
    "skins": {"default": {"s": {"small": {"x": 1, "width": 2, "height": 2}}}},
    "animations": {"move": {"bones": {"b": {"translate": [{"time": 0, "x": 3, "y": 0}]}}},
                   "grow": {"bones": {"b": {"scale": [{"time": 0, "x": 2, "y": 1}]}}}}})";
  auto data = SkeletonData::Parse(rig, "rig");
  ASSERT_TRUE(data);
  EXPECT_NEAR(data->reach, 3 + 2 * (1 + std::sqrt(2.0f)), 1e-4f);
  std::string withBig = rig;
  withBig.replace(withBig.find(R"("small": {"x": 1)"), 0, R"("big": {"width": 20, "height": 0}, )");
  auto big = SkeletonData::Parse(withBig, "big");
  ASSERT_TRUE(big);
  EXPECT_NEAR(big->reach, 3 + 2 * 10, 1e-4f);
}

}  // namespace
}  // namespace engine::test
