#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace engine {

TweenManager& TweenManager::Get() {
  static TweenManager manager;
  return manager;
}

void TweenManager::Add(TweenPtr tween) {
  if (!tween || !tween->IsActive()) return;
  (stepping ? added : tweens).push_back(std::move(tween));
  EnsureDriven();
}

void TweenManager::Step(float dt, float unscaledDt) {
  if (stepping) {
    Log::Error("TweenManager::Step: called from inside a step; ignored");
    return;
  }
  World::BusyScope call;  // completion actions may destroy what the step still reads
  stepping = true;
  // Nothing leaves or joins this list while it is stepped (new tweens wait in `added`, pruning
  // waits for the end), so it keeps every tween alive while that tween's actions run.
  for (size_t i = 0; i < tweens.size(); ++i) {
    Tween* t = tweens[i].get();
    if (!t->IsActive() || t->IsNested()) continue;
    if (!t->TargetsAlive()) {
      t->Kill(false);
      continue;
    }
    t->Advance(t->IsUnscaled() ? unscaledDt : dt);
  }
  stepping = false;
  Prune();
  for (auto& t : added) tweens.push_back(std::move(t));
  added.clear();
}

void TweenManager::Prune() {
  if (stepping) return;
  std::erase_if(tweens, [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); });
}

int TweenManager::ActiveCount() const {
  int n = 0;
  for (const auto* list : {&tweens, &added})
    for (const auto& t : *list)
      if (t->IsActive() && !t->IsNested() && t->TargetsAlive()) ++n;
  return n;
}

int TweenManager::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  // Completion actions may start new tweens, so walk a copy.
  std::vector<TweenPtr> all = tweens;
  all.insert(all.end(), added.begin(), added.end());
  int n = 0;
  for (auto& t : all) {
    // Checked at each turn of the loop, since an earlier tween's completion action may have
    // stopped this one.
    if (!t->IsActive() || t->IsNested() || !t->BelongsTo(target)) continue;
    // With its guard or a held tween's target gone, a tween is stopped without the jump to the
    // end.
    t->Kill(complete && t->TargetsAlive());
    ++n;
  }
  Prune();
  return n;
}

// Tweens started by the completion actions are not in the copy and keep running.
void TweenManager::KillAll(bool complete) {
  std::vector<TweenPtr> all = tweens;
  all.insert(all.end(), added.begin(), added.end());
  for (auto& t : all)
    if (t->IsActive() && !t->IsNested()) t->Kill(complete && t->TargetsAlive());
  Prune();
  std::erase_if(added, [](const TweenPtr& t) { return !t->IsActive(); });
}

bool TweenManager::IsTweening(const Object* target) const {
  if (!target) return false;
  for (const auto* list : {&tweens, &added})
    for (const auto& t : *list)
      if (t->IsActive() && !t->IsNested() && t->BelongsTo(target)) return true;
  return false;
}

void TweenManager::SetAutoDrive(bool on) {
  autoDrive = on;
  if (on && (!tweens.empty() || !added.empty())) EnsureDriven();
}

void TweenManager::EnsureDriven() {
  if (!autoDrive || Driven()) return;
  QueueHook(++drive);
}

bool TweenManager::Driven() const {
  return driveQueued && driveResets == World::Get().ResetCount();
}

void TweenManager::QueueHook(uint64_t which) {
  driveQueued = true;
  driveResets = World::Get().ResetCount();
  World::Get().AtEndOfFrame([this, which] { FrameHook(which); });
}

void TweenManager::FrameHook(uint64_t which) {
  // A hook left over from before SetAutoDrive(false) must not step a second time.
  if (!Driven() || which != drive) return;
  if (!autoDrive) {
    driveQueued = false;
    return;
  }
  // driveQueued stays true during the step, so a tween added by an action does not queue a second
  // hook.
  Step(Time::deltaTime(), Time::unscaledDeltaTime());
  if (tweens.empty() && added.empty()) {
    driveQueued = false;
    return;
  }
  QueueHook(which);
}

}  // namespace engine
