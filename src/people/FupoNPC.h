#pragma once
// The rich lady: let out of the 20 o'clock car at street waypoint 6, she walks
// to waypoint 6, and after the "FupoStatPos" area on to waypoint 7; in the
// "FupoEndPos" area (her spot) she waits until the hour tick of her arrival
// hour + 2, then walks to the exit. She walks at 2, at 5 while the fast-forward
// is held.
#include "people/StreetVisitor.h"

/// Component of the rich lady's template.
class FupoNPC : public StreetVisitor {
 public:
  /// Hours she stays at her spot.
  static constexpr int kStay = 2;
  /// Her speed while the fast-forward is held.
  static constexpr float kFastSpeed = 5;

  /// The hour at which she leaves: arrival hour + 2, possibly 24 or more.
  int FupoHous = 0;

  FupoNPC();
  /// Starts her: movable, speed event, hourly check, waypoint 6, entry 2.
  void Init();
  /// Destination waypoint 7, entry 0.
  void SwitchNPCAnim() override;
  /// FupoHous.
  int LeavingHour() const override { return FupoHous; }
  /// Two hours.
  int StayHours() const override { return kStay; }

 protected:
  void SetLeaveHour(int hour) override { FupoHous = hour; }
  /// "FupoStatPos": entry 1, then SwitchNPCAnim; "FupoEndPos": she waits (entry 3).
  void OnSpotArea(const std::string& tag) override;
};
