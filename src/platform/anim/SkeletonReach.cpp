#include "platform/anim/SkeletonReach.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/anim/SkeletonData.h"

namespace engine {

namespace {

// The largest factor a scale of (x, y) stretches any length by.
float Stretch(float x, float y) {
  return std::max(std::fabs(x), std::fabs(y));
}

}  // namespace

float SkeletonReach(const SkeletonData& data) {
  const size_t n = data.bones.size();
  // Each bone's longest offset from its parent and largest stretch, over its setup and every key.
  std::vector<float> offset(n), stretch(n);
  for (size_t i = 0; i < n; ++i) {
    const BoneData& b = data.bones[i];
    offset[i] = std::hypot(b.x, b.y);
    stretch[i] = Stretch(b.scaleX, b.scaleY);
  }
  for (const AnimationData& a : data.animations)
    for (const BoneTimeline& tl : a.bones) {
      const size_t i = static_cast<size_t>(tl.bone);
      const BoneData& b = data.bones[i];
      for (const Vec2Key& k : tl.translate) offset[i] = std::max(offset[i], std::hypot(b.x + k.x, b.y + k.y));
      for (const Vec2Key& k : tl.scale) stretch[i] = std::max(stretch[i], Stretch(b.scaleX * k.x, b.scaleY * k.y));
    }
  // Parents come first: how far each bone's origin can be from the skeleton's, and how much its
  // transform can stretch a length.
  std::vector<float> reach(n), scale(n);
  for (size_t i = 0; i < n; ++i) {
    const int p = data.bones[i].parent;
    const float parentReach = p >= 0 ? reach[static_cast<size_t>(p)] : 0;
    const float parentScale = p >= 0 ? scale[static_cast<size_t>(p)] : 1;
    reach[i] = parentReach + parentScale * offset[i];
    scale[i] = parentScale * stretch[i];
  }
  float out = 0;
  for (const SkinData& skin : data.skins)
    for (size_t s = 0; s < skin.slots.size() && s < data.slots.size(); ++s) {
      const size_t bone = static_cast<size_t>(data.slots[s].bone);
      for (const auto& [name, a] : skin.slots[s]) {
        const float corner = std::hypot(a.x, a.y) + Stretch(a.scaleX, a.scaleY) * std::hypot(a.width, a.height) * 0.5f;
        out = std::max(out, reach[bone] + scale[bone] * corner);
      }
    }
  return out;
}

}  // namespace engine
