// The clock, the day/night tint and the fast-forward button in the real game, headless.
#include <gtest/gtest.h>

#include "mall/ClickSpeedUp.h"
#include "mall/GameTimeLineMgr.h"
#include "platform/core/Node.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/store/PrefStore.h"
#include "support/GameHarness.h"

namespace {

TEST(ClockSceneTest, AFreshGameRunsTheClockFromSixAndTheDumpShowsIt) {
  GameHarness game;
  ASSERT_TRUE(game.Start()) << game.BootError();
  // At pace 3 a game minute lasts a third of a second, so two frames leave the clock at 6:00. The
  // bar stays at 1.0 because the first frame's refill is capped there.
  game.Frames(2);
  auto dump = game.Dump();
  EXPECT_EQ(dump["clock"], (nlohmann::json{{"hours", 6}, {"minutes", 0}, {"speedTime", 3}, {"phase", "day"}}));
  EXPECT_EQ(dump["fastForward"], 1.0);
  EXPECT_EQ(engine::Material::Named("Interior")->color, engine::Color::White());

  game.Run(20);  // one game hour is 19.7 s
  EXPECT_EQ(game.Dump()["clock"]["hours"], 7);
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("GameTime_Hours", 0), 7);  // stored at the full hour
}

TEST(ClockSceneTest, ARestartResumesTheClockAndItsNightTint) {
  GameHarness game;
  ASSERT_TRUE(game.Start()) << game.BootError();
  // A clock reads these two keys when it is created, so 19:50 takes effect with the restart.
  engine::PrefStore::Shared().SetInt("GameTime_Hours", 19);
  engine::PrefStore::Shared().SetInt("GameTime_Minutes", 50);
  ASSERT_TRUE(game.Restart()) << game.BootError();
  // 59 / 3.0 is one game hour in seconds at pace 3; half of it plus 0.5 is about 10.3 s. Reaching
  // 20:00 from 19:50 takes about 3.3 s, and the other 7 s add some 21 game minutes, hence a minute
  // above 10.
  game.Run(59 / 3.0 / 2 + 0.5);  // past 20:00 and into the nightfall fade
  auto clock = game.Dump()["clock"];
  EXPECT_EQ(clock["hours"], 20);
  EXPECT_EQ(clock["phase"], "night");
  int minute = clock["minutes"];
  EXPECT_GT(minute, 10);

  ASSERT_TRUE(game.Restart()) << game.BootError();  // a clean quit stores the minute
  EXPECT_EQ(GameTimeLineMgr::Instance()->hours, 20);
  EXPECT_EQ(GameTimeLineMgr::Instance()->minutes, minute);
  // Two frames are too few for a fade, so the night colours can only be there if the restored
  // clock set them directly.
  game.Frames(2);
  engine::Color in = engine::Material::Named("Interior")->color;
  EXPECT_NEAR(in.r, 103 / 255.f, 0.002f);  // night at once, no fade
  EXPECT_NEAR(engine::Material::Named("Exterior")->color.b, 85 / 255.f, 0.002f);
}

TEST(ClockSceneTest, TheShippedButtonFastForwardsWhileHeldThroughThePointer) {
  GameHarness game;
  ASSERT_TRUE(game.Start()) << game.BootError();
  std::string error;
  auto tmpl = engine::Template::Load("Prefabs/UI/ClickSpeedUp", &error);
  ASSERT_TRUE(tmpl) << error;
  engine::Node* node = tmpl->Instantiate(game.Find("Canvas"), &error);
  ASSERT_TRUE(node) << error;
  game.Frames(1);
  auto* button = node->GetComponent<ClickSpeedUp>();
  ASSERT_NE(button, nullptr);
  // The template has to fill both references itself; the checks below dereference them.
  ASSERT_TRUE(button->img);
  ASSERT_TRUE(button->SpeedUpParticle);
  EXPECT_FALSE(button->SpeedUpParticle->ActiveSelf());

  ASSERT_TRUE(engine::EventSystem::Press(node));
  game.Frames(120);
  EXPECT_FALSE(button->isUp);
  EXPECT_EQ(GameTimeLineMgr::Instance()->speedTime(), 20);
  EXPECT_TRUE(button->SpeedUpParticle->ActiveSelf());
  // The bar starts full and loses 0.0005 a frame: 120 frames take about 0.06, and one refill gives
  // back 0.0035, so about 0.943 is left.
  double fill = game.Dump()["fastForward"];
  EXPECT_LT(fill, 0.95);
  EXPECT_GT(fill, 0.9);
  EXPECT_FLOAT_EQ(button->img->fillAmount, static_cast<float>(fill));

  ASSERT_TRUE(engine::EventSystem::Release(node));
  game.Frames(1);
  EXPECT_EQ(GameTimeLineMgr::Instance()->speedTime(), 3);
  // The release comes before another frame can drain the bar, so the stored value equals the fill
  // dumped above. The default of -1 makes a missing key fail.
  EXPECT_FLOAT_EQ(engine::PrefStore::Shared().GetFloat("ClickSpeedUp_fillAmount", -1), static_cast<float>(fill));
}

TEST(ClockSceneTest, KeysSwitchThePaceAndTheTint) {
  GameHarness game;
  ASSERT_TRUE(game.Start({"--dev-keys"})) << game.BootError();
  game.Frames(2);
  engine::Input::InjectKey("a");
  game.Frames(2);
  EXPECT_EQ(game.Dump()["clock"]["speedTime"], 9);
  engine::Input::InjectKey("w");
  // Long enough for the whole fade, yet at pace 9 the clock gains only about 92 minutes from 6:00,
  // so the phase is still day.
  game.Run(10.2);
  EXPECT_NEAR(engine::Material::Named("Interior")->color.r, 103 / 255.f, 0.002f);
  EXPECT_EQ(game.Dump()["clock"]["phase"], "day");  // the key fades the tint; the clock is not moved
  // Both keys go in before the next frame, so tint and pace must each react to their own key.
  engine::Input::InjectKey("q");
  engine::Input::InjectKey("d");
  game.Run(10.2);
  EXPECT_EQ(engine::Material::Named("Interior")->color, engine::Color::White());
  EXPECT_EQ(game.Dump()["clock"]["speedTime"], 3);
}

}  // namespace
