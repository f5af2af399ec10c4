#pragma once
// The main panel that stays at the bottom of the stack. Until the HUD is
// built it is an empty panel whose pause and resume switch its input.
#include "platform/core/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/BasePanel.h"

/// Main menu (type MainMenu).
class MainMenuPanel : public BasePanel {
 public:
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;

 private:
  engine::Handle<engine::CanvasGroup> canvasGroup;
};
