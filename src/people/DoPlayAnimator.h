#pragma once
// The elevator doors: one routine opens them (trigger "DoorOpenPlay", then the
// length of the clip "DoorOpen"), rescans the walking grid, closes them
// ("DoorClosePlay", then three times the length of "DoorClose") and rescans
// again. Template field: _animator (path of the node holding the doors' Animator).
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/YaSingleMono.h"
#include "platform/anim/Animator.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

/// Plays the elevator doors and keeps the walking grid up to date with them.
class DoPlayAnimator : public YaSingleMono<DoPlayAnimator> {
 public:
  /// The animator of the elevator doors.
  engine::Handle<engine::Animator> _animator;

  /// Starts the open, rescan, close, rescan routine.
  void PlayAnimation();
  /// Sum of the lengths of the animator's clips named name1, name2 or name3 (an empty name matches
  /// nothing; each clip counts once); 0 without an animator.
  static float GetTimeFromAnimator(const engine::Animator* animator, const std::string& clipName1,
                                   const std::string& clipName2 = "", const std::string& clipName3 = "");

  /// Reads _animator.
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 private:
  engine::Task<> Doors();
  static void Rescan();
};
