#pragma once
// The intro: a short sequence of comic pictures shown once per installation, one tap each.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "shell/BasePanel.h"

/// Intro panel (type Action). It has no pause hooks: nothing in the game is pushed over the intro
/// (it closes itself before the main menu opens), and were a panel pushed over it, the panel manager
/// already refuses every tap on a paused panel (BasePanel).
class ActionPanel : public BasePanel {
 public:
  void OnEnter() override;
  void OnExit() override;
  /// The tap on the picture: next picture, or the end of the intro.
  void ShowCurImage();
  /// Marks the intro seen, starts the tutorial unless done, and opens the main menu.
  void CompletedAction();

  int caricatureCount = 5;
  std::vector<std::string> imageList;
  int curShowIndex = 0;
  engine::Handle<engine::Image> ShowImage;

  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void Awake() override;

 private:
  void Show(int index);
};
