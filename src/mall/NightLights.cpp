/*
 * Keeps one level from 0 to 1 and writes it as alpha into every sprite below the node. The level
 * first jumps to suit the clock's hour once the clock exists; after that the hub's hour event
 * starts a fade at nightfall or sunrise. Jump and fade both end in Apply, which also remembers the
 * level for the next fade.
 */
#include "mall/NightLights.h"

#include <vector>

#include "game/MesCallBack.h"
#include "mall/GameTimeLineMgr.h"
#include "platform/core/Node.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

void NightLights::Start() {
  // Until the clock is known the lights stay off, as by day.
  SetNow(0);
  StartRoutine(FollowClockAtStart());
  if (auto* hub = MesCallBack::Instance())
    hub->dayNight.AddFor(Self<engine::Component>(), [this](int hour) { Switch(hour); });
}

engine::Task<> NightLights::FollowClockAtStart() {
  auto clockReady = engine::Until([] { return GameTimeLineMgr::Instance() != nullptr; });
  co_await clockReady;
  SetNow(GameTimeLineMgr::IsDayHour(GameTimeLineMgr::Instance()->hours) ? 0.f : 1.f);
}

void NightLights::Switch(int curHour) {
  float target;
  if (curHour == GameTimeLineMgr::kNightfall)
    target = 1;
  else if (curHour == GameTimeLineMgr::kSunrise)
    target = 0;
  else
    return;
  // The running fade is dropped first, so two tweens don't write the level in turn. The new one
  // starts from level_ as it stands, so turning back halfway continues from 0.5 without a jump.
  engine::Tweens::Kill(this);
  // The tween belongs to this component: destroying it ends the fade.
  engine::Handle<NightLights> self = Self<NightLights>();
  engine::Tweens::To<float>(
      engine::Handle<engine::Object>(self),
      [self] {
        NightLights* l = self.Get();
        return l ? l->level_ : 0.f;
      },
      [self](float v) {
        if (NightLights* l = self.Get()) l->Apply(v);
      },
      target, kFadeSeconds);
}

void NightLights::SetNow(float level) {
  engine::Tweens::Kill(this);
  Apply(level);
}

void NightLights::Apply(float level) {
  level_ = level;
  if (!GetNode()) return;
  std::vector<engine::SpriteRenderer*> sprites;
  GetNode()->GetComponentsInChildren(sprites);
  for (auto* s : sprites) s->color.a = level;
}
