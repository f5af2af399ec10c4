/*
 * Takes a visitor through walking, waiting and leaving. Begin subscribes to the hub's speed and
 * hour events and sends the visitor to its first waypoint; ArriveAtSpot opens its offer and
 * restarts the stay. An hour tick later triggers Leave, which sends it to the exit, where the
 * StartPos area removes it. JudgeTime also watches the way out and removes a visitor that is
 * stuck.
 */
#include "people/SpecialVisitor.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/GameClock.h"
#include "game/MesCallBack.h"
#include "people/BusList.h"
#include "people/NpcCensus.h"
#include "people/StreetRoute.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/nav/PathAgent.h"
#include "platform/physics/TriggerArea.h"

namespace {

engine::Vec2 Flat(const engine::Node* n) {
  engine::Vec3 p = n->WorldPosition();
  return {p.x, p.y};
}

}  // namespace

SpecialVisitor::SpecialVisitor(NPCType type, float fastSpeed_) : kind(ToString(type)), fastSpeed(fastSpeed_) {
  npcType = type;
}

// Leave hours are not wrapped at midnight. With leaveHour 26, tick 2 matches as 2 + 24; the match
// must be exact, or tick 23 (47) would already count as past it. With leaveHour 20, ticks 20 to 23
// match. Tick 24 means hour 0, so it matches leaveHour 24.
bool SpecialVisitor::IsLeavingTick(int leaveHour, int tickHour) {
  int hour = tickHour == 24 ? 0 : tickHour;
  if (leaveHour > 23) return hour + 24 == leaveHour;
  return hour >= leaveHour;
}

std::string SpecialVisitor::State() const {
  switch (stage) {
    case Stage::Placed:
    case Stage::Walking:
      return "walking";
    case Stage::Waiting:
      return "waiting";
    case Stage::Leaving:
      return "leaving";
  }
  return "walking";
}

engine::Node* SpecialVisitor::Target() const {
  auto* agent = Agent();
  return agent ? agent->destination.Get() : nullptr;
}

void SpecialVisitor::Describe(nlohmann::json& out) const {
  out["kind"] = kind;
  out["state"] = State();
  out["leaveHour"] = LeaveHour();
  out["shownOffer"] = shownOffer;
}

void SpecialVisitor::Awake() {
  if (auto* s = GetNode()->GetComponent<engine::PathRequester>()) seeker = s->Self<engine::PathRequester>();
  npcName = GetNode()->name;
  NpcCensus::Spawn(kind);
  counted = true;
}

void SpecialVisitor::OnDestroy() {
  // The flag pairs this with the count made in Awake, so the census is lowered once at most.
  if (counted) NpcCensus::Destroy(kind);
  counted = false;
}

void SpecialVisitor::OnDisable() {
  auto* hub = MesCallBack::Instance();
  if (hub && speedToken) hub->npcSpeed.Remove(speedToken);
  if (hub && hourToken) hub->doActionTime.Remove(hourToken);
  // Zero means not subscribed, so a second disable removes nothing.
  speedToken = hourToken = 0;
}

void SpecialVisitor::Begin(int firstWaypoint) {
  stage = Stage::Walking;
  if (auto* hub = MesCallBack::Instance()) {
    auto self = Self<SpecialVisitor>();
    speedToken = hub->npcSpeed.AddFor(self, [self](bool isUp) {
      if (auto* v = self.Get()) v->NpcSpeed(isUp);
    });
    // Checked from now on, so a visitor that never reaches its spot still goes.
    hourToken = hub->doActionTime.AddFor(self, [self](int hour) {
      if (auto* v = self.Get()) v->JudgeTime(hour);
    });
  }
  // A provisional hour that ArriveAtSpot replaces: with a stay of 3, a start at 9 gives 12, and
  // arriving at 11 moves it to 14.
  SetLeaveHour(GameClock::Hour() + StayHours());
  WalkTo(firstWaypoint);
}

void SpecialVisitor::WalkTo(int waypoint) {
  engine::Node* to = BusList::Waypoint(waypoint);
  if (!to) return;
  auto self = Self<SpecialVisitor>();
  HeadFor(*this, to, [self](const engine::NavPath& p) {
    if (auto* v = self.Get()) v->OnPathComplete(p);
  });
}

void SpecialVisitor::OnPathComplete(const engine::NavPath& p) {
  // A failed request keeps the previous path.
  if (!p.error) path = p;
}

void SpecialVisitor::NpcSpeed(bool isUp) {
  if (auto* agent = Agent()) agent->maxSpeed = isUp ? kSpeed : fastSpeed;
}

void SpecialVisitor::ArriveAtSpot() {
  stage = Stage::Waiting;
  shownOffer = true;
  if (auto* hub = MesCallBack::Instance()) hub->NpcPanelMove(npcType, true);
  SetLeaveHour(GameClock::Hour() + StayHours());
  engine::Log::Info(kind + " " + npcName + " waits until hour " + std::to_string(LeaveHour()));
}

void SpecialVisitor::JudgeTime(int _CurTime) {
  if (stage == Stage::Leaving) {
    // The way out is checked once an hour: no road, or no step made since the last tick.
    auto* agent = Agent();
    // Compared with the position at the last tick, or at Leave for the first check. A shift of
    // 0.06 on both axes is about 0.085, so it counts as standing still.
    engine::Vec2 now = Flat(GetNode());
    bool still = std::hypot(now.x - lastTickPos.x, now.y - lastTickPos.y) < 0.1f;
    lastTickPos = now;
    if (!agent || agent->Unreachable() || still) Remove("could not get out of the mall");
    return;
  }
  if (IsLeavingTick(LeaveHour(), _CurTime)) Leave();
}

void SpecialVisitor::Leave() {
  // A repeated call would reset lastTickPos and send the panel message again.
  if (stage == Stage::Leaving) return;
  stage = Stage::Leaving;
  lastTickPos = Flat(GetNode());
  // A visitor that leaves before reaching its spot has opened no panel, so there is none to close.
  if (shownOffer) {
    if (auto* hub = MesCallBack::Instance()) hub->NpcPanelMove(npcType, false);
  }
  WalkTo(kExitWaypoint);
  PlayEntry(2);
}

void SpecialVisitor::FixedUpdate() { FaceByVelocity(); }

void SpecialVisitor::OnTriggerEnter(engine::TriggerArea& area) {
  const std::string& tag = area.Tag();
  // Only a leaving visitor is removed at StartPos; on the way in, that area goes to OnSpotArea
  // like the others.
  if (stage == Stage::Leaving) {
    if (tag == "StartPos") Remove("left the mall");
    return;
  }
  OnSpotArea(tag);
}

void SpecialVisitor::Remove(const std::string& why) {
  // The hour tick and the exit area can both ask for removal before the node is gone; the second
  // request does nothing.
  if (!GetNode() || GetNode()->DestroyQueued()) return;
  engine::Log::Info(kind + " " + npcName + ": " + why);
  engine::Destroy(GetNode());
}
