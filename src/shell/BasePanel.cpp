/*
 * Pops the stack's top panel, whichever panel's button was clicked.
 */
#include "shell/BasePanel.h"

#include "platform/log/Log.h"
#include "shell/UIManager.h"

void BasePanel::OnCloseButtonClick() {
  engine::Log::Info("current panel  ----  On CloseButton");
  UIManager::Instance().PopPanel();
}
