#pragma once
// A skeleton file read into memory: bones (a tree, parents first), slots (the
// draw order, back to front), skins (the pictures each slot can show) and
// animations (keyed timelines over bones and slots, and named events). The
// format is documented in docs/engine-skeleton.md. Data is immutable once read
// and shared by every figure that shows it: Shared(path) caches by path.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// A bone's setup pose relative to its parent.
struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone, -1 for the root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

/// One picture a slot can show: a quad placed relative to the slot's bone.
struct AttachmentData {
  std::string name;
  std::string image;  // resource path of the picture: skeleton images folder + image
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 1, height = 1;
  Color color = Color::White();
  /// The quad's corners relative to the bone (lower-left, lower-right, upper-right, upper-left), placed once
  /// when read, so posing only carries them through the bone.
  Vec2 corners[4];
};

/// A slot: a place in the draw order on a bone, showing at most one attachment.
struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // shown in the setup pose; empty for none
  Color color = Color::White();
};

/// A skin: for each slot index, its attachments by name.
struct SkinData {
  std::string name;
  std::vector<std::map<std::string, AttachmentData>> slots;
  /// The attachment of a slot by name, or nullptr.
  const AttachmentData* Find(int slot, const std::string& name) const;
};

/// How a key blends into the next one.
enum class KeyCurve { Linear, Stepped };

/// A rotation key (degrees, added to the setup rotation).
struct RotateKey {
  float time = 0, angle = 0;
  KeyCurve curve = KeyCurve::Linear;
};
/// A translate key (added to the setup position) or a scale key (multiplying the setup scale).
struct Vec2Key {
  float time = 0, x = 0, y = 0;
  KeyCurve curve = KeyCurve::Linear;
};
/// A slot's attachment from this time on; an empty name hides the slot.
struct AttachmentKey {
  float time = 0;
  std::string name;
};
/// A slot's colour key.
struct ColorKey {
  float time = 0;
  Color color = Color::White();
  KeyCurve curve = KeyCurve::Linear;
};
/// A named event at a time of an animation.
struct EventKey {
  float time = 0;
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

/// The timelines of one bone in one animation (any may be empty).
struct BoneTimeline {
  int bone = 0;
  std::vector<RotateKey> rotate;
  std::vector<Vec2Key> translate, scale;
};
/// The timelines of one slot in one animation (either may be empty).
struct SlotTimeline {
  int slot = 0;
  std::vector<AttachmentKey> attachment;
  std::vector<ColorKey> color;
};

/// One animation: its timelines, events and length (its last key's time).
struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<EventKey> events;  // sorted by time
};

/// A whole skeleton file.
class SkeletonData {
 public:
  /// Most bones, slots, animations, keys and the like a file may have (each count).
  static constexpr int kMaxCount = 10000;
  /// Largest skeleton file read, in bytes.
  static constexpr size_t kMaxBytes = 4 * 1024 * 1024;
  /// Largest magnitude of any number in a file (positions, times, sizes, angles).
  static constexpr double kMaxNumber = 1e6;

  /// The skeleton at Resources/<path>.json, read once and cached; nullptr with one error line
  /// (naming the file) when it is missing or damaged (a failure is cached too).
  static std::shared_ptr<const SkeletonData> Shared(const std::string& path);
  /// Reads a skeleton from text; nullptr with one error line naming origin when it is damaged.
  static std::shared_ptr<const SkeletonData> Parse(const std::string& json, const std::string& origin);
  /// Reads a skeleton from text; nullptr with the reason in error (nothing logged).
  static std::shared_ptr<const SkeletonData> Parse(const std::string& json, const std::string& origin,
                                                   std::string& error);
  /// Forgets every cached skeleton (tests, a fresh start); figures keep the data they hold.
  static void ClearCache();

  std::string origin;      // where it was read from, for messages
  std::string imagesPath;  // "skeleton.images": the folder every attachment image is under
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<SkinData> skins;  // "default" first when present
  std::vector<AnimationData> animations;
  /// How far from the origin any pose can reach (skeleton units; see SkeletonReach), so drawing can
  /// skip a figure off screen without posing it.
  float reach = 0;

  /// Index of a bone, slot, skin or animation by name; -1 when absent.
  int FindBone(const std::string& name) const;
  int FindSlot(const std::string& name) const;
  const SkinData* FindSkin(const std::string& name) const;
  const AnimationData* FindAnimation(const std::string& name) const;
  /// The skin called "default", or nullptr.
  const SkinData* DefaultSkin() const;
};

}  // namespace engine
