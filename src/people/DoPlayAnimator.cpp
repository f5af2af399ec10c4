/*
 * Runs the elevator doors as one coroutine whose waits come from the lengths of the animator's
 * clips. PlayAnimation, called directly or by name through RunAction, starts it, and the cycling
 * flag stays set until its last step. A grid rescan follows each wait, so walkers' paths are found
 * with the doors as they then stand.
 */
#include "people/DoPlayAnimator.h"

#include <nlohmann/json.hpp>

#include "platform/core/ReadContext.h"
#include "platform/nav/NavGrid.h"

float DoPlayAnimator::GetTimeFromAnimator(const engine::Animator* animator, const std::string& clipName1,
                                          const std::string& clipName2, const std::string& clipName3) {
  if (!animator) return 0;
  float total = 0;
  for (const engine::Animator::Clip& clip : animator->Clips()) {
    if (clip.name.empty()) continue;
    if (clip.name == clipName1 || clip.name == clipName2 || clip.name == clipName3) total += clip.length;
  }
  return total;
}

void DoPlayAnimator::Rescan() {
  if (engine::NavGrid* grid = engine::NavGrid::Active()) grid->Scan();
}

// The flag alone does not block a start: a routine stopped before its last line leaves it set, and
// the count of running routines then lets the next call through.
void DoPlayAnimator::PlayAnimation() {
  // Someone else arriving while the doors move rides on the running cycle.
  if (cycling && RunningRoutines() > 0) return;
  cycling = true;
  StartRoutine(Doors());
}

bool DoPlayAnimator::RunAction(const std::string& action) {
  if (action != "PlayAnimation") return false;
  PlayAnimation();
  return true;
}

engine::Task<> DoPlayAnimator::Doors() {
  if (auto* a = _animator.Get()) a->SetTrigger("DoorOpenPlay");
  // Without an animator this wait and the next are 0 seconds, but both rescans still take place.
  co_await engine::Seconds(GetTimeFromAnimator(_animator.Get(), "DoorOpen"));
  Rescan();
  if (auto* a = _animator.Get()) a->SetTrigger("DoorClosePlay");
  co_await engine::Seconds(3 * GetTimeFromAnimator(_animator.Get(), "DoorClose"));
  Rescan();
  cycling = false;
}

void DoPlayAnimator::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  std::string path;
  ctx.Get(fields, "_animator", path);
  if (path.empty()) return;
  if (auto* a = ctx.ComponentAt<engine::Animator>(path))
    _animator = a->Self<engine::Animator>();
  else
    ctx.Fail("_animator", "no Animator at '" + path + "'");
}
