#include "people/CustomerNPC.h"

#include "game/EnumText.h"
#include "game/GameRandom.h"
#include "people/INpcShop.h"
#include "people/NpcList.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Node.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/log/Log.h"
#include "platform/nav/PathAgent.h"
#include "platform/nav/PathRequester.h"
#include "platform/physics/TriggerArea.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr const char* kBubbleTemplate = "Prefabs/People/RoleDialogueWindow";
constexpr const char* kBubbleName = "RoleDialogue";
}  // namespace

void CustomerNPC::Init(NPCType _npcType, std::string _npcName, engine::Handle<engine::Node> _startPos,
                       std::vector<engine::Handle<engine::Node>> _endPosList, ShopHours _curHours) {
  NPC::Init(_npcType, std::move(_npcName), std::move(_startPos), std::move(_endPosList));
  if (GetNode()) GetNode()->name = npcName;
  AddBubble();
  std::vector<std::string> figures =
      NpcWorld::customerSkeletons ? NpcWorld::customerSkeletons() : std::vector<std::string>{};
  if (!figures.empty()) ClerkSpineAnimation = figures[GameRandom::Range(0, static_cast<int>(figures.size()))];
  if (engine::SkeletonAnimation* fig = Figure()) {
    if (!ClerkSpineAnimation.empty()) fig->SetSkeletonData(engine::SkeletonData::Shared(ClerkSpineAnimation));
    fig->Initialize(true);
    PlayEntry(0);
    fig->SetSortingOrder(GameRandom::Range(1000, 1020));
  }
  curHours = _curHours;
  if (engine::Node* start = startPos.Get()) MoveNow(start, 0);
  ListenHour();
  SetMovable(false);
  engine::Node* lift = NpcWorld::ElevatorPos(0);
  GoTo(lift);
  if (lift && startPos) {
    engine::Vec3 a = startPos->WorldPosition();
    engine::Vec3 b = lift->WorldPosition();
    RequestPath({a.x, a.y}, {b.x, b.y});
  }
}

// The speech bubble comes from its own template, as the child "RoleDialogue".
void CustomerNPC::AddBubble() {
  engine::Node* n = GetNode();
  if (!n || roleDialogue) return;
  if (engine::Node* have = n->Find(kBubbleName)) {
    roleDialogue = have->Self();
    return;
  }
  if (!engine::Resources::Exists(kBubbleTemplate)) return;
  std::string error;
  auto tpl = engine::Template::Load(kBubbleTemplate, &error);
  engine::Node* bubble = tpl ? tpl->Instantiate(n, &error) : nullptr;
  if (!bubble) {
    engine::Log::Error("CustomerNPC: no speech bubble from " + std::string(kBubbleTemplate) + ": " + error);
    return;
  }
  bubble->name = kBubbleName;
  roleDialogue = bubble->Self();
}

bool CustomerNPC::Walks(const ShopHours& hours, int curHour) {
  return hours.startBusinessTime <= curHour && curHour < hours.endBusinessTime;
}

void CustomerNPC::ShowActionTime(int curHour) {
  if (Walks(curHours, curHour)) SetMovable(true);
}

void CustomerNPC::NpcSay(bool state) {
  SetMovable(state);
  const std::string key = ToString(gotoShopTatget) + "_" + std::to_string(GameRandom::Range(0, 4));
  const std::string text = NpcWorld::localized ? NpcWorld::localized(key) : key;
  if (NpcWorld::comment) NpcWorld::comment(text, npcName);
  Invoke([this] { RoleChangesDirection(); }, 5);
  if (!state && NpcWorld::bubble) NpcWorld::bubble(roleDialogue.Get(), text, GetNode());
}

void CustomerNPC::RoleChangesDirection() {
  PlayEntry(2);
}

void CustomerNPC::ElevatorDirection() {
  PlayEntry(0);
}

void CustomerNPC::tempTest() {
  SetMaxSpeed(4);
}

void CustomerNPC::OnTriggerEnter(engine::TriggerArea& area) {
  const std::string& tag = area.Tag();
  if (tag == "ElevatorDoor") {
    AtElevator();
  } else if (tag == "CustomerTargetPos") {
    Visit(area.GetNode());
  } else if (tag == "StopPos") {
    if (_isCrash && NpcWorld::busStopWaypoint) GoTo(NpcWorld::busStopWaypoint());
  } else if (tag == "StartPos") {
    if (isGoOffWork) Vanish(" 可以删除");
  }
}

void CustomerNPC::AtElevator() {
  isTriggered = false;
  SetMaxSpeed(2);
  Invoke([this] { tempTest(); }, 1);
  DropDeadTargets();
  INpcShop* shop = endPosList.empty() ? nullptr : INpcShop::Above(endPosList.front().Get());
  if (shop) {
    clerkInFloor = shop->NpcShopFloor();
    gotoShopTatget = shop->NpcShopKind();
    const int floor = static_cast<int>(clerkInFloor);
    MoveNow(NpcWorld::ElevatorPos(floor), floor);
    GoTo(endPosList.front().Get());
    Invoke([this] { ElevatorDirection(); }, 2);
    PlayEntry(2);
    return;
  }
  // Nothing (left) to visit: down to the ground floor and out. A customer that never had a
  // route leaves the roster here, so it is destroyed at the entrance and the roster refills.
  endPosList.clear();
  if (!isGoOffWork) {
    isGoOffWork = true;
    LeaveRoster();
  }
  MoveNow(NpcWorld::ElevatorPos(0), 0);
  GoTo(startPos.Get());
}

