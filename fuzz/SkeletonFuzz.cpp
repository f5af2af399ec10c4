// Skeleton files: the reader, then the runtime over whatever it accepted (every animation
// played, stepped, posed), which must stay within the data it was given.
#include <cmath>
#include <memory>

#include "FuzzTargets.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"

namespace fuzz {

int Skeleton(const uint8_t* data, size_t size) {
  Quiet();
  std::string error;
  auto d = engine::SkeletonData::Parse(Text(data, size), "fuzz.json", error);
  if (!d) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(!d->bones.empty());
  FUZZ_CHECK(d->bones[0].parent == -1);
  for (size_t i = 1; i < d->bones.size(); ++i) {
    const auto& b = d->bones[i];
    FUZZ_CHECK(b.parent >= 0 && static_cast<size_t>(b.parent) < i);
    FUZZ_CHECK(std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.rotation));
    FUZZ_CHECK(std::isfinite(b.scaleX) && std::isfinite(b.scaleY));
  }
  for (const auto& s : d->slots) FUZZ_CHECK(s.bone >= 0 && static_cast<size_t>(s.bone) < d->bones.size());
  for (const auto& skin : d->skins) FUZZ_CHECK(skin.slots.size() == d->slots.size());
  for (const auto& a : d->animations) {
    FUZZ_CHECK(std::isfinite(a.duration) && a.duration >= 0);
    for (const auto& tl : a.bones) FUZZ_CHECK(tl.bone >= 0 && static_cast<size_t>(tl.bone) < d->bones.size());
    for (const auto& tl : a.slots) FUZZ_CHECK(tl.slot >= 0 && static_cast<size_t>(tl.slot) < d->slots.size());
  }
  // Play what was read: one animation per track in turn, looping and not, stepped and posed.
  engine::Skeleton pose(d);
  engine::AnimationState state(d);
  state.defaultMix = 0.1f;
  int completes = 0;
  state.OnComplete([&](engine::TrackEntry&) { ++completes; });
  int n = 0;
  for (const auto& a : d->animations) {
    if (n >= 8) break;
    state.SetAnimation(n % 2, a.name, n % 3 != 0);
    state.AddAnimation(n % 2, a.name, false, 0);
    for (float dt : {0.0f, 0.016f, 0.5f, 3.0f}) {
      state.Update(dt);
      state.Apply(pose);
      pose.UpdateWorldTransforms();
    }
    ++n;
  }
  for (size_t i = 0; i < pose.slots.size(); ++i) {
    engine::Vec2 q[4];
    pose.AttachmentCorners(static_cast<int>(i), q);
  }
  FUZZ_CHECK(completes >= 0);
  return 0;
}

}  // namespace fuzz

FUZZ_ENTRY(Skeleton)
