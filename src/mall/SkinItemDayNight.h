#pragma once
// The day/night tint of the building: two shared materials, the interior's and
// the exterior's, that every sprite using them is multiplied by. At start they
// take the colour of the clock's hour at once; at sunrise and nightfall they
// fade over 10 s. The tint also stores the clock when the game loses focus or
// quits, and leaves both materials white on quit.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/render/Material.h"

/// Fades the interior and exterior materials between day and night.
class SkinItemDayNight : public engine::Component {
 public:
  /// Tint of the building interior (the material named in the scene, "Interior").
  std::shared_ptr<engine::Material> dayNight_within;
  /// Tint of the exterior ("Exterior").
  std::shared_ptr<engine::Material> dayNight_Outside;

  /// How long a sunrise or nightfall fade takes, in seconds.
  static constexpr float kFadeSeconds = 10;
  /// Night colour of the interior.
  static constexpr engine::Color kNightWithin{103 / 255.f, 105 / 255.f, 123 / 255.f, 1};
  /// Night colour of the exterior.
  static constexpr engine::Color kNightOutside{70 / 255.f, 72 / 255.f, 85 / 255.f, 1};

  /// Handler of dayNight: 20 fades to night, 6 to day, any other hour does nothing.
  void ModifyColor(int curHour);

  /// Reads dayNight_within and dayNight_Outside as material names.
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  /// Subscribes to dayNight and starts the wait for the clock.
  void Start() override;
  /// Stores the clock when focus is lost.
  void OnApplicationFocus(bool focus) override;
  /// Stores the clock and leaves both materials white.
  void OnApplicationQuit() override;

 private:
  // Waits until the clock exists, then sets the colour of its hour at once.
  engine::Task<> FollowClockAtStart();
  // Both materials to these colours now, stopping any fade.
  void SetNow(engine::Color within, engine::Color outside);
  static void StoreClock();
};
