/*
 * Connects the button at Panel/CloseButton to a handler that deactivates the notice's node.
 */
#include "shell/Age_tips.h"

#include "platform/core/Node.h"
#include "platform/ui/Button.h"

void Age_tips::Start() {
  if (engine::Node* close = GetNode()->Find("Panel/CloseButton"))
    if (auto* button = close->GetComponent<engine::Button>()) {
      // The listener holds a handle instead of `this`, so a click after the component is gone does
      // nothing.
      auto self = Self<Age_tips>();
      button->AddListener([self] {
        if (auto* tips = self.Get()) tips->OnCloseAge_tips();
      });
    }
}

void Age_tips::OnCloseAge_tips() {
  GetNode()->SetActive(false);
}
