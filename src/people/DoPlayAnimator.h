#pragma once
// The elevator doors: one routine opens them (trigger "DoorOpenPlay", then the
// length of the clip "DoorOpen"), rescans the walking grid, closes them
// ("DoorClosePlay", then three times the length of "DoorClose") and rescans
// again. A call while the doors are still cycling is ignored. Template field:
// _animator (path of the node holding the doors' Animator). A TriggerRelay on
// the floor's door area runs it as the action "PlayAnimation".
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/YaSingleMono.h"
#include "platform/anim/Animator.h"
#include "platform/core/ActionTarget.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

/// Plays the elevator doors and keeps the walking grid up to date with them.
class DoPlayAnimator : public YaSingleMono<DoPlayAnimator>, public engine::IActionTarget {
 public:
  /// The animator of the elevator doors.
  engine::Handle<engine::Animator> _animator;

  /// Starts the open, rescan, close, rescan routine, unless it is running already.
  void PlayAnimation();
  /// Whether the doors are in the middle of their routine.
  bool Cycling() const { return cycling; }
  /// "PlayAnimation" runs PlayAnimation; any other name is not known.
  bool RunAction(const std::string& action) override;
  /// Sum of the lengths of the animator's clips named name1, name2 or name3 (an empty name matches
  /// nothing; each clip counts once); 0 without an animator.
  static float GetTimeFromAnimator(const engine::Animator* animator, const std::string& clipName1,
                                   const std::string& clipName2 = "", const std::string& clipName3 = "");

  /// Reads _animator.
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 private:
  engine::Task<> Doors();
  static void Rescan();
  bool cycling = false;
};
