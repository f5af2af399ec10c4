#pragma once
// The one virtual clock game code reads. In a window it follows the real frame
// time; headless it advances a fixed 1/60 s per frame.
//
// Two clocks run side by side. Game time (time, deltaTime) is scaled by the
// time scale and advances by at most maximumDeltaTime per frame, so a stalled
// frame does not make the game jump. Real time (unscaledTime,
// unscaledDeltaTime) is neither scaled nor capped: a countdown in real seconds
// loses nothing when a frame stalls.
//
// Inside FixedUpdate, time and deltaTime are the fixed step's own: deltaTime is
// fixedDeltaTime and time is the game time that step stands for, so a sum of
// deltaTime over fixed steps follows game time whatever the frame rate.

namespace engine {

/// Read-only view of the engine clock.
class Time {
 public:
  /// Seconds of game time since start (scaled); inside FixedUpdate, the time of that fixed step.
  static double time();
  /// Game time of the current frame step (scaled, capped); inside FixedUpdate, fixedDeltaTime.
  static float deltaTime();
  /// The fixed physics step, 0.02 s of game time.
  static constexpr float fixedDeltaTime() { return 0.02f; }
  /// The most game time one frame can advance (before scaling), 0.1 s.
  static constexpr float maximumDeltaTime() { return 0.1f; }
  /// The most fixed steps one frame runs, 50 (1 s of game time: ten times the normal speed at the
  /// longest frame); game time past them is skipped by the fixed clock, not carried to later frames.
  static constexpr int maxFixedStepsPerFrame() { return 50; }
  /// Whether the engine is inside the fixed step (FixedUpdate) right now.
  static bool inFixedTimeStep();
  /// Frames stepped since start.
  static long long frameCount();
  /// Real seconds since start: not scaled, not capped.
  static double unscaledTime();
  /// Real seconds of the current frame: not scaled, not capped.
  static float unscaledDeltaTime();
  /// Multiplier applied to game time (1 by default).
  static float timeScale();
  /// Sets the multiplier (0 pauses game time).
  static void setTimeScale(float scale);

 private:
  friend class World;
  // Starts a frame of realDt real seconds (negative, infinite or not a number counts as 0).
  static void Advance(float realDt);
  // Enters the next fixed step when game time has reached it; false when none is due.
  static bool BeginFixedStep();
  // Back to the frame's own time after the fixed steps.
  static void EndFixedSteps();
  static void Reset();
};

}  // namespace engine
