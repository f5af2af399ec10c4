#pragma once
// The tour bus: summoned by the tour group's reward, it drives to its stop
// (waypoint 0); in the "StopPos" area it lets up to six customers out 1 s later
// at waypoint 9 and drives on 3 s later to waypoint 1, and it is removed in the
// "EndPos" area. Its passengers walk the mall like customers but are not on the
// roster. It drives at 2, at 5 while the player holds the fast-forward.
#include <vector>

#include "people/StreetVehicle.h"

class CustomerNPC;

/// Component of the tour bus template.
class Bus : public StreetVehicle {
 public:
  /// The normal driving speed.
  static constexpr float kSpeed = 2;
  /// The speed while the fast-forward is held.
  static constexpr float kFastSpeed = 5;
  /// Passenger attempts per stop.
  static constexpr int kPassengers = 6;
  /// Seconds from the stop area to the passengers getting out.
  static constexpr double kPassengerDelay = 1;
  /// Seconds from the stop area to driving on.
  static constexpr double kDriveOnDelay = 3;

  /// The customers this bus brought (filled at its stop).
  std::vector<engine::Handle<CustomerNPC>> _touristList;

  Bus();
  /// Starts the bus: listens to the speed event and drives to its stop.
  void Init();
  /// Maximum speed 2 when isUp, 5 while the fast-forward is held.
  void NpcSpeed(bool isUp);
  /// Lets the passengers out: six attempts at a customer at waypoint 9.
  void GenerateNpc();
  /// Drives on to waypoint 1.
  void SwitchBusAnimation();
  /// "StopPos": passengers in 1 s, away in 3 s; "EndPos": the bus is removed.
  void OnTriggerEnter(engine::TriggerArea& area) override;

 protected:
  /// Leaves the speed event.
  void OnDisable() override;

 private:
  int speedToken = 0;
};
