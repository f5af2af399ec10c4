#pragma once
// The panel of a built shop (type CurShop), opened by tapping the shop. It
// hosts the shop info view (furniture list and upgrades) on furnViewGo, takes
// the camera from the player while open and is destroyed when popped.
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "shell/BasePanel.h"

/// The current-shop panel.
class CurShopPanel : public BasePanel {
 public:
  /// Seconds of the window's shrink.
  static constexpr float kScaleTime = 0.35f;
  /// The camera zoom the panel leaves the player with.
  static constexpr float kClosedZoom = 45.0f;

  engine::Handle<engine::Button> closeCurShopBtn, closeCurShopBtn1, closeCurShopBtn2;
  /// The shop info view's node (it carries the FurnitureViewMgr).
  engine::Handle<engine::Node> furnViewGo;
  /// The statement table (today and yesterday of the shown shop), may be missing.
  engine::Handle<engine::Node> statementGo;

  void OnEnter() override;
  void OnPause() override {}
  void OnResume() override {}
  void OnExit() override;
  /// Shrinks the window and pops the panel; a second call while closing does nothing.
  void CloseCurShopPanel();
  /// Closes the panel as its close buttons do; while the demolish question shows, closes only the question.
  void RequestClose() override;
  /// Pops the panel.
  void HideCurShopPanel();

  /// Reads the three close buttons (button paths), furnViewGo and the optional statementGo (node paths).
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void Awake() override;

 private:
  void ShowEntryPictures();
  bool closing = false;
};
