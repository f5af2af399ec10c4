#pragma once
// A panel for a talking tutorial (dialogue pages with a skip button). The game's
// tutorial does not use it yet; it is kept so a template can carry it.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/BasePanel.h"

/// A tutorial dialogue panel without behaviour of its own.
class NoviceGuide : public BasePanel {
 public:
  /// The lines to show, empty at construction.
  std::vector<std::string> DialogueList;
  engine::Handle<engine::Button> SkipButton, DialogueButton;
  std::vector<engine::Handle<engine::Image>> DialogueImage;
};
