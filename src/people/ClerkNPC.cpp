/*
 * Runs a clerk's day as a chain of walks, where arriving at one stop picks the next. Init dresses
 * the figure, starts it at the entrance or directly at its workplace, and looks for a place on a
 * shop's clerk list. AtElevator serves both directions: isGoOffWork and the front of endPosList
 * decide whether it leads to the shop's floor or down and out. The closing hour charges the wage
 * and turns the clerk home, while a lost shop or an unreachable target turns it home without a
 * wage.
 */
#include "people/ClerkNPC.h"

#include "game/EnumText.h"
#include "game/GameRandom.h"
#include "people/INpcShop.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Node.h"
#include "platform/log/Log.h"
#include "platform/nav/PathAgent.h"
#include "platform/physics/TriggerArea.h"
#include "platform/store/PrefStore.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr int kHomeOrder = 1000;  // above every floor on the way home
}

void ClerkNPC::Init(NPCType _npcType, ShopsTypeEnum _clerkInShop, FloorPosType _clerkInFloorPos,
                    FloorInfoType _clerkInFloor, std::string _npcName, engine::Handle<engine::Node> _startPos,
                    std::vector<engine::Handle<engine::Node>> _endPosList, ShopHours _curHours,
                    bool _alreadyWorkingTime) {
  alreadyWorkingTime = _alreadyWorkingTime;
  NPC::Init(_npcType, std::move(_npcName), std::move(_startPos), std::move(_endPosList));
  if (GetNode()) GetNode()->name = npcName;
  curHours = _curHours;
  clerkInShop = _clerkInShop;
  clerkInFloorPos = _clerkInFloorPos;
  clerkInFloor = _clerkInFloor;
  ClerkSpineProduce();
  engine::Node* work = endPosList.empty() ? nullptr : endPosList.front().Get();
  if (alreadyWorkingTime && work) {
    MoveNow(work, static_cast<int>(clerkInFloor));
    GoTo(work);
  } else {
    // Clerks walk in from the entrance like everybody else.
    if (engine::Node* start = startPos.Get()) MoveNow(start, 0);
    engine::Node* lift = NpcWorld::ElevatorPos(0);
    GoTo(lift);
    if (lift && startPos) {
      engine::Vec3 a = startPos->WorldPosition();
      engine::Vec3 b = lift->WorldPosition();
      RequestPath({a.x, a.y}, {b.x, b.y});
    }
  }
  ListenHour();
  // Joining comes last because a full shop makes JoinShop destroy this node, so no set-up may
  // follow it.
  JoinShop();
}

engine::Node* ClerkNPC::Workplace() const {
  // Tests isGoOffWork as well as the list, since the closing hour erases only the front entry and
  // could leave others behind it.
  return isGoOffWork || endPosList.empty() ? nullptr : endPosList.front().Get();
}

void ClerkNPC::ClerkSpineProduce() {
  ClerkSpineAnimation = NpcWorld::clerkSkeleton ? NpcWorld::clerkSkeleton(clerkInShop) : std::string();
  engine::SkeletonAnimation* fig = Figure();
  if (!fig) return;
  if (!ClerkSpineAnimation.empty()) fig->SetSkeletonData(engine::SkeletonData::Shared(ClerkSpineAnimation));
  // The pose is rebuilt from the data before the first animation plays on it.
  fig->Initialize(true);
  PlayEntry(0);
  fig->initialSkinName.clear();
}

// The first shop of the kind with room takes the clerk; when every shop of the kind is full
// the clerk is destroyed at once; with no shop of the kind it stays without a list.
void ClerkNPC::JoinShop() {
  bool sawFull = false;
  for (INpcShop* shop : NpcWorld::Shops()) {
    if (shop->NpcShopKind() != clerkInShop) continue;
    auto& clerks = shop->NpcClerkList();
    // Dead handles go before the count, so a destroyed clerk does not hold a place: with room for
    // 2 and a list of one live and one dead handle, the size becomes 1 and this clerk joins.
    std::erase_if(clerks, [](const engine::Handle<engine::Node>& h) { return !h; });
    if (static_cast<int>(clerks.size()) < shop->NpcClerkNum()) {
      clerks.push_back(GetNode()->Self());
      return;
    }
    sawFull = true;
  }
  if (sawFull) Vanish(": the shop has all its clerks");
}

void ClerkNPC::LeaveShop() {
  engine::Node* me = GetNode();
  for (INpcShop* shop : NpcWorld::Shops()) {
    if (shop->NpcShopKind() != clerkInShop) continue;
    auto& clerks = shop->NpcClerkList();
    // Repeating this is harmless, which matters because the closing hour, Vanish and OnNpcDestroy
    // can each come here for the same clerk.
    std::erase_if(clerks, [me](const engine::Handle<engine::Node>& h) { return !h || h.Get() == me; });
    return;
  }
}

