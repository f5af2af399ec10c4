#pragma once
// What a rewarded-video button answers to.
#include "ads/RewardType.h"

/// Implemented by the rewarded-video buttons.
class IRewardVideoButtonHandler {
 public:
  virtual ~IRewardVideoButtonHandler() = default;
  /// The requested video cannot be shown.
  virtual void RewardVideoNotAvailable() = 0;
  /// A video of that kind was watched to the end.
  virtual void RewardVideoCompleted(RewardType rewardType) = 0;
  /// A video of that kind was closed.
  virtual void RewardVideoClosed(RewardType rewardType) = 0;
};
