/*
 * Each fixed step adds game minutes to a float accumulator; when it passes the next whole minute,
 * the shown minute follows, and at minute 59 the hour turns, is announced on the hub and stored.
 * OnAwake restores the stored time first, and with DevKeys enabled the keyboard can change the
 * pace or announce day and night.
 */
#include "mall/GameTimeLineMgr.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/DevKeys.h"
#include "game/MesCallBack.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/store/PrefStore.h"

void GameTimeLineMgr::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  engine::Handle<engine::Node> label;
  ctx.GetNode(fields, "timeText", label);
  if (auto* t = label ? label->GetComponent<engine::Text>() : nullptr) timeText = t->Self<engine::Text>();
  ctx.Get(fields, "timeTextName", timeTextName);
}

void GameTimeLineMgr::Describe(nlohmann::json& out) const {
  out["hours"] = hours;
  out["minutes"] = minutes;
  out["speedTime"] = _speedTime;
}

void GameTimeLineMgr::OnAwake() {
  if (auto* t = Label()) t->text = "00:00";
  auto& prefs = engine::PrefStore::Shared();
  hours = prefs.GetInt(PlayerPrefsKeys::GameTime_Hours, PlayerPrefsKeys::GameTime_HoursDefault);
  minutes = prefs.GetInt(PlayerPrefsKeys::GameTime_Minutes, PlayerPrefsKeys::GameTime_MinutesDefault);
  // The accumulator must start at the stored minute. From 0, a clock restored at minute 30 would
  // stand still until 31 minutes had built up.
  curMinutes = static_cast<float>(minutes);
  _speedTime = kNormalSpeed;
}

void GameTimeLineMgr::FixedUpdate() {
  Advance(engine::Time::deltaTime());
}

void GameTimeLineMgr::Advance(float dt) {
  curMinutes += dt * static_cast<float>(_speedTime);
  // At pace 3 a step of 0.02 s adds 0.06, so the minute changes about every 17 steps; the steps
  // between leave the label alone.
  if (curMinutes < static_cast<float>(minutes + 1)) return;
  minutes = static_cast<int>(std::lround(curMinutes));
  if (minutes >= maxMinutes) {
    // The part of the accumulator above the last minute is dropped with it.
    curMinutes = 0;
    minutes = 0;
    hours += constAddNum;
    if (auto* hub = MesCallBack::Instance()) {
      hub->DoActionTime(hours);
      if (hours == kNightfall || hours == kSunrise) hub->DayNight(hours);
    }
    // Wraps after the announcement but before Store, so the hub hears 24 while 0 is stored and
    // shown.
    if (hours >= maxHours) hours = 0;
    // Stored at every full hour as well as on focus loss and quit: a crash costs at most this hour.
    Store();
  }
  SetCurTimeText();
}

void GameTimeLineMgr::Store() const {
  auto& prefs = engine::PrefStore::Shared();
  prefs.SetInt(PlayerPrefsKeys::GameTime_Hours, hours);
  prefs.SetInt(PlayerPrefsKeys::GameTime_Minutes, minutes);
}

std::string GameTimeLineMgr::TimeText(int h, int m) {
  std::string mm = (m < 10 ? "0" : "") + std::to_string(m);
  std::string hh = (h < 10 ? "0" : "") + std::to_string(h);
  return hh + ":" + mm;
}

void GameTimeLineMgr::SetCurTimeText() {
  if (auto* t = Label()) t->text = TimeText(hours, minutes);
}

engine::Text* GameTimeLineMgr::Label() {
  if (auto* t = timeText.Get()) return t;
  if (timeTextName.empty() || engine::Time::unscaledTime() < nextLabelSearch) return nullptr;
  // Set before the search, so a failed one also waits a second. Unscaled time keeps the retry
  // independent of the game's time scale.
  nextLabelSearch = engine::Time::unscaledTime() + 1;
  engine::Node* n = engine::World::Get().FindGlobal(timeTextName);
  auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
  if (t) timeText = t->Self<engine::Text>();
  return t;
}

void GameTimeLineMgr::Update() {
  if (!DevKeys::Enabled()) return;
  // Read every frame: the keys are made once, not from their names each time.
  static const engine::Key fast("a"), normal("d"), sunrise("q"), nightfall("w");
  auto* hub = MesCallBack::Instance();
  if (engine::Input::GetKeyDown(fast)) {
    _speedTime = kKeySpeed;
    if (hub) hub->NpcSpeed(false);
  }
  if (engine::Input::GetKeyDown(normal)) {
    _speedTime = kNormalSpeed;
    if (hub) hub->NpcSpeed(true);
  }
  // These two keys only announce the change; the clock's hour stays as it is.
  if (engine::Input::GetKeyDown(sunrise) && hub) hub->DayNight(kSunrise);
  if (engine::Input::GetKeyDown(nightfall) && hub) hub->DayNight(kNightfall);
}