void ClerkNPC::ShowActionTime(int curHour) {
  if (curHour == curHours.startBusinessTime) {
    engine::Log::Info("当前ClerkNPC: " + npcName + " 在当前时段有动作: " + std::to_string(curHour));
    return;
  }
  // The isGoOffWork test keeps the wage from being charged twice, and also means a clerk already
  // sent home by GoHome charges none.
  if (curHour != curHours.endBusinessTime || isGoOffWork) return;
  engine::Log::Info("下班，下班，回家了");
  PlayEntry(2);
  isDestination = false;
  if (engine::SkeletonAnimation* fig = Figure())
    engine::Log::Info(npcName + " draw order " + std::to_string(fig->SortingOrder()));
  // The wage is stored per floor and plot side, not per clerk; a missing entry counts as 0.
  const int w = engine::PrefStore::Shared().GetInt(
      PlayerPrefsKeys::ConstPriceNumKey(ToString(clerkInFloor) + "_" + ToString(clerkInFloorPos)), 0);
  // The shop is looked up through the front workplace, so this has to run before that entry is
  // erased below. A wage of 50 reaches the shop as -50, while settle and floatAmount receive 50.
  if (INpcShop* shop = endPosList.empty() ? nullptr : INpcShop::Above(endPosList.front().Get())) {
    shop->NpcShopAddMoney(-w, ShopMoneyKind::Wage);
    if (NpcWorld::settle) NpcWorld::settle(w);
    if (NpcWorld::floatAmount) NpcWorld::floatAmount(w);
  }
  if (!endPosList.empty()) {
    GoTo(endPosList.front().Get());
    endPosList.erase(endPosList.begin());
  }
  GoTo(NpcWorld::ElevatorPos(static_cast<int>(clerkInFloor)));
  // Must be set in the same call that removes the workplace: FixedUpdate takes a clerk with an
  // empty list and no such flag for one that lost its shop.
  isGoOffWork = true;
  LeaveShop();
}

void ClerkNPC::RoleChangesDirection() {
  PlayEntry(3);
  engine::SkeletonAnimation* fig = Figure();
  if (!fig) return;
  // Starts from the current scale because a left-side clerk below Floor4 keeps it, except in a
  // HotPotShop. The later tests override the earlier ones: a right-side clerk gets plain on a
  // lower floor but ends up mirrored from Floor4 upwards.
  engine::Vec3 scale = fig->GetNode()->LocalScale();
  const engine::Vec3 mirrored{-0.35f, 0.35f, 0.35f};
  const engine::Vec3 plain{0.35f, 0.35f, 0.35f};
  if (clerkInFloorPos == FloorPosType::Right)
    scale = clerkInShop == ShopsTypeEnum::PetShop || clerkInShop == ShopsTypeEnum::HotPotShop ? mirrored : plain;
  if (clerkInFloorPos == FloorPosType::Left && clerkInShop == ShopsTypeEnum::HotPotShop) scale = mirrored;
  if (static_cast<int>(clerkInFloor) >= static_cast<int>(FloorInfoType::Floor4)) scale = mirrored;
  fig->GetNode()->SetLocalScale(scale);
}

void ClerkNPC::ElevatorDirection() {
  PlayEntry(2);
}

void ClerkNPC::tempTest() {
  SetMaxSpeed(4);
}

void ClerkNPC::OnTriggerEnter(engine::TriggerArea& area) {
  const std::string& tag = area.Tag();
  const int floor = static_cast<int>(clerkInFloor);
  if (tag == "ElevatorDoor") {
    AtElevator();
  } else if (tag == "ClerkTargetPos") {
    AtWorkplace(area.GetNode());
  } else if (tag == "GetOffWork") {
    isDestination = false;
    PlayEntry(2);
    SetOrder(kHomeOrder);
  } else if (tag == "Hierarchy") {
    // Each floor has its own band of ten drawing orders; a floor value of 2 gives 29.
    SetOrder(floor * 10 + 9);
  } else if (tag == "StartPos") {
    if (isGoOffWork) Vanish(" went home");
  }
}