void CustomerNPC::Visit(engine::Node* area) {
  if (isTriggered) return;
  _isCrash = true;
  DropDeadTargets();
  INpcShop* shop = endPosList.empty() ? nullptr : INpcShop::Above(endPosList.front().Get());
  if (!shop) return;  // walking through on the way out: no shop of the route to credit
  // Everything is read of the shop before it is paid: whoever hears the money may destroy it
  // (and the area with it).
  engine::Handle<engine::Node> areaNode = area ? area->Self() : engine::Handle<engine::Node>();
  clerkInFloor = shop->NpcShopFloor();
  gotoShopTatget = shop->NpcShopKind();
  auto& clerks = shop->NpcClerkList();
  std::erase_if(clerks, [](const engine::Handle<engine::Node>& h) { return !h; });
  if (!clerks.empty()) shop->NpcShopAddMoney(shop->NpcIncome(), ShopMoneyKind::Customer);
  if (engine::Node* n = GetNode(); n && areaNode) engine::Tweens::RotateLocal(n, areaNode->LocalPosition(), 0.5f);
  PlayEntry(2);
  const int a = GameRandom::Range(0, 100);
  if (a >= 60 && a < 70) {
    endPosList.clear();
    isGoOffWork = true;
    LeaveRoster();
  } else {
    if (a >= 70) NpcSay(false);
    RoleChangesDirection();
    if (!endPosList.empty()) endPosList.erase(endPosList.begin());
    if (endPosList.empty()) {
      isGoOffWork = true;
      LeaveRoster();
    }
  }
  GoTo(NpcWorld::ElevatorPos(static_cast<int>(clerkInFloor)));
  isTriggered = true;
}

// Targets whose shop was destroyed are skipped; when the one walked to went, the customer
// turns back to this floor's elevator, which sends it to the next target or home.
void CustomerNPC::DropDeadTargets() {
  if (endPosList.empty() || endPosList.front()) return;
  const bool walkingToIt = !isTriggered && curFloor != 0;
  std::erase_if(endPosList, [](const engine::Handle<engine::Node>& h) { return !h; });
  if (walkingToIt) GoTo(NpcWorld::ElevatorPos(curFloor));
}

void CustomerNPC::GoHome() {
  endPosList.clear();
  if (!isGoOffWork) {
    isGoOffWork = true;
    LeaveRoster();
  }
  WalkTowardsHome();
}

void CustomerNPC::OnUnreachable() {
  engine::Log::Info("CustomerNPC: " + npcName + " cannot reach its destination and goes home");
  if (isGoOffWork && HomeWayIsTheTarget()) {
    Vanish(" cannot walk out; removed");
    return;
  }
  GoHome();
}

// The trigger areas do the work; this catches the walks they miss, so nobody stands for
// ever: a destination reached without its area firing counts as that area (the elevator
// stop, the customer point), and a leaving customer that stands on the ground floor
// without having crossed the entrance area (the bus-stop detour) walks on to the entrance
// and is removed there.
void CustomerNPC::FixedUpdate() {
  FaceByVelocity();
  if (!endPosList.empty() && !endPosList.front()) DropDeadTargets();
  engine::PathAgent* agent = Agent();
  if (!agent || !agent->canMove || !agent->ReachedDestination()) return;
  engine::Node* dest = Destination();
  if (!dest) {
    GoHome();
  } else if (dest == NpcWorld::ElevatorPos(curFloor)) {
    AtElevator();
  } else if (!isTriggered && !endPosList.empty() && dest == endPosList.front().Get()) {
    Visit(nullptr);
  } else if (isGoOffWork && dest == startPos.Get()) {
    Vanish(" 可以删除");
  } else if (isGoOffWork && curFloor == 0) {
    GoTo(startPos.Get());
  }
}

void CustomerNPC::OnDisable() {
  LeaveHour();
  if (engine::PathRequester* seeker = Seeker()) seeker->CancelCurrent();
}

void CustomerNPC::OnNpcDestroy() {
  LeaveRoster();
}

void CustomerNPC::LeaveRoster() {
  if (NpcList* roster = NpcList::Instance()) roster->LeaveRoster(this);
}

void CustomerNPC::Vanish(const char* why) {
  engine::Log::Info(npcName + why);
  LeaveRoster();
  engine::Destroy(GetNode());
}

std::string CustomerNPC::StateName() const {
  engine::PathAgent* agent = Agent();
  if (isGoOffWork) return "leaving";
  if (agent && !agent->canMove) return _isCrash ? "speaking" : "waiting";
  return _isCrash ? "shopping" : "arriving";
}
