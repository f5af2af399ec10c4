// Switching scenes with the loading panel: what survives and what removes itself.
#include "shell/LoadingPanel.h"

#include <gtest/gtest.h>

#include "content/AudioMgr.h"
#include "platform/core/World.h"
#include "shell/GameRoot.h"
#include "support/GameHarness.h"

namespace {

int CountRoots(const std::string& name) {
  int n = 0;
  for (auto& r : engine::World::Get().Roots()) n += r->name == name && !r->IsDestroyed();
  return n;
}

TEST(LoadingPanelTest, SceneSwitchKeepsTheSurvivorsAndRemovesTheirSecondCopies) {
  GameHarness game;
  ASSERT_TRUE(game.Start()) << game.BootError();
  game.Frames(2);
  AudioMgr* audio = AudioMgr::Instance();
  ASSERT_NE(audio, nullptr);
  LoadingPanel::SetActiveSceneIndex(0);

  auto* loading = engine::Node::Create("Loading")->AddComponent<LoadingPanel>();
  loading->OnExit();
  game.Frames(2);
  EXPECT_EQ(LoadingPanel::ActiveSceneIndex(), 1);
  EXPECT_EQ(game.Find("CreateHomeScene"), nullptr);  // the main scene is gone
  EXPECT_NE(game.Find("Canvas/Label"), nullptr);     // the loading scene is up
  EXPECT_EQ(CountRoots("GameRoot"), 1);
  EXPECT_EQ(CountRoots("AudioMgr"), 1);
  EXPECT_EQ(AudioMgr::Instance(), audio);

  loading = engine::Node::Create("Loading")->AddComponent<LoadingPanel>();
  loading->OnExit();
  game.Frames(2);
  EXPECT_EQ(LoadingPanel::ActiveSceneIndex(), 0);
  EXPECT_NE(game.Find("CreateHomeScene"), nullptr);
  // The kept audio manager stays the one instance; the scene's new copy removed itself.
  EXPECT_EQ(AudioMgr::Instance(), audio);
  EXPECT_EQ(CountRoots("AudioMgr"), 1);
  // The scene root follows the base rule: the newest one is the instance.
  EXPECT_EQ(CountRoots("GameRoot"), 2);
  EXPECT_NE(GameRoot::Instance(), nullptr);
}

TEST(LoadingPanelTest, ClosesItselfThreeSecondsAfterCreation) {
  GameHarness game;
  ASSERT_TRUE(game.Start());
  game.Frames(1);
  ASSERT_EQ(game.Panels(), (std::vector<std::string>{"Splash"}));
  engine::Node::Create("Loading")->AddComponent<LoadingPanel>();
  game.Run(2.5);  // meanwhile the splash has handed over to the intro
  EXPECT_EQ(game.Panels(), (std::vector<std::string>{"Action"}));
  game.Run(0.6);
  // Its close pops the top of the stack, whatever stands there.
  EXPECT_TRUE(game.Panels().empty());
}

}  // namespace
