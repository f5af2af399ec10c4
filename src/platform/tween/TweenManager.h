#pragma once
// Runs every tween on the game clock. Each frame the world ends, the manager
// moves every running tween on by the frame's game time (Time::deltaTime), or
// by its real time (Time::unscaledDeltaTime) for a tween set to run unscaled:
// it drives itself through World::AtEndOfFrame, re-arming each frame while
// tweens run, so values are final before the frame is drawn and a target
// destroyed during the frame is already gone when its tween would move it.
// A frame loop that calls Step itself turns that off with SetAutoDrive(false).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine {

/// The process-wide set of running tweens.
class TweenManager {
 public:
  /// The manager.
  static TweenManager& Get();

  /// Starts running a tween (the factories in Tweens do this).
  void Add(TweenPtr tween);
  /// Moves every running tween on by dt seconds; tweens whose target died end without completion.
  void Step(float dt) { Step(dt, dt); }
  /// The same, moving tweens on real time by unscaledDt instead.
  void Step(float dt, float unscaledDt);
  /// Running tweens (not finished, not killed, target alive), sequences counted once.
  int ActiveCount() const;
  /// Stops the tweens that belong to the target; with complete they jump to their end and
  /// run their completion first. Returns how many were stopped.
  int Kill(const Object* target, bool complete = false);
  /// Stops every tween (tests, scene changes).
  void KillAll(bool complete = false);
  /// Whether a running tween belongs to the target.
  bool IsTweening(const Object* target) const;

  /// The ease new tweens get: OutQuad unless changed.
  Ease DefaultEase() const { return defaultEase; }
  /// Changes the ease new tweens get.
  void SetDefaultEase(Ease e) { defaultEase = e; }
  /// Whether the manager steps itself at the end of every world frame (on by default).
  bool AutoDrive() const { return autoDrive; }
  /// Turns self-stepping on or off.
  void SetAutoDrive(bool on);

 private:
  TweenManager() = default;
  // Makes sure the end-of-frame hook is queued while tweens run.
  void EnsureDriven();
  // Whether the hook queued last is still waiting in the world (a reset drops it).
  bool Driven() const;
  // Queues the end-of-frame hook of the given drive.
  void QueueHook(uint64_t drive);
  // The end-of-frame hook: one step on game time, then re-arm if tweens remain.
  void FrameHook(uint64_t drive);
  // Drops finished and nested tweens (not while stepping).
  void Prune();

  std::vector<TweenPtr> tweens;
  std::vector<TweenPtr> added;  // created while stepping; they run from the next step
  bool stepping = false;
  bool autoDrive = true;
  Ease defaultEase = Ease::OutQuad;
  // The hook queued last: its number, whether it is still queued, and the world's reset count
  // when it was queued (the world drops queued hooks on Reset; the next tween then queues a new
  // one). The hook carries only its number, so re-arming it each frame allocates nothing.
  uint64_t drive = 0;
  bool driveQueued = false;
  uint64_t driveResets = 0;
};

}  // namespace engine
