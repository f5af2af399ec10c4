#pragma once
// The tour group's watch button: a completed video sends a tour bus and slides
// the group's HUD button out.
#include "ui/ads/VideoBtn.h"

/// Summons a tour bus for a video.
class LvxingBtn : public VideoBtn {
 public:
  /// The button's press.
  void Click() { ClickFor(RewardType::lvxingtuan); }
  /// Nothing to scan.
  void Scan() {}
  void RewardVideoCompleted(RewardType rewardType) override;

 protected:
  void Start() override { refreshUI(); }
};
