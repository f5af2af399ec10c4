#pragma once
// One figure's pose over shared SkeletonData: every bone's local values and
// world transform, every slot's attachment and colour. Animations write the
// local values; UpdateWorldTransforms turns them into affine transforms,
// parents before children (the data lists parents first).
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/SkeletonData.h"
#include "platform/core/Affine.h"

namespace engine {

/// A bone's current local values.
struct BonePose {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

/// A slot's current attachment and colour.
struct SlotPose {
  const AttachmentData* attachment = nullptr;  // nullptr: nothing shown
  Color color = Color::White();
};

/// The pose of one figure.
class Skeleton {
 public:
  /// A skeleton in the setup pose of data (which must not be null) with the default skin.
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  /// The data this skeleton poses.
  const SkeletonData& Data() const { return *data; }
  /// Bones and slots back to their setup values.
  void SetToSetupPose();
  /// Only the bones back to their setup values.
  void SetBonesToSetupPose();
  /// Only the slots back to their setup attachments and colours.
  void SetSlotsToSetupPose();
  /// Computes every bone's world transform (skeleton space: the root's parent is the identity).
  void UpdateWorldTransforms();
  /// Switches skin (attachments are looked up in it first, then in "default"); false, and no change,
  /// when the data has no skin of that name. Slots show their setup attachments from the new skin.
  bool SetSkin(const std::string& name);
  /// The current skin's name.
  const std::string& SkinName() const { return skinName; }
  /// A slot's attachment by name from the current skin, then the default; nullptr when neither has it.
  const AttachmentData* FindAttachment(int slot, const std::string& name) const;
  /// The attachment's corners in skeleton space (lower-left, lower-right, upper-right, upper-left).
  void AttachmentCorners(int slot, Vec2 out[4]) const;

  std::vector<BonePose> bones;
  std::vector<Affine> world;  // valid after UpdateWorldTransforms
  std::vector<SlotPose> slots;

 private:
  // Looks up every slot's setup attachment in the current skin (after a skin change).
  void FindSetupAttachments();

  std::shared_ptr<const SkeletonData> data;
  const SkinData* skin = nullptr;
  const SkinData* defaultSkin = nullptr;  // the data's "default" skin, or nullptr
  std::string skinName;
  // Each slot's setup attachment in the current skin: the skins are fixed, so they are looked up by
  // name only when the skin changes, not at every return to the setup pose.
  std::vector<const AttachmentData*> setupAttachments;
};

}  // namespace engine
