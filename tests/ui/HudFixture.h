#pragma once
// A headless game whose intro is already seen, stopped at the main menu HUD.
#include <gtest/gtest.h>

#include <string>

#include "ads/AnalyticsRecorder.h"
#include "platform/core/Node.h"
#include "platform/store/PrefStore.h"
#include "support/GameHarness.h"
#include "ui/mainmenu/MainMenuPanel.h"

class HudFixture : public ::testing::Test {
 protected:
  static constexpr const char* kRoot = "Canvas/MainMenuPanel/";

  /// Boots to the HUD; writes settingsJson to settings.json first when given.
  void Boot(const std::string& settingsJson = "") {
    if (!settingsJson.empty()) WriteSettings(settingsJson);
    ASSERT_TRUE(game.Start()) << game.BootError();
    engine::PrefStore::Shared().SetInt("completedAction", 1);
    engine::PrefStore::Shared().SetInt("tutorEnterGame", 1);
    ASSERT_TRUE(ToHud());
  }
  /// Restarts on the same data folder and waits for the HUD.
  bool ToHud(bool restart = true) {
    if (restart && !game.Restart()) return false;
    return game.RunUntil([&] { return game.Panels() == std::vector<std::string>{"MainMenu"} && Hud(); }, 6);
  }
  void WriteSettings(const std::string& text);
  MainMenuPanel* Hud() const {
    engine::Node* n = game.Find("Canvas/MainMenuPanel");
    return n ? n->GetComponent<MainMenuPanel>() : nullptr;
  }
  bool Tap(const std::string& rel) { return game.Tap(kRoot + rel); }
  engine::Node* Node(const std::string& rel) const { return game.Find(kRoot + rel); }
  int EventCount(const std::string& name) const {
    int n = 0;
    for (const auto& e : AnalyticsRecorder::Events())
      if (e.eventName == name) ++n;
    return n;
  }

  GameHarness game;
};
