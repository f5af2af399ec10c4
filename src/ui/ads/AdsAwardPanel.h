#pragma once
// The gratitude panel (type AdsAward): one slot per viewing of the day, and a
// claim that pays 1000 gold per operating shop once there is a watched viewing
// not yet claimed. With nothing to claim the claim button shows its disabled
// look and pays nothing.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "shell/BasePanel.h"

class VideoAttribute;

/// The gratitude panel.
class AdsAwardPanel : public BasePanel {
 public:
  /// Gold per operating shop on a claim.
  static constexpr int kGoldPerShop = 1000;

  engine::Handle<engine::Button> closeBtn, GetBtn;
  /// The slots, in order (at least seven).
  std::vector<engine::Handle<engine::Node>> videoAttrList;
  engine::Handle<engine::Node> DiamondParticle, image;
  engine::Vec3 Pos_a, Pos_b, Pos_c;

  void OnEnter() override;
  void OnExit() override;
  /// Closes the panel (scales out, then pops).
  /// Closes the panel as its close button does.
  void RequestClose() override { ClosePanel(); }
  void ClosePanel();
  /// Claims every watched viewing.
  void GetJewel();
  /// Flies the particle from Pos_a through Pos_b to Pos_c.
  void DiamondAnim();
  /// Whether a claim would pay now.
  static bool HasUnclaimed();

  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 private:
  VideoAttribute* Slot(size_t i) const;
  void RefreshGetBtn();
  bool closing = false;
};
