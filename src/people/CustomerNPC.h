#pragma once
// A customer: waits at the entrance until its hours come, takes the elevator
// to the floor of the next shop on its route, walks to a customer point, pays
// the shop when a clerk is at work, may say something (recorded as a comment),
// and goes on to the next shop or home; it is destroyed at the entrance.
//
// Where the walk can go wrong it goes home instead of standing for ever: a shop
// destroyed under a target is skipped, an unreachable destination ends the
// visit, and a customer whose route was empty from the start leaves the roster
// at the elevator.
#include <string>

#include "game/FloorInfoType.h"
#include "game/ShopsTypeEnum.h"
#include "people/ISpeaker.h"
#include "people/NPC.h"
#include "people/NpcWorld.h"
#include "platform/physics/TriggerHandlers.h"

/// A shopper of the mall.
class CustomerNPC : public NPC, public ISpeaker, public engine::ITriggerEnterHandler {
 public:
  /// The customer's speech bubble (child node "RoleDialogue").
  engine::Handle<engine::Node> roleDialogue;
  /// Floor of the shop now being visited or next to visit.
  FloorInfoType clerkInFloor = FloorInfoType::None;
  /// Kind of that shop; also picks the comment texts.
  ShopsTypeEnum gotoShopTatget = ShopsTypeEnum::None;
  /// Business hours of the shop chosen at creation: they decide when the customer starts walking.
  ShopHours curHours;
  /// Leaving: destroyed when it reaches the entrance.
  bool isGoOffWork = false;
  /// Skeleton path of the figure chosen at creation.
  std::string ClerkSpineAnimation;
  /// Has visited at least one shop.
  bool _isCrash = false;
  /// The visit on the current floor has been handled.
  bool isTriggered = false;

  using NPC::Init;
  /// Sets the customer up at the entrance, standing until an hourly tick inside its hours.
  void Init(NPCType _npcType, std::string _npcName, engine::Handle<engine::Node> _startPos,
            std::vector<engine::Handle<engine::Node>> _endPosList, ShopHours _curHours);
  /// Hourly hook: inside the hours the customer may walk (it never stops it).
  void ShowActionTime(int curHour) override;
  /// Whether the hourly tick of this hour lets a customer of these hours walk: opening <= hour < closing.
  static bool Walks(const ShopHours& hours, int curHour);
  /// Says something about the shop and records it; false stops the customer and opens the bubble.
  void NpcSay(bool state) override;
  /// Plays animation entry 2.
  void RoleChangesDirection();
  /// Plays animation entry 0.
  void ElevatorDirection();
  /// Maximum speed 4.
  void tempTest();
  /// Trigger areas: "StartPos", "StopPos", "CustomerTargetPos", "ElevatorDoor".
  void OnTriggerEnter(engine::TriggerArea& area) override;
  std::string StateName() const override;

 protected:
  void FixedUpdate() override;
  void OnDisable() override;
  void OnUnreachable() override;
  void OnNpcDestroy() override;

 private:
  void AddBubble();
  void AtElevator();
  void Visit(engine::Node* area);
  void DropDeadTargets();
  void GoHome();
  void LeaveRoster();
  void Vanish(const char* why);
};
