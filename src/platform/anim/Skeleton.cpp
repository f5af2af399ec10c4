/*
 * Holds one figure's pose in arrays that run parallel to the data's: bones and world by bone
 * index, slots and setupAttachments by slot index. After local bone values change,
 * UpdateWorldTransforms has to run before AttachmentCorners, which reads world.
 */
#include "platform/anim/Skeleton.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> d) : data(std::move(d)) {
  bones.resize(data->bones.size());
  world.resize(data->bones.size());
  slots.resize(data->slots.size());
  defaultSkin = data->DefaultSkin();
  skin = defaultSkin;
  if (skin) skinName = skin->name;
  // Needs both skin pointers set, and comes before SetToSetupPose, which copies what it finds into
  // the slots.
  FindSetupAttachments();
  SetToSetupPose();
}

void Skeleton::FindSetupAttachments() {
  setupAttachments.assign(data->slots.size(), nullptr);
  for (size_t i = 0; i < setupAttachments.size(); ++i) {
    const SlotData& s = data->slots[i];
    // A slot with no setup name, or a name found in neither skin, stays null and shows nothing.
    if (!s.attachment.empty()) setupAttachments[i] = FindAttachment(static_cast<int>(i), s.attachment);
  }
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (size_t i = 0; i < bones.size(); ++i) {
    const BoneData& b = data->bones[i];
    bones[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < slots.size(); ++i) {
    const SlotData& s = data->slots[i];
    slots[i].color = s.color;
    slots[i].attachment = setupAttachments[i];
  }
}

void Skeleton::UpdateWorldTransforms() {
  for (size_t i = 0; i < bones.size(); ++i) {
    const BonePose& p = bones[i];
    Affine local = Affine::FromTrs({p.x, p.y}, p.rotation, {p.scaleX, p.scaleY});
    // With no rotation, a child at x 2 under a root at x 10 and scaleX 2 lands at 10 + 2 * 2 = 14.
    int parent = data->bones[i].parent;
    // Parents come before their children, so the parent's transform is ready.
    world[i] = parent >= 0 ? world[static_cast<size_t>(parent)] * local : local;
  }
}

bool Skeleton::SetSkin(const std::string& name) {
  const SkinData* s = data->FindSkin(name);
  if (!s) return false;
  skin = s;
  skinName = name;
  FindSetupAttachments();
  // Overwrites the attachments and colours an animation has set; the bones keep their pose.
  SetSlotsToSetupPose();
  return true;
}

const AttachmentData* Skeleton::FindAttachment(int slot, const std::string& name) const {
  if (skin)
    if (const AttachmentData* a = skin->Find(slot, name)) return a;
  // When the default skin is the current one, it has already been searched above.
  return defaultSkin && defaultSkin != skin ? defaultSkin->Find(slot, name) : nullptr;
}

void Skeleton::AttachmentCorners(int slot, Vec2 out[4]) const {
  const AttachmentData* a = slots[static_cast<size_t>(slot)].attachment;
  if (!a) {
    for (int i = 0; i < 4; ++i) out[i] = {0, 0};
    return;
  }
  const Affine& bone = world[static_cast<size_t>(data->slots[static_cast<size_t>(slot)].bone)];
  for (int i = 0; i < 4; ++i) out[i] = bone.TransformPoint(a->corners[i]);
}

}  // namespace engine
