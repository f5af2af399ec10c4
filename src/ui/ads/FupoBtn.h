#pragma once
// The rich lady's watch button: a completed video pays ten times the shops'
// per-customer income at once and slides her HUD button out.
#include "ui/ads/VideoBtn.h"

/// Pays the rich lady's lump of gold for a video.
class FupoBtn : public VideoBtn {
 public:
  /// The button's press.
  void Click() { ClickFor(RewardType::fupo); }
  /// Nothing to scan.
  void Scan() {}
  /// The lump of gold a video pays now: ten times the shops' per-customer income.
  static int Amount();
  void RewardVideoCompleted(RewardType rewardType) override;

 protected:
  void Start() override { refreshUI(); }
};
