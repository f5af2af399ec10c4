// The panel stack's input rules in the real game: a paused panel takes no taps while another is over it, and
// the panels that take the camera from the player give it back only when the last of them has closed.
#include <gtest/gtest.h>

#include "mall/CameraMove.h"
#include "platform/core/Node.h"
#include "platform/input/EventSystem.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "shell/UIManager.h"
#include "support/GameHarness.h"

namespace {

using Stack = std::vector<std::string>;

struct PausedCase {
  const char* name;
  Stack below;             // the stack to wait for
  const char* button;      // a button of the panel on top of it
  UIPanelType over;        // the panel pushed over it
  bool coveredAfterClick;  // the button's click opens something over the button itself
};

TEST(PanelInputRulesTest, APausedPanelTakesNoTapsUntilThePanelOverItCloses) {
  const PausedCase cases[] = {
      {"intro under the main menu", {"Action"}, "Canvas/ActionPanel/Picture", UIPanelType::MainMenu, false},
      {"splash under the intro", {"Splash"}, "Canvas/SplashPanel/AgeButton", UIPanelType::Action, true},
  };
  for (const PausedCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game;
    ASSERT_TRUE(game.Start()) << game.BootError();
    ASSERT_TRUE(game.RunUntil([&] { return game.Panels() == c.below; }, 5));
    engine::Node* button = game.Find(c.button);
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->GetComponent<engine::Button>()->AddListener([&] { ++clicks; });

    UIManager::Instance().PushPanel(c.over);
    game.Frames(1);
    EXPECT_FALSE(engine::EventSystem::Interactable(button));
    EXPECT_FALSE(game.Tap(c.button));
    game.ClicksInOneFrame(button, 1);
    game.Frames(1);
    EXPECT_EQ(clicks, 0);

    UIManager::Instance().PopPanel();
    game.Frames(1);
    // The player's click first: the splash's age button opens a notice over itself.
    game.ClicksInOneFrame(button, 1);
    game.Frames(1);
    EXPECT_EQ(clicks, 1);
    // A script's tap reaches the button as a finger does: not through what the click opened over it.
    EXPECT_EQ(game.Tap(c.button), !c.coveredAfterClick);
    EXPECT_EQ(clicks, c.coveredAfterClick ? 1 : 2);
  }
}

struct Camera {
  bool panning, dragging;
  bool operator==(const Camera&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Camera& c) {
  return os << "{panning " << c.panning << ", dragging " << c.dragging << "}";
}
Camera Now() {
  return {CameraMove::UserPanning(), CameraMove::IsMove()};
}

TEST(PanelInputRulesTest, ThePlayerHasTheCameraBackOnlyWhenTheLastPanelHoldingItCloses) {
  GameHarness game;
  ASSERT_TRUE(game.Start()) << game.BootError();
  game.Frames(1);
  ASSERT_EQ(game.Panels(), Stack{"Splash"});
  EXPECT_EQ(Now(), (Camera{false, true}));  // the splash stops panning only
  UIManager::Instance().PushPanel(UIPanelType::Action);
  EXPECT_EQ(Now(), (Camera{false, false}));
  UIManager::Instance().PopPanel();  // the intro closes over the still open splash
  EXPECT_EQ(Now(), (Camera{false, true}));
  // The splash hands over to a fresh intro; with the tutorial seen, closing the intro gives everything back.
  ASSERT_TRUE(game.RunUntil([&] { return game.Panels() == Stack{"Action"}; }, 5));
  EXPECT_EQ(Now(), (Camera{false, false}));
  engine::PrefStore::Shared().SetInt("tutorEnterGame", 1);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(game.Tap("Canvas/ActionPanel/Picture"));
    game.Frames(1);
  }
  ASSERT_EQ(game.Panels(), Stack{"MainMenu"});
  EXPECT_EQ(Now(), (Camera{true, true}));
}

}  // namespace
