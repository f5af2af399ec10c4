#pragma once
// The one virtual clock game code reads. In a window it follows the real frame
// time (capped); headless it advances a fixed 1/60 s per frame.

namespace engine {

/// Read-only view of the engine clock.
class Time {
 public:
  /// Seconds of game time since start (scaled).
  static double time();
  /// Game time of the current frame step (scaled).
  static float deltaTime();
  /// The fixed physics step, 0.02 s.
  static constexpr float fixedDeltaTime() { return 0.02f; }
  /// Frames stepped since start.
  static long long frameCount();
  /// Seconds since start, unscaled.
  static double unscaledTime();
  /// Multiplier applied to game time (1 by default).
  static float timeScale();
  /// Sets the multiplier (0 pauses game time).
  static void setTimeScale(float scale);

 private:
  friend class World;
  static void Advance(float unscaledDt);
  static void Reset();
};

}  // namespace engine
