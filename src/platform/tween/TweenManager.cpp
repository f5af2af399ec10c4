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
  stepping = true;
  for (size_t i = 0; i < tweens.size(); ++i) {
    TweenPtr t = tweens[i];  // keeps the tween alive while its actions run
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
    if (!t->IsActive() || t->IsNested() || !t->BelongsTo(target)) continue;
    t->Kill(complete && t->TargetsAlive());
    ++n;
  }
  Prune();
  return n;
}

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
  if (!autoDrive || !driveToken.expired()) return;
  auto token = std::make_shared<int>(0);
  driveToken = token;
  World::Get().AtEndOfFrame([this, token] { FrameHook(token); });
}

void TweenManager::FrameHook(const std::shared_ptr<int>& token) {
  // A hook left over from before SetAutoDrive(false) must not step a second time.
  if (driveToken.lock() != token) return;
  if (!autoDrive) {
    driveToken.reset();
    return;
  }
  Step(Time::deltaTime(), Time::unscaledDeltaTime());
  if (tweens.empty() && added.empty()) {
    // Forget the token now: the queued copy dies only after every end-of-frame call has run.
    driveToken.reset();
    return;
  }
  World::Get().AtEndOfFrame([this, token] { FrameHook(token); });
}

}  // namespace engine