void ClerkNPC::AtElevator() {
  // Re-arms AtWorkplace for the walk that follows the jump.
  isTriggered = false;
  // Slow out of the elevator, then tempTest raises the limit to 4 after one second.
  SetMaxSpeed(2);
  Invoke([this] { tempTest(); }, 1);
  PlayEntry(2);
  engine::Node* work = endPosList.empty() ? nullptr : endPosList.front().Get();
  if (work && !isGoOffWork) {
    const int floor = static_cast<int>(clerkInFloor);
    MoveNow(NpcWorld::ElevatorPos(floor), floor);
    GoTo(work);
    if (startPos) {
      engine::Vec3 a = startPos->WorldPosition();
      engine::Vec3 b = work->WorldPosition();
      RequestPath({a.x, a.y}, {b.x, b.y});
    }
    return;
  }
  // Reached when going home or when no live workplace is left: the clerk jumps to the ground
  // elevator and walks to where it started.
  SetOrder(kHomeOrder);
  MoveNow(NpcWorld::ElevatorPos(0), 0);
  GoTo(startPos.Get());
}

namespace {
// Whether node is place itself or lies under it.
bool IsInside(const engine::Node* node, const engine::Node* place) {
  for (const engine::Node* n = node; n; n = n->Parent())
    if (n == place) return true;
  return false;
}
}  // namespace

void ClerkNPC::AtWorkplace(engine::Node* area) {
  // One arrival is handled per elevator jump, so further areas do not restart the pose or draw a
  // new order.
  if (isTriggered) return;
  // The places of a shop stand in a row along the floor, so a clerk walking to a far one passes
  // through the nearer ones: only its own place (or an area inside it) is its workplace.
  engine::Node* work = endPosList.empty() ? nullptr : endPosList.front().Get();
  if (work && !IsInside(area, work)) return;
  isDestination = true;
  // Lands on 8 or 9 within the floor's band, so a floor value of 3 gives 38 or 39.
  SetOrder(static_cast<int>(clerkInFloor) * 10 + (GameRandom::Range(0, 2) == 0 ? 8 : 9));
  RoleChangesDirection();
  if (engine::Node* n = GetNode(); n && area) engine::Tweens::RotateLocal(n, area->LocalPosition(), 0.5f);
  isTriggered = true;
}

void ClerkNPC::GoHome() {
  isDestination = false;
  // Emptying the list makes AtElevator take its way-out branch.
  endPosList.clear();
  isGoOffWork = true;
  LeaveShop();
  PlayEntry(2);
  SetOrder(kHomeOrder);
  WalkTowardsHome();
}

void ClerkNPC::OnUnreachable() {
  engine::Log::Info("ClerkNPC: " + npcName + " cannot reach its destination and goes home");
  // A first failure only redirects the clerk home. Once the way home itself fails there is nowhere
  // left to send it, so it is removed instead of retrying for ever.
  if (isGoOffWork && HomeWayIsTheTarget()) {
    Vanish(" cannot walk out; removed");
    return;
  }
  GoHome();
}

// As for customers, a destination reached without its area firing counts as that area, and a
// workplace destroyed with its shop sends the clerk home.
void ClerkNPC::FixedUpdate() {
  // Facing follows the walk only until arrival; afterwards it would overwrite the scale
  // RoleChangesDirection chose.
  if (!isDestination) FaceByVelocity();
  // A front handle tests false once its node is destroyed, which is how the loss of the shop shows
  // here.
  if (!isGoOffWork && (endPosList.empty() || !endPosList.front())) {
    engine::Log::Info("ClerkNPC: " + npcName + " lost its shop and goes home");
    GoHome();
    return;
  }
  engine::PathAgent* agent = Agent();
  if (!agent || !agent->canMove || !agent->ReachedDestination()) return;
  engine::Node* dest = Destination();
  if (!dest) {
    if (isGoOffWork) WalkTowardsHome();
  } else if (dest == NpcWorld::ElevatorPos(curFloor)) {
    AtElevator();
  } else if (!isTriggered && !endPosList.empty() && dest == endPosList.front().Get()) {
    AtWorkplace(nullptr);
  } else if (isGoOffWork && dest == startPos.Get()) {
    Vanish(" went home");
  }
}

void ClerkNPC::OnNpcDestroy() {
  LeaveShop();
}

void ClerkNPC::SetOrder(int order) {
  if (engine::SkeletonAnimation* fig = Figure()) fig->SetSortingOrder(order);
}

// Every caller stops using the clerk after this. The list is left before the node is destroyed, so
// the place is free at once.
void ClerkNPC::Vanish(const char* why) {
  engine::Log::Info(npcName + why);
  LeaveShop();
  engine::Destroy(GetNode());
}

std::string ClerkNPC::StateName() const {
  // Tested first, so a clerk on its way home reports leaving whatever isDestination says.
  if (isGoOffWork) return "leaving";
  if (isDestination) return "working";
  return "arriving";
}
