// A script touches the game as a finger does: a tap on a node that something else covers where it shows
// (a plot under an open panel; the paused HUD under it) stops the script at that
// line with a message naming what covers it, and changes nothing; what lies on top is tapped as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Through the intro, the plot tapped: the recruit panel is open on the first visit.
const char* const kToRecruitPanel =
    "wait 2\n"
    "tap Canvas/ActionPanel/Picture\ntap Canvas/ActionPanel/Picture\ntap Canvas/ActionPanel/Picture\n"
    "tap Canvas/ActionPanel/Picture\ntap Canvas/ActionPanel/Picture\nwait 1\n"
    "tap CreateHomeScene/Building/Plots/Floor1_Left\nwait 1\n";

struct CoverCase {
  const char* name;
  const char* tap;  // the tap that must fail
  const char* why;  // what its message says
};

void PrintTo(const CoverCase& c, std::ostream* os) {
  *os << c.name;
}

class ScriptTouchTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(ScriptTouchTest, ATapOnACoveredNodeStopsTheScriptNamingTheCover) {
  const CoverCase& c = GetParam();
  GameHarness game;
  const fs::path dump = game.DataDir() / "before.json", script = game.DataDir() / "cover.script";
  std::ofstream(script, std::ios::binary) << kToRecruitPanel << "dump " << dump.string() << "\n"
                                          << "tap " << c.tap << "\nwait 1\nquit\n";
  testing::internal::CaptureStderr();
  const int code = game.RunToExit({"--script", script.string()});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, GameApp::kScriptFailed) << err;
  EXPECT_NE(err.find("line 11: node '" + std::string(c.tap) + "' " + c.why), std::string::npos) << err;
  // The panel was open when the tap was refused, and nothing had been stacked over it.
  nlohmann::json before = nlohmann::json::parse(Read(dump), nullptr, false);
  ASSERT_TRUE(before.is_object());
  EXPECT_EQ(before["panels"], nlohmann::json::array({"MainMenu", "StoreRecruit"}));
}

INSTANTIATE_TEST_SUITE_P(Covers, ScriptTouchTest,
                         ::testing::Values(
                             // The world under the panel: the panel's window (or the tutorial's overlay) is on top.
                             CoverCase{"PlotUnderTheRecruitPanel", "CreateHomeScene/Building/Plots/Floor1_Left",
                                       "cannot be touched: 'Canvas/"},
                             // The paused HUD takes no touch at all: no second panel is stacked from it.
                             CoverCase{"HudButtonUnderThePanel",
                                       "Canvas/MainMenuPanel/IconPanel/RightViewPanel/RightViewBG/SatisfactionButton",
                                       "is not interactable"}),
                         [](const ::testing::TestParamInfo<CoverCase>& p) { return std::string(p.param.name); });

// What lies on top is still tapped: the first buy button, open in the overlay, buys the shop.
TEST(ScriptTouchTest, WhatLiesOnTopIsTapped) {
  GameHarness game;
  const fs::path dump = game.DataDir() / "after.json", script = game.DataDir() / "buy.script";
  std::ofstream(script, std::ios::binary)
      << kToRecruitPanel << "tap Canvas/StoreRecruitPanel/StoreRecruitBG/ScrollView/Content/HotPotShop/BuyButton\n"
      << "wait 1\ndump " << dump.string() << "\nquit\n";
  ASSERT_EQ(game.RunToExit({"--script", script.string()}), GameApp::kOk);
  nlohmann::json after = nlohmann::json::parse(Read(dump), nullptr, false);
  ASSERT_TRUE(after.is_object());
  EXPECT_EQ(after["panels"], nlohmann::json::array({"MainMenu"}));
  EXPECT_EQ(after["plots"][0]["kind"], "HotPotShop");
}

}  // namespace
