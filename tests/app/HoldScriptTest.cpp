// The script command hold on the HUD's fast-forward button: pressed as a finger would, kept down
// while the game runs, then let go; the clock runs fast and the energy drains only meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "game/MesCallBack.h"
#include "mall/ClickSpeedUp.h"
#include "mall/GameTimeLineMgr.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* kButton = "Canvas/MainMenuPanel/IconPanel/ClickSpeedUp";

TEST(HoldScriptTest, HoldingTheFastForwardButtonDrainsItWhileHeldAndLetsGoAfterItsSeconds) {
  GameHarness game;
  const auto script = game.DataDir() / "hold.script";
  // A game past its intro and first visit: on the first visit the tutorial covers the HUD.
  ASSERT_TRUE(game.Start()) << game.BootError();
  engine::PrefStore::Shared().SetInt("completedAction", 1);
  engine::PrefStore::Shared().SetInt("tutorEnterGame", 1);
  std::ofstream(script) << "wait 3\n"
                        << "hold " << kButton << " 5\nwait 3\n";
  ASSERT_TRUE(game.Restart({"--script", script.string()})) << game.BootError();
  ASSERT_TRUE(MesCallBack::Instance());
  std::vector<bool> npcSpeed;
  MesCallBack::Instance()->npcSpeed.Add([&](bool up) { npcSpeed.push_back(up); });

  auto held = [] { return ClickSpeedUp::Current() && !ClickSpeedUp::Current()->isUp; };
  ASSERT_TRUE(game.RunUntil(held, 10));
  const double pressedAt = engine::Time::time();
  ClickSpeedUp* button = ClickSpeedUp::Current();
  EXPECT_EQ(npcSpeed, std::vector<bool>{false});
  game.Frames(1);
  const float fill = button->Fill();
  EXPECT_LT(fill, 1.0f);
  EXPECT_EQ(GameTimeLineMgr::Instance()->speedTime(), ClickSpeedUp::kFastSpeed);

  // Two seconds in: still held, 120 frames drained (the refill adds 0.0035 per 1.2 s).
  game.Run(2);
  EXPECT_TRUE(held());
  EXPECT_NEAR(button->Fill(), fill - 120 * ClickSpeedUp::kDrain + ClickSpeedUp::kRefill, 2 * ClickSpeedUp::kRefill);
  EXPECT_EQ(GameTimeLineMgr::Instance()->speedTime(), ClickSpeedUp::kFastSpeed);

  ASSERT_TRUE(game.RunUntil([&] { return !held(); }, 5));
  EXPECT_NEAR(engine::Time::time() - pressedAt, 5.0, 2.0 / 60);
  EXPECT_EQ(npcSpeed, (std::vector<bool>{false, true}));
  EXPECT_EQ(GameTimeLineMgr::Instance()->speedTime(), GameTimeLineMgr::kNormalSpeed);
  // Let go, the bar stops draining and the release stored it.
  const float released = button->Fill();
  EXPECT_FLOAT_EQ(engine::PrefStore::Shared().GetFloat("ClickSpeedUp_fillAmount", -1), released);
  game.Frames(30);
  EXPECT_GE(button->Fill(), released);
  EXPECT_EQ(game.Dump()["errors"], 0);
}

}  // namespace
