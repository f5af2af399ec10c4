#include "people/NPC.h"

#include <string_view>

#include "game/EnumText.h"
#include "game/MesCallBack.h"
#include "people/NpcCensus.h"
#include "people/NpcWorld.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Node.h"
#include "platform/nav/PathAgent.h"
#include "platform/nav/PathRequester.h"
#include "platform/nav/Separation.h"

namespace {
constexpr float kFigureScale = 0.35f;
// The child that carries the figure when the person's own node has none.
constexpr std::string_view kFigureChild = "Girl";
// Half the room a standing person takes along the floor: a figure is about two units wide, and people
// in a queue may overlap a little.
constexpr float kStandingRoom = 0.9f;
}  // namespace

void NPC::Init(NPCType type, std::string name, engine::Handle<engine::Node> start,
               std::vector<engine::Handle<engine::Node>> ends) {
  npcType = type;
  npcName = std::move(name);
  startPos = std::move(start);
  endPosList = std::move(ends);
  if (!counted) {
    counted = true;
    NpcCensus::Spawn(ToString(npcType));
  }
  if (MesCallBack* hub = MesCallBack::Instance(); hub && speedToken < 0) {
    auto self = Self<NPC>();
    speedToken = hub->npcSpeed.AddFor(self, [self](bool isUp) {
      if (NPC* npc = self.Get()) npc->NpcSpeed(isUp);
    });
  }
  if (engine::PathAgent* agent = Agent()) {
    auto self = Self<NPC>();
    agent->onUnreachable = [self] {
      if (NPC* npc = self.Get()) npc->OnUnreachable();
    };
  }
  // Made while the speed-up is held: walks at its pace from the start, not from the next press.
  if (NpcWorld::FastForward()) NpcSpeed(false);
  DrawApartWhenStanding();
}

void NPC::DrawApartWhenStanding() {
  // People standing at one spot (a queue, the lift, two clerks at one counter) are drawn side by
  // side; only the figure child steps aside, so where the person is (its triggers, its path) stays.
  engine::Node* n = GetNode();
  engine::SkeletonAnimation* fig = Figure();
  if (!n || !fig || fig->GetNode() == n) return;
  auto* apart = n->GetComponent<engine::Separation>();
  if (!apart) apart = n->AddComponent<engine::Separation>();
  apart->radius = kStandingRoom;
  apart->figure = fig->GetNode()->Self();
}

// The flag is true for the normal pace of 2 and false for the fast pace of 10, which is why Init
// passes false while fast-forward is held.
void NPC::NpcSpeed(bool isUp) {
  SetMaxSpeed(isUp ? 2.0f : 10.0f);
}

engine::PathAgent* NPC::Agent() const {
  return agentSeen.On(GetNode());
}

engine::PathRequester* NPC::Seeker() const {
  return GetNode() ? GetNode()->GetComponent<engine::PathRequester>() : nullptr;
}

engine::SkeletonAnimation* NPC::Figure() const {
  engine::Node* n = GetNode();
  if (engine::SkeletonAnimation* kept = figureSeen.Get(); kept && n) {
    engine::Node* on = kept->GetNode();
    if (on == n || (on && on->Parent() == n && on->name == kFigureChild)) return kept;
  }
  return SearchFigure();
}

engine::SkeletonAnimation* NPC::SearchFigure() const {
  engine::Node* n = GetNode();
  if (!n) return nullptr;
  engine::SkeletonAnimation* fig = n->GetComponent<engine::SkeletonAnimation>();
  if (!fig) {
    engine::Node* girl = n->Find(kFigureChild);
    fig = girl ? girl->GetComponent<engine::SkeletonAnimation>() : nullptr;
  }
  figureSeen = fig ? fig->Self<engine::SkeletonAnimation>() : engine::Handle<engine::SkeletonAnimation>();
  return fig;
}

