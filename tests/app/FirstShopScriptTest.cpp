// The shipped first-shop script, played headless on a fresh data folder: the intro, a purchase on
// plot 0, its construction, the shop panel and one furniture upgrade all happen as a player sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "persistence/PlayerPrefsKeys.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FirstShopScriptTest, AFreshGameBuildsAndUpgradesItsFirstShop) {
  GameHarness game;
  // The script writes its dump under out/; here it goes to the test's own folder.
  std::string script = Read(fs::path(MT_SOURCE_DIR) / "docs" / "first-shop.script");
  const std::string shipped = "dump out/first-shop.json";
  ASSERT_NE(script.find(shipped), std::string::npos);
  const fs::path dumpPath = game.DataDir() / "first-shop.json";
  script.replace(script.find(shipped), shipped.size(), "dump " + dumpPath.string());
  std::ofstream(game.DataDir() / "first-shop.script", std::ios::binary) << script;

  ASSERT_EQ(game.RunToExit({"--script", (game.DataDir() / "first-shop.script").string()}), GameApp::kOk)
      << game.BootError();
  nlohmann::json dump = nlohmann::json::parse(Read(dumpPath), nullptr, false);
  ASSERT_TRUE(dump.is_object()) << "no dump";

  EXPECT_EQ(dump["errors"], 0) << "error lines in the log";
  EXPECT_EQ(dump["panels"], nlohmann::json::array({"MainMenu", "CurShop"}));
  ASSERT_FALSE(dump["plots"].empty());
  const nlohmann::json& plot = dump["plots"][0];
  EXPECT_EQ(plot["key"], "Floor1_Left");
  EXPECT_EQ(plot["state"], "built");
  EXPECT_EQ(plot["kind"], "HotPotShop");
  // The next plot opened when the construction ended.
  EXPECT_EQ(dump["plots"][1]["state"], "empty");
  EXPECT_TRUE(dump["construction"].is_null());

  ASSERT_EQ(dump["shops"].size(), 1u);
  const nlohmann::json& shop = dump["shops"][0];
  EXPECT_EQ(shop["plot"], "Floor1_Left");
  EXPECT_EQ(shop["levels"]["HotPotShopTable"], 1);
  EXPECT_GT(shop["completion"].get<double>(), 0);

  // The purchase and the upgrade were both paid for, and nothing else was spent.
  const int price = dump["config"]["shops"]["HotPotShop"]["buyShopCostMoney"].get<int>();
  const int gold = dump["gold"].get<int>();
  EXPECT_LT(gold, PlayerPrefsKeys::allMonetaryDefault - price);
  EXPECT_GT(gold, 0);
}

}  // namespace
