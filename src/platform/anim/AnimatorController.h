#pragma once
// An animator controller read from JSON: clips of keyed curves over child node
// properties, states that play them, triggers and transitions. Immutable once
// read and shared by every animator that names the same resource.
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Which node property a curve drives.
enum class AnimProperty { PositionX, PositionY, ScaleX, ScaleY, RotationZ, Active };

/// One key of a curve.
struct AnimKey {
  float time = 0, value = 0;
  bool stepped = false;
};

/// A keyed property of one child node ("" is the animator's own node).
struct AnimCurve {
  std::string path;
  AnimProperty property = AnimProperty::PositionX;
  std::vector<AnimKey> keys;
  /// The curve's value at time t (held before the first key and after the last).
  float Evaluate(float t) const;
};

/// A clip: curves and a length (its last key's time unless given).
struct AnimClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimCurve> curves;
};

/// A state plays one clip (or none).
struct AnimStateData {
  std::string name;
  int clip = -1;
};

/// A move from a state (-1: any state) to another when a trigger is set.
struct AnimTransition {
  int from = -1;
  int to = 0;
  std::string trigger;
};

/// A whole controller.
class AnimatorController {
 public:
  /// Most states, clips, curves, keys and transitions (each count).
  static constexpr int kMaxCount = 1000;
  /// Largest controller file read, in bytes.
  static constexpr size_t kMaxBytes = 1024 * 1024;

  /// The controller at Resources/<path>.json, read once and cached; nullptr with one error line.
  static std::shared_ptr<const AnimatorController> Shared(const std::string& path);
  /// Reads a controller; nullptr with the reason in error.
  static std::shared_ptr<const AnimatorController> Parse(const std::string& json, const std::string& origin,
                                                         std::string& error);
  /// Forgets every cached controller.
  static void ClearCache();

  std::vector<AnimClip> clips;
  std::vector<AnimStateData> states;
  std::vector<AnimTransition> transitions;
  std::vector<std::string> triggers;
  int defaultState = 0;

  /// Index of a state or clip by name; -1 when absent.
  int FindState(const std::string& name) const;
  int FindClip(const std::string& name) const;
};

}  // namespace engine
