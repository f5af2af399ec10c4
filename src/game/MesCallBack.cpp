/*
 * Each operation passes its arguments straight to the matching event, whose listeners run one
 * after another before the call returns. Nothing is queued, so a listener attached later misses
 * earlier raises.
 */
#include "game/MesCallBack.h"

void MesCallBack::DoActionTime(int _actionTime) {
  doActionTime.Raise(_actionTime);
}

void MesCallBack::DayNight(int _curHour) {
  dayNight.Raise(_curHour);
}

void MesCallBack::SelectShops(FloorInfoType _floorInfo, FloorPosType _floorpos, ShopsTypeEnum _shopsType) {
  selectShops.Raise(_floorInfo, _floorpos, _shopsType);
}

void MesCallBack::FurnUpChange(FloorInfoType _floorInfo, FloorPosType _floorpos, const std::string& _furn, int _level,
                               int _count) {
  furnUpChange.Raise(_floorInfo, _floorpos, _furn, _level, _count);
}

void MesCallBack::CloseStore() {
  closeStore.Raise();
}

void MesCallBack::AddGolds(int golds) {
  addGolds.Raise(golds);
}

// The event takes the list by value, so a listener that changes its copy affects neither the
// caller nor the next listener.
void MesCallBack::AddClerkNpc(const std::vector<engine::Handle<engine::Node>>& targetPos, int _addClerk) {
  addClerkNpc.Raise(targetPos, _addClerk);
}

void MesCallBack::NpcSpeed(bool isUp) {
  npcSpeed.Raise(isUp);
}

void MesCallBack::NpcPanelMove(NPCType npcName, bool state) {
  npcPanelMove.Raise(npcName, state);
}

// Raising only hands _complete on; calling it is left to the listeners.
void MesCallBack::SliderInfo(int surplusTime, int _allTime, bool _buildPanel, const std::function<void()>& _complete) {
  sliderInfo.Raise(surplusTime, _allTime, _buildPanel, _complete);
}
