#pragma once
// The tour guide: placed under TourPos at every 10 o'clock tick, he walks to
// street waypoint 3; in the "ToursEndPos" area (his spot) he waits until the
// hour tick of his arrival hour + WaiteTime, then walks to the exit. He walks
// at 2, at 10 while the fast-forward is held.
#include "people/StreetVisitor.h"

/// Component of the tour guide's template.
class GuideNPC : public StreetVisitor {
 public:
  /// His speed while the fast-forward is held.
  static constexpr float kFastSpeed = 10;
  /// Hours per game day.
  static constexpr int maxHours = 24;

  /// Length of the stay in game hours.
  int WaiteTime = 3;
  /// The hour at which he leaves: arrival hour + WaiteTime, possibly 24 or more.
  int TouristHous = 0;

  GuideNPC();
  /// Starts him: movable, speed event, hourly check, waypoint 3.
  void Init();
  /// Destination waypoint 3, entry 0 (for the template; the game does not call it).
  void SwitchNPCAnim() override;
  /// TouristHous.
  int LeavingHour() const override { return TouristHous; }
  /// WaiteTime.
  int StayHours() const override { return WaiteTime; }

 protected:
  void SetLeaveHour(int hour) override { TouristHous = hour; }
  /// "ToursEndPos": he waits (entry 1).
  void OnSpotArea(const std::string& tag) override;
};
