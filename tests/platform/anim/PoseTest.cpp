// Posing: bone world transforms from local values, attachment corners, skins,
// and the timelines written at a time (linear, stepped, attachments, colours).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TestSkeletons.h"

namespace engine {
namespace {

// Poses skeletons either by writing local bone values by hand or through an AnimationState, and
// compares the resulting numbers. World points and corners are read after UpdateWorldTransforms,
// which derives them from the local values. The animated tests call SetAnimation, Update to the
// wanted time, then Apply, which writes the pose into a Skeleton built on the same SkeletonData.
constexpr float kEps = 1e-4f;

struct PoseCase {
  const char* name;
  // The rows give x, y, rotation in degrees, then scale in x and y; an empty pair of braces is the
  // identity.
  BonePose parent;
  BonePose child;  // child of parent
  Vec2 local;      // a point in the child's space
  Vec2 world;      // where it lands
};

TEST(Pose, WorldTransformsComposeParentsFirst) {
  // A point is scaled, turned and moved by its own bone, then by the parent. In "both turned", (1,
  // 0) turns to (0, 1), moves to (1, 1), and the parent's turn brings it to (-1, 1). "scale then
  // turn" fixes the order: (1, 0) grows to (2, 0), then turns to (0, 2); turned first, it would
  // end at (0, 1).
  const PoseCase cases[] = {
      {"identity", {}, {}, {1, 2}, {1, 2}},
      {"moved", {3, 4, 0, 1, 1}, {1, 0, 0, 1, 1}, {0, 0}, {4, 4}},
      {"parent turned 90", {0, 0, 90, 1, 1}, {1, 0, 0, 1, 1}, {0, 0}, {0, 1}},
      {"both turned", {0, 0, 90, 1, 1}, {1, 0, 90, 1, 1}, {1, 0}, {-1, 1}},
      {"parent scaled", {0, 0, 0, 2, 3}, {1, 1, 0, 1, 1}, {1, 1}, {4, 6}},
      {"scale then turn", {0, 0, 0, 1, 1}, {0, 0, 90, 2, 1}, {1, 0}, {0, 2}},
      {"mirrored parent", {0, 0, 0, -1, 1}, {2, 0, 45, 1, 1}, {0, 0}, {-2, 0}},
      {"turn 180 then move", {5, 0, 180, 1, 1}, {1, 1, 0, 1, 1}, {0, 0}, {4, -1}},
  };
  auto data = std::make_shared<SkeletonData>();
  // A name and a parent index, -1 for none. The root keeps its identity pose, so "p" is placed
  // directly in world space.
  data->bones = {{"root", -1}, {"p", 0}, {"c", 1}};
  for (const PoseCase& c : cases) {
    Skeleton sk(data);
    sk.bones[1] = c.parent;
    sk.bones[2] = c.child;
    sk.UpdateWorldTransforms();
    Vec2 w = sk.world[2].TransformPoint(c.local);
    EXPECT_NEAR(w.x, c.world.x, kEps) << c.name;
    EXPECT_NEAR(w.y, c.world.y, kEps) << c.name;
  }
}

TEST(Pose, AttachmentCornersFollowTheBone) {
  auto data = SkeletonData::Parse(test::kTestSkeleton, "test");
  ASSERT_TRUE(data);
  Skeleton sk(data);
  sk.UpdateWorldTransforms();
  // The arm bone sits at (1, 2) turned 90; its picture is 2 x 0.5 centred 1 along the bone.
  Vec2 q[4];
  // The picture's centre lands at (1, 2) + (0, 1) = (1, 3). Once turned, its half extents are 0.25
  // in x and 1 in y, so opposite corners are (1.25, 2) and (0.75, 4).
  sk.AttachmentCorners(1, q);
  EXPECT_NEAR(q[0].x, 1.25f, kEps);  // lower-left: (-1, -0.25) turned 90 -> (0.25, -1), + (1, 1) + (1, 2)
  EXPECT_NEAR(q[0].y, 2.0f, kEps);
  EXPECT_NEAR(q[2].x, 0.75f, kEps);  // upper-right: (1, 0.25) -> (-0.25, 1) + (1, 3)
  EXPECT_NEAR(q[2].y, 4.0f, kEps);
}

TEST(Pose, SkinsFallBackToTheDefault) {
  auto data = SkeletonData::Parse(test::kTestSkeleton, "test");
  Skeleton sk(data);
  EXPECT_EQ(sk.slots[0].attachment->image, "red");
  EXPECT_TRUE(sk.SetSkin("blue"));
  EXPECT_EQ(sk.slots[0].attachment->image, "blue");
  EXPECT_EQ(sk.slots[1].attachment->image, "blue");  // the arm comes from the default skin
  // An unknown skin is refused and the one chosen before stays.
  EXPECT_FALSE(sk.SetSkin("green"));
  EXPECT_EQ(sk.SkinName(), "blue");
}

struct TimeCase {
  const char* animation;
  float time;
  float hipX, hipY, hipRotation, hipScaleY;
};

TEST(Pose, TimelinesInterpolateLinearlyOrStep) {
  auto data = SkeletonData::Parse(test::kTestSkeleton, "test");
  const TimeCase cases[] = {
      {"spin", 0, 0, 2, 0, 1},     {"spin", 0.25f, 0, 2, 22.5f, 1}, {"spin", 1, 0, 2, 90, 1},
      {"step", 0.49f, 0, 2, 0, 1}, {"step", 0.5f, 2, 2, 0, 1},      {"step", 0.75f, 2, 2, 0, 1},
      {"move", 0.5f, 2, 2, 0, 2},  {"move", 0.25f, 1, 2, 0, 1.5f},
  };
  for (const TimeCase& c : cases) {
    AnimationState state(data);
    // Played once, so that "spin" at 1 s stays on its last key, 90, and does not wrap round to the
    // start.
    state.SetAnimation(0, c.animation, false);
    state.Update(c.time);
    Skeleton sk(data);
    state.Apply(sk);
    EXPECT_NEAR(sk.bones[1].x, c.hipX, kEps) << c.animation << " at " << c.time;
    EXPECT_NEAR(sk.bones[1].y, c.hipY, kEps) << c.animation << " at " << c.time;  // added to the setup 2
    EXPECT_NEAR(sk.bones[1].rotation, c.hipRotation, kEps) << c.animation << " at " << c.time;
    EXPECT_NEAR(sk.bones[1].scaleY, c.hipScaleY, kEps) << c.animation << " at " << c.time;
  }
}

TEST(Pose, SlotTimelinesSwitchAttachmentsAndColours) {
  auto data = SkeletonData::Parse(test::kTestSkeleton, "test");
  AnimationState state(data);
  // One skeleton is reused throughout, so Apply must also undo what the previous animation left,
  // such as the attachment hidden by "hide".
  Skeleton sk(data);
  state.SetAnimation(0, "hide", true);
  state.Apply(sk);
  EXPECT_EQ(sk.slots[0].attachment, nullptr);
  EXPECT_EQ(sk.slots[1].color, (Color{1, 0, 0, 1}));
  state.SetAnimation(0, "swap", true);
  state.Update(0.1f);
  state.Apply(sk);
  EXPECT_EQ(sk.slots[0].attachment->name, "body");
  state.Update(0.2f);
  state.Apply(sk);
  EXPECT_EQ(sk.slots[0].attachment->name, "alt");
  // Emptied: the setup pose, with the setup colour and attachment.
  state.ClearTracks();
  state.Apply(sk);
  EXPECT_EQ(sk.slots[0].attachment->name, "body");
  EXPECT_NEAR(sk.slots[1].color.a, 128.0f / 255, kEps);
}

}  // namespace
}  // namespace engine
