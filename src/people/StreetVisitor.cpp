/*
 * Runs a visit through its stages, driven by three inputs: Begin starts the walk and the
 * subscriptions, trigger areas report arrivals, and hour ticks reach JudgeTime. The leaving hour
 * is set in Begin and again in ArriveAtSpot; when a tick meets it, Leave turns the visitor towards
 * the exit. From then on the ticks check that it still makes progress, and Remove ends the visit.
 */
#include "people/StreetVisitor.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/MesCallBack.h"
#include "people/BusList.h"
#include "people/NpcCensus.h"
#include "people/NpcWorld.h"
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

// The clock's hour, 0 to 23.
int ClockHour() {
  // The remainder keeps the sign in C++, so 24 is added before the second one: -1 gives 23 and 24
  // gives 0.
  return ((NpcWorld::Hour() % 24) + 24) % 24;
}

}  // namespace

StreetVisitor::StreetVisitor(NPCType type, float fastSpeed_) : kind(ToString(type)), fastSpeed(fastSpeed_) {
  npcType = type;
}

// With leaving hour 26, tick 2 matches (2 + 24) but ticks 23 and 3 do not. With leaving hour 20,
// ticks 20 to 23 match and the midnight tick does not.
bool StreetVisitor::IsLeavingTick(int leaveHour, int tickHour) {
  int hour = tickHour == 24 ? 0 : tickHour;
  if (leaveHour > 23) return hour + 24 == leaveHour;
  return hour >= leaveHour;
}

std::string StreetVisitor::StateName() const {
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

void StreetVisitor::Describe(nlohmann::json& out) const {
  out["kind"] = kind;
  out["state"] = StateName();
  out["leaveHour"] = LeavingHour();
  out["shownOffer"] = shownOffer;
}

void StreetVisitor::Awake() {
  if (auto* s = GetNode()->GetComponent<engine::PathRequester>()) seeker = s->Self<engine::PathRequester>();
  if (auto* f = Figure()) skeletonAnim = f->Self<engine::SkeletonAnimation>();
  npcName = GetNode()->name;
  NpcCensus::Spawn(kind);
  counted = true;
}

void StreetVisitor::OnNpcDestroy() {
  if (counted) NpcCensus::Destroy(kind);
  counted = false;
}

void StreetVisitor::OnDisable() {
  auto* hub = MesCallBack::Instance();
  // A token of 0 means no subscription, so a visitor disabled before Begin removes nothing.
  if (hub && speedToken) hub->npcSpeed.Remove(speedToken);
  speedToken = 0;
  LeaveHour();
}

void StreetVisitor::Begin(int firstWaypoint) {
  stage = Stage::Walking;
  if (auto* hub = MesCallBack::Instance()) {
    auto self = Self<StreetVisitor>();
    speedToken = hub->npcSpeed.AddFor(self, [self](bool isUp) {
      if (auto* v = self.Get()) v->NpcSpeed(isUp);
    });
  }
  // Made while the fast-forward is held: walks fast from the start, or the sped-up clock ends the
  // stay before the walk to the spot does.
  if (NpcWorld::FastForward()) NpcSpeed(false);
  // Checked from now on, so a visitor that never reaches its spot still goes.
  ListenHour();
  // The sum is not wrapped at midnight: placed at 22 with a stay of 3 hours gives 25, which
  // IsLeavingTick meets at tick 1.
  SetLeaveHour(ClockHour() + StayHours());
  WalkTo(firstWaypoint);
}

void StreetVisitor::WalkTo(int waypoint) {
  engine::Node* to = BusList::Waypoint(waypoint);
  // Without the waypoint no new walk starts, but the hour ticks still end the visit.
  if (!to) return;
  auto self = Self<StreetVisitor>();
  HeadFor(*this, to, [self](const engine::NavPath& p) {
    if (auto* v = self.Get()) v->OnPathComplete(p);
  });
}

void StreetVisitor::NpcSpeed(bool isUp) {
  if (auto* agent = Agent()) agent->maxSpeed = isUp ? kSpeed : fastSpeed;
}

void StreetVisitor::ArriveAtSpot() {
  stage = Stage::Waiting;
  // Remembered so that Leave withdraws only an offer that was made.
  shownOffer = true;
  if (auto* hub = MesCallBack::Instance()) hub->NpcPanelMove(npcType, true);
  SetLeaveHour(ClockHour() + StayHours());
  engine::Log::Info(kind + " " + npcName + " waits until hour " + std::to_string(LeavingHour()));
}

void StreetVisitor::JudgeTime(int _CurTime) {
  if (stage == Stage::Leaving) {
    // The way out is checked once an hour: no road, or no step made since the last tick.
    auto* agent = Agent();
    engine::Vec2 now = Flat(GetNode());
    // Distance in the x-y plane: a shift of (0.06, 0.06) is about 0.085 and counts as still,
    // (0.08, 0.08) is about 0.113 and counts as moved.
    bool still = std::hypot(now.x - lastTickPos.x, now.y - lastTickPos.y) < 0.1f;
    lastTickPos = now;
    if (!agent || agent->Unreachable() || still) Remove("could not get out of the mall");
    return;
  }
  if (IsLeavingTick(LeavingHour(), _CurTime)) Leave();
}

void StreetVisitor::Leave() {
  // A second call would reset the position the next tick compares with and withdraw the offer
  // again.
  if (stage == Stage::Leaving) return;
  stage = Stage::Leaving;
  // The first tick after leaving measures from here.
  lastTickPos = Flat(GetNode());
  if (shownOffer) {
    if (auto* hub = MesCallBack::Instance()) hub->NpcPanelMove(npcType, false);
  }
  WalkTo(kExitWaypoint);
  PlayEntry(2);
}

void StreetVisitor::FixedUpdate() {
  FaceByVelocity();
}

void StreetVisitor::OnTriggerEnter(engine::TriggerArea& area) {
  const std::string& tag = area.Tag();
  if (stage == Stage::Leaving) {
    // The tag is tested only in this stage; before it, a "StartPos" area goes to OnSpotArea like
    // the others.
    if (tag == "StartPos") Remove("left the mall");
    return;
  }
  OnSpotArea(tag);
}

void StreetVisitor::Remove(const std::string& why) {
  if (!GetNode() || GetNode()->DestroyQueued()) return;
  engine::Log::Info(kind + " " + npcName + ": " + why);
  engine::Destroy(GetNode());
}
