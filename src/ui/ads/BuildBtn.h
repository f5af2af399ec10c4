#pragma once
// The HUD's finish-by-video button: a completed video leaves the running
// construction one second, so the countdown completes on its next ticks.
#include "ui/ads/VideoBtn.h"

/// Finishes the running construction for a video.
class BuildBtn : public VideoBtn {
 public:
  /// The button's press.
  void Click() { ClickFor(RewardType::buildState); }
  /// Nothing to scan.
  void Scan() {}
  void RewardVideoCompleted(RewardType rewardType) override;

 protected:
  void Start() override { refreshUI(); }
};
