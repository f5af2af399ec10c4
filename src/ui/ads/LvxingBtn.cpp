/*
 * Answers a completed video of kind lvxingtuan by sending a bus, sliding the Tours button out and
 * finishing the grant; other kinds go no further than the base class call.
 */
#include "ui/ads/LvxingBtn.h"

#include "game/MesCallBack.h"
#include "people/BusList.h"
#include "platform/log/Log.h"

void LvxingBtn::RewardVideoCompleted(RewardType rewardType) {
  VideoBtn::RewardVideoCompleted(rewardType);
  if (rewardType != RewardType::lvxingtuan) return;
  engine::Log::Error("ok---------------------");
  if (auto* street = BusList::Instance())
    street->GenerateBus();
  else
    engine::Log::Error("LvxingBtn: a tour video completed with no street to send the bus on");
  if (auto* hub = MesCallBack::Instance()) hub->NpcPanelMove(NPCType::Tours, false);
  FinishGrant(rewardType);
}
