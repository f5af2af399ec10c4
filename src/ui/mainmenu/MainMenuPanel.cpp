#include "ui/mainmenu/MainMenuPanel.h"

#include "platform/core/Node.h"

void MainMenuPanel::OnEnter() {
  if (auto* cg = GetNode()->GetComponent<engine::CanvasGroup>()) canvasGroup = cg->Self<engine::CanvasGroup>();
}

void MainMenuPanel::OnPause() {
  if (auto* cg = canvasGroup.Get()) cg->blocksRaycasts = false;
}

void MainMenuPanel::OnResume() {
  if (auto* cg = canvasGroup.Get()) cg->blocksRaycasts = true;
}
