#pragma once
// The in-game message hub: ten events through which parts of the game that must
// not know each other talk. Raisers call the raise operations; listeners attach
// to the event fields themselves and detach themselves (AddFor ties a listener
// to its component, so a destroyed one is never called). The hub keeps no other state.
#include <functional>
#include <string>
#include <vector>

#include "game/Event.h"
#include "game/FloorInfoType.h"
#include "game/FloorPosType.h"
#include "game/NPCType.h"
#include "game/ShopsTypeEnum.h"
#include "game/YaSingleMono.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"

/// The message hub (last created instance wins).
class MesCallBack : public YaSingleMono<MesCallBack> {
 public:
  /// A full game hour has passed (1 to 24).
  Event<int> doActionTime;
  /// Day (6) or night (20) has begun.
  Event<int> dayNight;
  /// A shop kind was bought for a plot.
  Event<FloorInfoType, FloorPosType, ShopsTypeEnum> selectShops;
  /// A furniture item was upgraded: plot, furniture id, new level, furniture count.
  Event<FloorInfoType, FloorPosType, std::string, int, int> furnUpChange;
  /// The recruit panel is to close after a purchase.
  Event<> closeStore;
  /// The gold balance changed; carries the new balance.
  Event<int> addGolds;
  /// A shop gained clerks: their target positions and how many.
  Event<std::vector<engine::Handle<engine::Node>>, int> addClerkNpc;
  /// Walkers return to normal speed (true: the fast-forward was let go) or walk fast (false).
  Event<bool> npcSpeed;
  /// A special visitor's HUD button slides in (true) or out (false).
  Event<NPCType, bool> npcPanelMove;
  /// A construction started or resumed: remaining and total seconds, the build flag, its completion.
  Event<int, int, bool, std::function<void()>> sliderInfo;

  /// Raises doActionTime.
  void DoActionTime(int _actionTime);
  /// Raises dayNight.
  void DayNight(int _curHour);
  /// Raises selectShops.
  void SelectShops(FloorInfoType _floorInfo, FloorPosType _floorpos, ShopsTypeEnum _shopsType);
  /// Raises furnUpChange.
  void FurnUpChange(FloorInfoType _floorInfo, FloorPosType _floorpos, const std::string& _furn, int _level, int _count);
  /// Raises closeStore.
  void CloseStore();
  /// Raises addGolds.
  void AddGolds(int golds);
  /// Raises addClerkNpc.
  void AddClerkNpc(const std::vector<engine::Handle<engine::Node>>& targetPos, int _addClerk);
  /// Raises npcSpeed.
  void NpcSpeed(bool isUp);
  /// Raises npcPanelMove.
  void NpcPanelMove(NPCType npcName, bool state);
  /// Raises sliderInfo.
  void SliderInfo(int surplusTime, int _allTime, bool _buildPanel, const std::function<void()>& _complete);
};
