/*
 * For a completed video of kind buildState, cuts the current construction's remaining time to 1
 * and finishes the grant; other kinds stop after the base class has handled them.
 */
#include "ui/ads/BuildBtn.h"

#include "game/ConstructionSite.h"
#include "platform/log/Log.h"

void BuildBtn::RewardVideoCompleted(RewardType rewardType) {
  VideoBtn::RewardVideoCompleted(rewardType);
  if (rewardType != RewardType::buildState) return;
  engine::Log::Error("ok---------------------");
  if (auto* site = ConstructionSite::Current())
    site->SetSurplusTimes(1);
  else
    engine::Log::Error("BuildBtn: a construction video completed with no building");
  FinishGrant(rewardType);
}
