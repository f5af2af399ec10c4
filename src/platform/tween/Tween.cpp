/*
 * Turns a clock position into a written value: Render takes off the delay, works out the loop and
 * the share within it, eases the share and passes it to Show. The manager drives this through
 * Advance, which can finish the tween; a sequence uses Seek, which leaves the state alone, and
 * calls FireComplete itself. Startup runs once, before the first Show, so apply can rely on the
 * start value.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>

#include "platform/tween/TweenManager.h"

namespace engine {
namespace {
// Steps of the game clock are sums of float frame times; a tween whose clock
// is within this much of its end has reached it.
constexpr double kEndSlack = 1e-6;
}  // namespace

Tween::Tween(float duration_, Startup startup_, Apply apply_)
    : duration(duration_ > 0 ? duration_ : 0),
      ease(TweenManager::Get().DefaultEase()),
      startup(std::move(startup_)),
      apply(std::move(apply_)) {}

TweenPtr Tween::SetEase(Ease e) {
  ease = e;
  return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
  delay = seconds > 0 ? seconds : 0;
  return shared_from_this();
}

TweenPtr Tween::SetLoops(int count, LoopType type) {
  loops = count < 0 ? -1 : (count == 0 ? 1 : count);
  loopType = type;
  return shared_from_this();
}

TweenPtr Tween::OnComplete(std::function<void()> action) {
  onComplete = std::move(action);
  return shared_from_this();
}

TweenPtr Tween::SetTarget(Handle<Object> object) {
  target = std::move(object);
  hasTarget = true;
  return shared_from_this();
}

TweenPtr Tween::SetGuard(Handle<Object> object) {
  guard = std::move(object);
  hasGuard = true;
  return shared_from_this();
}

TweenPtr Tween::SetUnscaled(bool on) {
  unscaled = on;
  return shared_from_this();
}

bool Tween::TargetsAlive() const {
  return (!hasTarget || target.Get()) && (!hasGuard || guard.Get());
}

bool Tween::BelongsTo(const Object* object) const {
  if (!object) return false;
  return (hasTarget && target.Get() == object) || (hasGuard && guard.Get() == object);
}

double Tween::Span() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return delay + duration * loops;
}

void Tween::Begin() {
  if (startup) startup();
}

void Tween::Show(double eased) {
  if (apply) apply(static_cast<float>(eased));
}

void Tween::Render(double at) {
  double local = at - delay;
  if (local < 0) {
    // Rewound into the delay (a looping sequence): back to the start value.
    if (started) Show(EaseValue(ease, 0));
    return;
  }
  if (!started) {
    started = true;
    Begin();
  }
  // These values stand for a zero duration and for the end. Otherwise, with three loops of 2 s and
  // local at 5, whole is 2.5, which is loop 2 at share 0.5.
  double share = 1;
  long long loop = loops > 0 ? loops - 1 : 0;
  if (duration > 0) {
    double whole = local / duration;
    if (loops < 0 || local < duration * loops - kEndSlack) {
      loop = static_cast<long long>(std::floor(whole));
      share = whole - static_cast<double>(loop);
    }
  }
  // Odd loops run back, so a yoyo of two loops ends on loop 1 with share 0, the start value.
  if (loopType == LoopType::Yoyo && loop % 2 == 1) share = 1 - share;
  Show(EaseValue(ease, share));
}

void Tween::Advance(double dt) {
  if (state != State::Running) return;
  position += dt > 0 ? dt : 0;
  bool finished = loops > 0 && position >= Span() - kEndSlack;
  Render(finished ? Span() : position);
  // The value's setter may have killed the tween during Render; its completion must then not run.
  if (state != State::Running || !finished) return;
  state = State::Completed;
  FireComplete();
}

void Tween::Seek(double at) {
  position = at;
  Render(at);
}

void Tween::FireComplete() {
  // A held tween can reach its end on each pass of a looping sequence, but its action runs only
  // the first time.
  if (completionRan) return;
  completionRan = true;
  // Keep the tween alive while its action runs: the action may drop the last owner.
  auto self = shared_from_this();
  // Runs a copy, so the action may call OnComplete without destroying the function being executed.
  if (auto action = onComplete) action();
}

void Tween::Kill(bool complete) {
  if (state != State::Running) return;
  if (!complete) {
    state = State::Killed;
    return;
  }
  if (loops > 0) {
    Render(Span());
  } else {
    // An endless tween has no last second to render, so it reads its start value if needed and
    // shows share 1 directly.
    if (!started) {
      started = true;
      Begin();
    }
    Show(1);
  }
  state = State::Completed;
  FireComplete();
}

}  // namespace engine