// Flattened: every person faces every step, and the kept agent and figure are a few loads each.
[[gnu::flatten]] void NPC::FaceByVelocity() {
  engine::PathAgent* agent = Agent();
  engine::SkeletonAnimation* fig = Figure();
  if (!agent || !fig) return;
  float x = agent->DesiredVelocity().x >= 0.01f ? -kFigureScale : kFigureScale;
  fig->GetNode()->SetLocalScale({x, kFigureScale, kFigureScale});
}

void NPC::PlayEntry(int index, bool loop) {
  engine::SkeletonAnimation* fig = Figure();
  if (!fig) return;
  std::string name = NpcWorld::animEntry ? NpcWorld::animEntry(index) : std::string();
  fig->State().SetAnimation(0, name, loop);
}

// A failed search leaves the previous points in place, so Path() may still return an older route.
void NPC::OnPathComplete(const engine::NavPath& p) {
  if (!p.error) path = p.points;
}

std::string NPC::StateName() const {
  return "walking";
}

void NPC::SetMovable(bool on) {
  if (engine::PathAgent* agent = Agent()) agent->canMove = on;
}

void NPC::SetMaxSpeed(float speed) {
  if (engine::PathAgent* agent = Agent()) agent->maxSpeed = speed;
}

void NPC::GoTo(engine::Node* target) {
  engine::PathAgent* agent = Agent();
  if (!agent) return;
  agent->SetDestination(target ? target->Self() : engine::Handle<engine::Node>());
}

// The floor is noted even when there is no target to jump to. Only x and y are taken over: a
// person at z -1 sent to a node at (4, 2, 7) lands at (4, 2, -1), keeping its own depth.
void NPC::MoveNow(engine::Node* target, int floor) {
  curFloor = floor;
  if (!target || !GetNode()) return;
  engine::Vec3 p = target->WorldPosition();
  engine::Vec3 own = GetNode()->WorldPosition();
  GetNode()->SetWorldPosition({p.x, p.y, own.z});
}

void NPC::RequestPath(engine::Vec2 from, engine::Vec2 to) {
  engine::PathRequester* seeker = Seeker();
  // A request made while another is running is dropped, not queued; the caller has to ask again.
  if (!seeker || !seeker->IsDone()) return;
  auto self = Self<NPC>();
  seeker->StartPath(from, to, [self](const engine::NavPath& p) {
    if (NPC* npc = self.Get()) npc->OnPathComplete(p);
  });
}

void NPC::ListenHour() {
  MesCallBack* hub = MesCallBack::Instance();
  if (!hub || hourToken >= 0) return;
  auto self = Self<NPC>();
  hourToken = hub->doActionTime.AddFor(self, [self](int hour) {
    if (NPC* npc = self.Get()) {
      ++npc->hoursLived;
      npc->ShowActionTime(hour);
    }
  });
}

void NPC::LeaveHour() {
  if (hourToken < 0) return;
  if (MesCallBack* hub = MesCallBack::Instance()) hub->doActionTime.Remove(hourToken);
  // Reset even when the hub is already gone, so that ListenHour can subscribe again later.
  hourToken = -1;
}

void NPC::OnDestroy() {
  OnNpcDestroy();
  LeaveHour();
  if (MesCallBack* hub = MesCallBack::Instance(); hub && speedToken >= 0) hub->npcSpeed.Remove(speedToken);
  speedToken = -1;
  if (engine::PathAgent* agent = Agent()) agent->onUnreachable = nullptr;
  if (engine::PathRequester* seeker = Seeker()) seeker->CancelCurrent();
  if (counted) NpcCensus::Destroy(ToString(npcType), hoursLived);
  counted = false;
}

engine::Node* NPC::Destination() const {
  engine::PathAgent* agent = Agent();
  return agent ? agent->destination.Get() : nullptr;
}

void NPC::WalkTowardsHome() {
  // Someone on floor 2 heads for ElevatorPos(2); someone on floor 0 heads for the place given to
  // Init.
  GoTo(curFloor != 0 ? NpcWorld::ElevatorPos(curFloor) : startPos.Get());
}

bool NPC::HomeWayIsTheTarget() const {
  return curFloor == 0 || Destination() == NpcWorld::ElevatorPos(curFloor);
}
