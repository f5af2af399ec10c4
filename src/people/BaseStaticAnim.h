#pragma once
// The click feedback every button handler of the game runs through: the click
// sound when sound is switched on, then the handler's action at once. The
// sound itself is played by whoever owns the audio (set once at start-up), so
// this feedback stays below the audio manager.
#include <functional>
#include <string>

namespace engine {
class Node;
}

/// Static feedback animations of buttons and furniture.
class BaseStaticAnim {
 public:
  /// Plays a sound effect by name.
  using SoundPlayer = std::function<void(const std::string&)>;

  /// Click feedback: "button_click" when the preference "sound_on" is above 0 (missing counts as 0),
  /// then Complete (may be empty). The target is not animated.
  static void ButtonShiny(engine::Node* target, const std::function<void()>& Complete);
  /// Seconds of each of the furniture bounce's two steps.
  static constexpr float kJellyStep = 0.2f;
  /// Furniture bounce: local Y up to _initPos + 0.2 while the scale goes to (0.9, 1.1), then back to _initPos and
  /// scale 1, 0.2 s each; then Complete (may be empty; not run when the target is destroyed first).
  static void FurnitureJelly(engine::Node* target, float _initPos, const std::function<void()>& Complete);
  /// Does nothing (furniture shine is not animated).
  static void FurnitureShiny() {}
  /// Sets who plays the click sound; empty plays nothing.
  static void SetSoundPlayer(SoundPlayer player);
};
