#pragma once
// The shop-recruit panel (type StoreRecruit), opened by tapping an empty plot.
// It takes the camera from the player while open, grows its window in, builds
// the list once the window stands, and closes itself when a purchase raises
// closeStore. It is destroyed when popped.
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "shell/BasePanel.h"
#include "ui/recruit/StoreRecruitMgr.h"

/// The shop-recruit panel.
class StoreRecruitPanel : public BasePanel {
 public:
  /// Seconds of the window's grow and shrink.
  static constexpr float kScaleTime = 0.35f;

  engine::Handle<engine::Button> closeBtn, closeBtn1;
  engine::Handle<StoreRecruitMgr> storeRecruitGo;

  void OnEnter() override;
  void OnPause() override {}
  void OnResume() override {}
  void OnExit() override;
  /// Closes the panel (either close button, or a purchase through closeStore); a second call while closing does
  /// nothing.
  /// Closes the panel as its close button does.
  void RequestClose() override { ClosePanel(); }
  void ClosePanel();
  /// Builds the list.
  void RecruitShore();
  /// Pops the panel.
  void HideCurShopPanel();

  /// Reads closeBtn, closeBtn1 (button paths) and storeRecruitGo (path of the list builder's node).
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void Awake() override;

 private:
  engine::Node* Body() const;
  int closeStoreToken = -1;
  bool closing = false;
};
