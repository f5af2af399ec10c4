#pragma once
// What the bus and the car share: they drive with a path agent from street
// waypoint to street waypoint (BusList's AllPosList), first to their stop, then
// away, and react to the tagged areas their trigger body enters. A vehicle whose
// route cannot end is removed rather than left standing in the street: when its
// agent finds no road to the next waypoint, or when it arrives at a waypoint
// without having crossed the area that should have met it there.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/nav/PathAgent.h"
#include "platform/nav/PathRequester.h"
#include "platform/physics/TriggerHandlers.h"

/// Base of Bus and Car.
class StreetVehicle : public engine::Component, public engine::ITriggerEnterHandler {
 public:
  /// Seconds a vehicle may stand at a waypoint before it counts as arrived without its area.
  static constexpr float kAreaGrace = 0.5f;
  /// Where the vehicle is on its way.
  enum class Leg { Parked, ToStop, Stopped, Away };

  /// The last path the requester found without error (kept, not followed).
  engine::NavPath path;
  /// The one-shot path requester on the vehicle's node.
  engine::Handle<engine::PathRequester> seeker;

  /// The census kind: "Bus" or "Car".
  const std::string& Kind() const { return kind; }
  /// The leg of the way it is on.
  Leg CurrentLeg() const { return leg; }
  /// The leg as a word for the dump: "parked", "driving", "stopped", "leaving".
  std::string State() const;
  /// The waypoint it drives to, or nullptr.
  engine::Node* Target() const;
  /// The path agent on the vehicle's node, or nullptr.
  engine::PathAgent* Agent() const;
  /// A found path without error is stored in path.
  void OnPathComplete(const engine::NavPath& p);

  /// Writes the kind, the leg and the target.
  void Describe(nlohmann::json& out) const override;

 protected:
  /// A vehicle of the census kind whose stop and end are the given waypoints and areas.
  StreetVehicle(std::string kind, int stopWaypoint, int endWaypoint, std::string stopArea, std::string endArea);
  /// Starts the drive: the movable flag, the stop waypoint as destination, one path request.
  void DriveToStop();
  /// Marks the stop as made (the vehicle drives on to its stop waypoint and waits there).
  void MarkStopped() { leg = Leg::Stopped; }
  /// Drives on to the end waypoint.
  void DriveAway();
  /// Plays a looping animation of the figure (the node's or its first child's skeleton), if it has one.
  void PlayFigure(const std::string& animation);
  /// Removes the vehicle, with a developer log line saying why.
  void Remove(const std::string& why);

  /// Counts the vehicle in the census and finds its requester.
  void Awake() override;
  /// A vehicle that arrived where an area should have met it is removed.
  void FixedUpdate() override;
  /// Counts the vehicle out of the census.
  void OnDestroy() override;

 private:
  void DriveTo(int waypoint, Leg next);
  std::string kind;
  int stopWaypoint;
  int endWaypoint;
  std::string stopArea;
  std::string endArea;
  Leg leg = Leg::Parked;
  engine::Handle<engine::Node> target;
  float arrivedFor = 0;
  bool counted = false;
};
