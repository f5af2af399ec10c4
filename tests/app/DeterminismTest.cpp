// A run with --seed repeats exactly: every random source of the game follows the seed, so the
// same script on the same day writes the same dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "app/ResourceRoot.h"
#include "game/GameRandom.h"
#include "people/SAUtil.h"
#include "persistence/CFunc.h"
#include "platform/device/Device.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

// Draws from every random source the game has.
std::vector<long long> Draws() {
  std::vector<long long> out;
  for (int i = 0; i < 4; ++i) out.push_back(GameRandom::Range(0, 1 << 30));
  for (int i = 0; i < 4; ++i) out.push_back(CFunc::myRandom(0, 1 << 30));
  std::vector<int> deck(12);
  std::iota(deck.begin(), deck.end(), 0);
  for (int i = 0; i < 2; ++i)
    for (int card : SAUtil::RandomSort(deck)) out.push_back(card);
  return out;
}

TEST(DeterminismTest, TheSeedReachesEveryRandomSourceShufflesIncluded) {
  GameHarness game;
  ASSERT_TRUE(game.Start({"--seed", "11"})) << game.BootError();
  std::vector<long long> first = Draws();
  ASSERT_TRUE(game.Restart({"--seed", "11"})) << game.BootError();
  EXPECT_EQ(Draws(), first);
  ASSERT_TRUE(game.Restart({"--seed", "12"})) << game.BootError();
  std::vector<long long> other = Draws();
  // Each source on its own moves with the seed.
  for (size_t from : {0u, 4u, 8u})
    EXPECT_FALSE(std::equal(other.begin() + from, other.begin() + from + 4, first.begin() + from)) << from;
}

TEST(DeterminismTest, TheSameSeededScriptWritesTheSameDumpTwice) {
  // The device clock is held still, so that the day the game stores is the same in both runs.
  engine::Device::SetClock([] { return std::time_t{1798848000}; });
  std::string dumps[2];
  for (std::string& dump : dumps) {
    GameHarness game;  // a fresh data folder, as on a first start
    fs::path script = game.DataDir() / "s.txt";
    std::ofstream(script) << "wait 2\n"
                             "tap Canvas/ActionPanel/Picture\ntap Canvas/ActionPanel/Picture\n"
                             "tap Canvas/ActionPanel/Picture\ntap Canvas/ActionPanel/Picture\n"
                             "tap Canvas/ActionPanel/Picture\nwait 1\n";
    fs::path out = game.DataDir() / "d.json";
    ASSERT_EQ(game.RunToExit({"--seed", "5", "--script", script.string(), "--dump", out.string()}), GameApp::kOk);
    std::ifstream in(out);
    dump = std::string(std::istreambuf_iterator<char>(in), {});
  }
  engine::Device::SetClock({});
  nlohmann::json parsed = nlohmann::json::parse(dumps[0], nullptr, false);
  ASSERT_TRUE(parsed.is_object());
  EXPECT_EQ(parsed["panels"], nlohmann::json::array({"MainMenu"}));  // the script played through the intro
  EXPECT_EQ(dumps[0], dumps[1]);
}

TEST(GameAssetsPathTest, TheAssetsPathIsTheShippedResourcesFolder) {
  GameHarness game;
  ASSERT_TRUE(game.Start()) << game.BootError();
  std::string path = CFunc::GetLocalAssetsPath();
  EXPECT_EQ(path, "file://" + FindResourceRoot("malltower"));
  EXPECT_TRUE(CFunc::FileExists(path + "/UIPanelType.json")) << path;
}

}  // namespace
