#pragma once
// The comment panel (type Satisfaction): the share of good comments on a
// slider with two percentages, and the comments in three lists (all, good,
// bad) behind a filter bar. It takes the camera from the player while open,
// grows its window in and out, and is destroyed when popped, so every opening
// shows the ledger as it is then.
#include <string>

#include "people/SatisfactionEnum.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/BasePanel.h"
#include "ui/satisfaction/SatisfactionListViewMgr.h"

/// The comment panel.
class SatisfactionMgr : public BasePanel {
 public:
  /// Seconds of the window's grow and shrink.
  static constexpr float kScaleTime = 0.35f;
  /// The window body, relative to the panel's root.
  static constexpr const char* kBody = "SatisfactionParent/BG";

  engine::Handle<engine::Button> closeBtn;
  engine::Handle<engine::Slider> slider;
  engine::Handle<engine::Text> goodCommetText, badcommetText;
  engine::Handle<SatisfactionListViewMgr> listViewShow;
  engine::Handle<engine::Button> SatisfactionStateBtn;
  /// The filter bar.
  engine::Handle<engine::Node> SatisfactionListGo;
  engine::Handle<engine::Button> allBtn, goodBtn, badBtn;
  /// Whether the filter bar is shown.
  bool SatisfactionState = false;

  void OnEnter() override;
  void OnPause() override {}
  void OnResume() override {}
  void OnExit() override;
  /// Fills the lists, finds the nodes, wires the buttons and sets the slider and the percentages.
  void InitDataInfo();
  /// Fills the three lists from the ledger; the all-list ends up shown.
  void InitData();
  /// Shows or hides the filter bar.
  void ShowSatisfactionListGo();
  /// Shows the list of a filter (button: the one pressed, for the click feedback).
  void ResetListView(SatisfactionEnum _state, engine::Node* button);
  /// Closes the panel (grows the window out, then pops); a second call while closing does nothing.
  /// Closes the panel as its close button does.
  void RequestClose() override { ClosePanel(); }
  void ClosePanel();
  /// Pops the panel.
  void HideCurShopPanel();

  /// A share as a whole percentage ("75 %"; halves round up).
  static std::string FormatPercent(double ratio);

  /// Reads listViewShow (path of the node with the SatisfactionListViewMgr).
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 private:
  void FindNodes();
  bool wired = false;
  bool closing = false;
};
