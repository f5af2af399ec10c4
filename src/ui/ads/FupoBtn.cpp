#include "ui/ads/FupoBtn.h"

#include "game/MesCallBack.h"
#include "game/Saturating.h"
#include "mall/GoldsSystem.h"
#include "mall/SetShopsOrder.h"
#include "platform/log/Log.h"
#include "shell/GameRoot.h"
#include "ui/ads/RewardLedger.h"

int FupoBtn::Amount() {
  return Saturating::Mul(10, SetShopsOrder::allShopIncrease);
}

void FupoBtn::RewardVideoCompleted(RewardType rewardType) {
  VideoBtn::RewardVideoCompleted(rewardType);
  if (rewardType != RewardType::fupo) return;
  engine::Log::Error("ok---------------------");
  // Computed at the moment of the reward: a change of income since the offer changes the grant.
  int amount = Amount();
  if (auto* hub = MesCallBack::Instance()) hub->NpcPanelMove(NPCType::Fupo, false);
  GoldsSystem::instance().SettlementMonetary(amount);
  RewardLedger::Pay("fupo", amount);
  if (auto* root = GameRoot::Instance()) root->DiamondFrame(amount);
  FinishGrant(rewardType);
}
