// The start flow through the real scene, headless: splash, intro once, main menu.
#include <gtest/gtest.h>

#include "ads/AnalyticsRecorder.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "support/GameHarness.h"

namespace {

// The dump is const, so operator[] cannot add a missing key: the dump must hold "events", and each
// entry looked at must hold "event".
bool HasEvent(const nlohmann::json& dump, const std::string& name) {
  for (auto& e : dump["events"])
    if (e["event"] == name) return true;
  return false;
}

TEST(StartFlowTest, FreshInstallShowsIntroOnceThenMainMenu) {
  GameHarness game;
  ASSERT_TRUE(game.Start()) << game.BootError();
  game.Frames(1);
  EXPECT_EQ(game.Panels(), (std::vector<std::string>{"Splash"}));
  // RunUntil tests the condition before each frame and gives up after 5 s of engine time, so a
  // splash that never hands over fails here instead of hanging.
  ASSERT_TRUE(game.RunUntil([&] { return game.Panels() == std::vector<std::string>{"Action"}; }, 5));
  EXPECT_TRUE(HasEvent(game.Dump(), "ActionPanelShow"));
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("completedAction", 0), 0);

  // Four taps leave the intro open; the fifth, below, ends it. completedAction is still 0 up to
  // that point.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(game.Tap("Canvas/ActionPanel/Picture")) << "tap " << i;
    game.Frames(1);
    EXPECT_EQ(game.Panels(), (std::vector<std::string>{"Action"}));
  }
  ASSERT_TRUE(game.Tap("Canvas/ActionPanel/Picture"));
  // The intro's node is only queued for destruction by the last tap, so frames must pass before
  // Find can report it gone.
  game.Frames(2);
  EXPECT_EQ(game.Panels(), (std::vector<std::string>{"MainMenu"}));
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("completedAction", 0), 1);
  EXPECT_EQ(game.Find("Canvas/ActionPanel"), nullptr);  // the intro destroyed itself
  // The intro started the first-visit tutorial.
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("tutorEnterGame", 0), 1);
  EXPECT_TRUE(game.Find("Canvas/GuidanceMgr")->ActiveSelf());

  // Restart keeps the data folder, so the new run reads completedAction = 1 back from disk and
  // goes from the splash straight to the main menu.
  ASSERT_TRUE(game.Restart()) << game.BootError();
  ASSERT_TRUE(game.RunUntil([&] { return game.Panels() == std::vector<std::string>{"MainMenu"}; }, 5));
  auto dump = game.Dump();
  EXPECT_FALSE(HasEvent(dump, "ActionPanelShow"));
  EXPECT_EQ(dump["prefs"]["completedAction"], 1);
}

// The last picture's tap ends the intro and queues its node for destruction; another tap in that frame, by a
// script or by the player, must not end it again (that popped the main menu and pushed it once more).
TEST(StartFlowTest, ATapInTheFrameOfTheLastPictureDoesNothing) {
  for (bool player : {false, true}) {
    SCOPED_TRACE(player ? "player's clicks" : "script taps");
    GameHarness game;
    ASSERT_TRUE(game.Start()) << game.BootError();
    ASSERT_TRUE(game.RunUntil([&] { return game.Panels() == std::vector<std::string>{"Action"}; }, 5));
    engine::Node* picture = game.Find("Canvas/ActionPanel/Picture");
    ASSERT_NE(picture, nullptr);
    int clicks = 0;
    // Counts the clicks that really reach the button: four from the loop and one from the last
    // frame make 5. A sixth would mean that the ended intro still took input.
    picture->GetComponent<engine::Button>()->AddListener([&] { ++clicks; });
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(game.Tap("Canvas/ActionPanel/Picture"));
      game.Frames(1);
    }
    if (player) {
      // Both clicks wait in the input queue and are handled within the one frame that follows, so
      // the second meets a node already queued for destruction.
      game.ClicksInOneFrame(picture, 2);
      game.Frames(1);
    } else {
      // No frame runs between these two taps. The first succeeds and ends the intro, and the
      // second must be refused although the node can still be found.
      ASSERT_TRUE(game.Tap("Canvas/ActionPanel/Picture"));
      EXPECT_FALSE(game.Tap("Canvas/ActionPanel/Picture"));
    }
    EXPECT_EQ(clicks, 5);
    game.Frames(2);
    EXPECT_EQ(game.Panels(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_EQ(game.Find("Canvas/ActionPanel"), nullptr);
  }
}

TEST(StartFlowTest, SeenIntroWithUnfinishedTutorialSwitchesTheTutorialOnFirst) {
  GameHarness game;
  ASSERT_TRUE(game.Start());
  // tutorEnterGame is left unset, so the restarted game sees a watched intro with an unfinished
  // tutorial.
  engine::PrefStore::Shared().SetInt("completedAction", 1);
  ASSERT_TRUE(game.Restart());
  EXPECT_FALSE(game.Find("Canvas/GuidanceMgr")->ActiveSelf());
  ASSERT_TRUE(game.RunUntil([&] { return game.Panels() == std::vector<std::string>{"MainMenu"}; }, 5));
  EXPECT_TRUE(game.Find("Canvas/GuidanceMgr")->ActiveSelf());
}

TEST(StartFlowTest, SplashWaitsOneAndAHalfSecondsAfterTheDownloadEnds) {
  // With no bundle host the download fails at once on the first frame.
  GameHarness game;
  ASSERT_TRUE(game.Start());
  game.Frames(1);
  ASSERT_EQ(game.Panels(), (std::vector<std::string>{"Splash"}));
  // Stays at -1 if the splash never closes, which makes the lower bound below fail.
  double closedAt = -1;
  game.RunUntil(
      [&] {
        // Checked between frames, so closedAt is the engine time of the first frame that left a
        // different stack.
        if (game.Panels() != std::vector<std::string>{"Splash"}) {
          closedAt = engine::Time::time();
          return true;
        }
        return false;
      },
      5);
  EXPECT_GE(closedAt, 1.5);
  // Allows five frames of delay: 1.5 + 5/60 is about 1.583 s.
  EXPECT_LT(closedAt, 1.5 + 5.0 / 60);
}

TEST(StartFlowTest, AgeButtonShowsTheNoticeAndItsCloseButtonHidesIt) {
  GameHarness game;
  ASSERT_TRUE(game.Start());
  game.Frames(1);
  EXPECT_FALSE(game.Find("OverlayCanvas/Age_tips")->ActiveSelf());
  ASSERT_TRUE(game.Tap("Canvas/SplashPanel/AgeButton"));
  EXPECT_TRUE(game.Find("OverlayCanvas/Age_tips")->ActiveSelf());
  game.Frames(1);
  ASSERT_TRUE(game.Tap("OverlayCanvas/Age_tips/Panel/CloseButton"));
  EXPECT_FALSE(game.Find("OverlayCanvas/Age_tips")->ActiveSelf());
}

}  // namespace
