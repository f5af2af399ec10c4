#pragma once
// A clerk: walks in from the entrance, takes the elevator to its shop's floor,
// stands at its workplace facing the counter until the closing hour, then
// charges the shop its wage and walks home; it is destroyed at the entrance.
// A shop earns from customers only while one of its clerks is on its list.
//
// A clerk whose shop is destroyed under it, or that cannot reach where it
// walks, goes home (off the list) instead of standing for ever.
#include <string>

#include "game/FloorInfoType.h"
#include "game/FloorPosType.h"
#include "game/ShopsTypeEnum.h"
#include "people/NPC.h"
#include "people/NpcWorld.h"
#include "platform/physics/TriggerHandlers.h"

/// A shop's clerk.
class ClerkNPC : public NPC, public engine::ITriggerEnterHandler {
 public:
  /// Kind of the employing shop.
  ShopsTypeEnum clerkInShop = ShopsTypeEnum::None;
  /// Plot side of the shop.
  FloorPosType clerkInFloorPos = FloorPosType::None;
  /// Floor of the shop.
  FloorInfoType clerkInFloor = FloorInfoType::None;
  /// The shop kind's business hours.
  ShopHours curHours;
  /// Going home: destroyed at the entrance.
  bool isGoOffWork = false;
  /// Made during business hours at start-up: placed at the workplace at once.
  bool alreadyWorkingTime = false;
  /// The clerk point the clerk works at; nullptr once it goes home.
  engine::Node* Workplace() const;
  /// Skeleton path of the shop kind's clerk figure.
  std::string ClerkSpineAnimation;
  /// Standing at the workplace (the facing is then fixed).
  bool isDestination = false;
  /// The workplace arrival has been handled since the last elevator jump.
  bool isTriggered = false;
  /// Index into the kept path; a finished path resets it.
  int currentWayPoint = 0;

  using NPC::Init;
  /// Sets the clerk up and joins its shop's clerk list (a full shop destroys it at once).
  void Init(NPCType _npcType, ShopsTypeEnum _clerkInShop, FloorPosType _clerkInFloorPos, FloorInfoType _clerkInFloor,
            std::string _npcName, engine::Handle<engine::Node> _startPos,
            std::vector<engine::Handle<engine::Node>> _endPosList, ShopHours _curHours, bool _alreadyWorkingTime);
  /// Hourly hook: at the closing hour the clerk settles its wage and goes home.
  void ShowActionTime(int curHour) override;
  /// Gives the figure the shop kind's skeleton.
  void ClerkSpineProduce();
  /// Workplace pose (entry 3) and facing.
  void RoleChangesDirection();
  /// Plays animation entry 2.
  void ElevatorDirection();
  /// Maximum speed 4.
  void tempTest();
  /// Trigger areas: "StartPos", "ClerkTargetPos", "GetOffWork", "Hierarchy", "ElevatorDoor".
  void OnTriggerEnter(engine::TriggerArea& area) override;
  std::string StateName() const override;

 protected:
  void FixedUpdate() override;
  void OnUnreachable() override;
  void OnNpcDestroy() override;

 private:
  void AtElevator();
  void AtWorkplace(engine::Node* area);
  void JoinShop();
  void LeaveShop();
  void GoHome();
  void SetOrder(int order);
  void Vanish(const char* why);
};
