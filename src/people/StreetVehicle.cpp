/*
 * Takes a vehicle along two legs and removes it when a leg cannot end. DriveToStop and DriveAway
 * both go through DriveTo, which sets the leg and the target, asks for one path and hooks the
 * agent's report of an unreachable goal. FixedUpdate then watches for an arrival that no area has
 * answered. Both failures end in Remove, and the census count taken in Awake is given back in
 * OnDestroy.
 */
#include "people/StreetVehicle.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "people/BusList.h"
#include "people/NpcCensus.h"
#include "people/StreetRoute.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

StreetVehicle::StreetVehicle(std::string kind_, int stopWaypoint_, int endWaypoint_, std::string stopArea_,
                             std::string endArea_)
    : kind(std::move(kind_)),
      stopWaypoint(stopWaypoint_),
      endWaypoint(endWaypoint_),
      stopArea(std::move(stopArea_)),
      endArea(std::move(endArea_)) {}

std::string StreetVehicle::State() const {
  switch (leg) {
    case Leg::Parked:
      return "parked";
    case Leg::ToStop:
      return "driving";
    case Leg::Stopped:
      return "stopped";
    case Leg::Away:
      return "leaving";
  }
  return "parked";
}

engine::Node* StreetVehicle::Target() const {
  return target.Get();
}

engine::PathAgent* StreetVehicle::Agent() const {
  return GetNode() ? GetNode()->GetComponent<engine::PathAgent>() : nullptr;
}

void StreetVehicle::OnPathComplete(const engine::NavPath& p) {
  // A failed request leaves the last good path in place.
  if (!p.error) path = p;
}

void StreetVehicle::Describe(nlohmann::json& out) const {
  out["kind"] = kind;
  out["state"] = State();
  out["target"] = target ? target->name : "";
}

void StreetVehicle::Awake() {
  if (auto* s = GetNode()->GetComponent<engine::PathRequester>()) seeker = s->Self<engine::PathRequester>();
  NpcCensus::Spawn(kind);
  counted = true;
}

void StreetVehicle::OnDestroy() {
  // The flag pairs each count with one Spawn, so a vehicle that never woke takes nothing off the
  // census.
  if (counted) NpcCensus::Destroy(kind);
  counted = false;
}

void StreetVehicle::DriveToStop() {
  DriveTo(stopWaypoint, Leg::ToStop);
}

void StreetVehicle::DriveAway() {
  DriveTo(endWaypoint, Leg::Away);
}

void StreetVehicle::DriveTo(int waypoint, Leg next) {
  leg = next;
  // Standing time from the leg before must not count towards this one.
  arrivedFor = 0;
  engine::Node* to = BusList::Waypoint(waypoint);
  if (!to) {
    Remove("street waypoint " + std::to_string(waypoint) + " is missing");
    return;
  }
  target = to->Self();
  // The callbacks hold a handle, not this, because they may run after the vehicle is gone; Get()
  // then gives null and they do nothing.
  auto self = Self<StreetVehicle>();
  HeadFor(*this, to, [self](const engine::NavPath& p) {
    if (auto* v = self.Get()) v->OnPathComplete(p);
  });
  if (auto* agent = Agent()) {
    agent->onUnreachable = [self, waypoint] {
      if (auto* v = self.Get()) v->Remove("no road to street waypoint " + std::to_string(waypoint));
    };
  }
}

void StreetVehicle::FixedUpdate() {
  // Only the driving legs are timed; MarkStopped ends the check, so a stopped vehicle may wait as
  // long as it likes.
  if (leg != Leg::ToStop && leg != Leg::Away) return;
  if (!ArrivedAt(*this, target.Get())) {
    // The grace must pass in one unbroken stand, so leaving the waypoint starts it again.
    arrivedFor = 0;
    return;
  }
  // The area is heard after the physics step that follows the move, so give it a moment.
  arrivedFor += engine::Time::deltaTime();
  if (arrivedFor < kAreaGrace) return;
  // The area that ends this leg lies before its waypoint; arriving without it means the
  // route cannot go on (a misplaced area), so the vehicle goes instead of standing for ever.
  Remove("arrived at " + target->name + " without crossing a \"" + (leg == Leg::ToStop ? stopArea : endArea) +
         "\" area");
}

void StreetVehicle::PlayFigure(const std::string& animation) {
  engine::Node* node = GetNode();
  auto* figure = node->GetComponent<engine::SkeletonAnimation>();
  if (!figure) figure = node->GetComponentInChildren<engine::SkeletonAnimation>();
  if (figure) figure->State().SetAnimation(0, animation, true);
}

void StreetVehicle::Remove(const std::string& why) {
  // Several failures can meet in one frame; the first one queues the removal and later ones
  // neither log nor destroy again.
  if (!GetNode() || GetNode()->DestroyQueued()) return;
  engine::Log::Info(kind + " " + GetNode()->name + " removed: " + why);
  engine::Destroy(GetNode());
}
