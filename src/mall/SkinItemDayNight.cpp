/*
 * Tints two shared materials by the game clock. Start launches a routine that sets the colour for
 * the current hour once the clock exists, and subscribes ModifyColor to the hub, which then fades
 * the materials at the two turning hours. SetNow is the immediate path, used at start and on quit,
 * while ModifyColor is the gradual one. Losing focus and quitting both store the clock.
 */
#include "mall/SkinItemDayNight.h"

#include <nlohmann/json.hpp>

#include "game/MesCallBack.h"
#include "mall/GameTimeLineMgr.h"
#include "people/SAUtil.h"
#include "platform/core/ReadContext.h"
#include "platform/tween/Tweens.h"

void SkinItemDayNight::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  std::string within;
  std::string outside;
  ctx.Get(fields, "dayNight_within", within);
  ctx.Get(fields, "dayNight_Outside", outside);
  // An absent or empty name leaves the material null, and SetNow then skips it.
  if (!within.empty()) dayNight_within = engine::Material::Named(within);
  if (!outside.empty()) dayNight_Outside = engine::Material::Named(outside);
}

void SkinItemDayNight::Start() {
  StartRoutine(FollowClockAtStart());
  if (auto* hub = MesCallBack::Instance())
    hub->dayNight.AddFor(Self<engine::Component>(), [this](int hour) { ModifyColor(hour); });
}

engine::Task<> SkinItemDayNight::FollowClockAtStart() {
  auto clockReady = engine::Until([] { return GameTimeLineMgr::Instance() != nullptr; });
  // The clock may be created after this component, so its hour cannot be read directly in Start.
  co_await clockReady;
  if (GameTimeLineMgr::IsDayHour(GameTimeLineMgr::Instance()->hours))
    SetNow(engine::Color::White(), engine::Color::White());
  else
    SetNow(kNightWithin, kNightOutside);
}

// Acts only on the exact turning hours. A start at 22 is therefore covered by FollowClockAtStart,
// not by this handler.
void SkinItemDayNight::ModifyColor(int curHour) {
  if (curHour == GameTimeLineMgr::kNightfall) {
    SAUtil::MaterialColor(dayNight_within, kNightWithin, kFadeSeconds);
    SAUtil::MaterialColor(dayNight_Outside, kNightOutside, kFadeSeconds);
  } else if (curHour == GameTimeLineMgr::kSunrise) {
    SAUtil::MaterialColor(dayNight_within, engine::Color::White(), kFadeSeconds);
    SAUtil::MaterialColor(dayNight_Outside, engine::Color::White(), kFadeSeconds);
  }
}

void SkinItemDayNight::SetNow(engine::Color within, engine::Color outside) {
  if (dayNight_within) {
    // A fade still running would overwrite the new colour on its next step, so it is stopped
    // first.
    engine::Tweens::Kill(dayNight_within.get());
    dayNight_within->color = within;
  }
  if (dayNight_Outside) {
    engine::Tweens::Kill(dayNight_Outside.get());
    dayNight_Outside->color = outside;
  }
}

void SkinItemDayNight::StoreClock() {
  if (auto* clock = GameTimeLineMgr::Instance()) clock->Store();
}

void SkinItemDayNight::OnApplicationFocus(bool focus) {
  if (!focus) StoreClock();
}

void SkinItemDayNight::OnApplicationQuit() {
  StoreClock();
  // The materials are shared assets: they are left in their day colour.
  SetNow(engine::Color::White(), engine::Color::White());
}
