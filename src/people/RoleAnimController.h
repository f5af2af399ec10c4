#pragma once
// The controller of a character figure placed in a scene: set up once (on its
// first frame or by Init), it plays an animation by name and runs a one-shot's
// callback when that animation ends. A looping animation's ends run nothing.
#include <functional>
#include <string>

#include "people/SkeletonAnimController.h"

/// A character figure played by name with a completion callback.
class RoleAnimController : public SkeletonAnimController {
 public:
  /// Whether the figure has been set up.
  bool isInit = false;
  /// Run once when the current one-shot animation ends.
  std::function<void()> actionCallback;

  /// Sets up the figure unless that was done already (then nothing at all happens), plays "daiji"
  /// looping on track 0 and clears the callback.
  void Init();
  /// Plays animName on track 0 and keeps action for its end (replacing any earlier one).
  void DoAnimByName(const std::string& animName, bool isLoop, std::function<void()> action);
  /// The figure's draw order.
  void SetLayOrder(int order);
  /// A one-shot's end runs and clears the callback; a loop's end does nothing.
  void AnimComplete(engine::TrackEntry& entry) override;

 protected:
  void Start() override;

 private:
  // The first-frame set-up; false when the node has no figure.
  bool SetUp();
};
