#pragma once
// The game clock: hours and minutes that advance in the physics step at
// speedTime game minutes per second of game time (3 normally). Each full hour
// is announced on the hub as doActionTime (1 to 24: midnight comes as 24, 0
// never), and 6 and 20 also as dayNight (sunrise and nightfall). The clock
// starts from the stored hour and minute and is stored again at every full
// hour, so a crash loses at most one game hour; the day/night tint stores it
// on focus loss and quit.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/YaSingleMono.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

/// The game clock (the first created takes the slot; later copies stay but are not the instance).
class GameTimeLineMgr : public YaSingleMono<GameTimeLineMgr, SingleRule::FirstWins> {
 public:
  /// Hours in a day: the hour wraps to 0 when it reaches this.
  static constexpr int maxHours = 24;
  /// The minute at which the hour turns (never shown).
  static constexpr int maxMinutes = 59;
  /// Hours added per hour change.
  static constexpr int constAddNum = 1;
  /// The normal pace, in game minutes per second.
  static constexpr int kNormalSpeed = 3;
  /// The pace the A key sets.
  static constexpr int kKeySpeed = 9;
  /// The hours announced as sunrise and nightfall.
  static constexpr int kSunrise = 6;
  static constexpr int kNightfall = 20;

  /// The HUD clock label; when unset, the label named timeTextName is looked up (at most once a second).
  engine::Handle<engine::Text> timeText;
  /// Name of the HUD clock label searched for while timeText is unset.
  std::string timeTextName = "TimeText";
  /// Current hour, 0 to 23 at rest.
  int hours = 0;
  /// Current whole minute, 0 to 58.
  int minutes = 0;
  /// Minute accumulator of the current hour.
  float curMinutes = 0;

  /// Game minutes per second.
  int speedTime() const { return _speedTime; }
  /// Sets the pace (20 while fast-forwarding, 9 by the A key, 3 normally).
  void setSpeedTime(int value) { _speedTime = value; }

  /// One physics step of dt seconds: adds dt × speedTime minutes and turns the minute and the hour.
  void Advance(float dt);
  /// Redraws the label as two-digit hours and minutes ("06:05").
  void SetCurTimeText();
  /// The label text for an hour and minute ("06:05", "13:40").
  static std::string TimeText(int hours, int minutes);
  /// Whether the hour falls in the day (6 to 19).
  static bool IsDayHour(int hour) { return hour >= kSunrise && hour < kNightfall; }
  /// Stores the hour and minute under "GameTime_Hours" and "GameTime_Minutes".
  void Store() const;

  /// Reads timeText (a node path) and timeTextName.
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;
  /// Writes hours, minutes and the pace.
  void Describe(nlohmann::json& out) const override;

 protected:
  /// Restores the stored hour and minute and shows "00:00" until the first redraw.
  void OnAwake() override;
  /// The keyboard shortcuts: A fast, D normal, Q sunrise, W nightfall.
  void Update() override;
  /// Advances the clock by the fixed step.
  void FixedUpdate() override;

 private:
  // The label, looked up by name when unset (throttled: the HUD may not exist yet).
  engine::Text* Label();
  int _speedTime = kNormalSpeed;
  double nextLabelSearch = 0;
};
