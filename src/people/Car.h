#pragma once
// The rich lady's car: it comes at every 20 o'clock tick, drives at 15 to its
// stop (waypoint 4); the first time it is in the "CarStatPos" area it lets the
// rich lady out at waypoint 6 and drives on 1 s later to waypoint 5; it is
// removed in the "CarEndPos" area. It does not hear the fast-forward.
#include "people/StreetVehicle.h"

class FupoNPC;

/// Component of the car template.
class Car : public StreetVehicle {
 public:
  /// The car's speed, always.
  static constexpr float kSpeed = 15;
  /// Seconds from letting the lady out to driving on.
  static constexpr double kDriveOnDelay = 1;

  /// The rich lady it brought.
  engine::Handle<FupoNPC> _fupoNPC;
  /// The car has stopped once already.
  bool _IsTrigger = false;

  Car();
  /// Starts the car: drives to its stop at speed 15.
  void Init();
  /// Lets the rich lady out at waypoint 6 and starts her.
  void GenerateNpc();
  /// Drives on to waypoint 5.
  void SwitchBusAnimation();
  /// "CarStatPos" (first time only): the lady gets out, away in 1 s; "CarEndPos": the car is removed.
  void OnTriggerEnter(engine::TriggerArea& area) override;
};
