// The shipped visitor-video script, played headless with the instant stand-in:
// the tour guide's video sends the bus and its passengers walk in; the rich
// lady's video pays her lump of gold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const char* const kDumps[] = {"tour-offer.json", "tour-video.json", "tour-bus.json", "fupo-offer.json",
                              "fupo-gold.json"};

class VisitorVideoScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string script = Read(fs::path(MT_SOURCE_DIR) / "docs" / "visitor-videos.script");
    for (const char* name : kDumps) {
      const std::string shipped = std::string("dump out/") + name;
      ASSERT_NE(script.find(shipped), std::string::npos) << name;
      script.replace(script.find(shipped), shipped.size(), "dump " + (game.DataDir() / name).string());
    }
    std::ofstream(game.DataDir() / "visitors.script", std::ios::binary) << script;
    ASSERT_EQ(
        game.RunToExit({"--ads", "instant", "--dev-keys", "--script", (game.DataDir() / "visitors.script").string()}),
        GameApp::kOk)
        << game.BootError();
    for (const char* name : kDumps) {
      dumps[name] = nlohmann::json::parse(Read(game.DataDir() / name), nullptr, false);
      ASSERT_TRUE(dumps[name].is_object()) << name;
    }
  }
  GameHarness game;
  std::map<std::string, nlohmann::json> dumps;
};

TEST_F(VisitorVideoScriptTest, TheTourGuidesVideoSendsTheBusAndItsPassengersWalkIn) {
  const nlohmann::json& offer = dumps["tour-offer.json"];
  // The guide waits: his button is in and the tap opened his offer sheet.
  EXPECT_EQ(offer["hud"]["visitors"]["Tours"], true);
  EXPECT_EQ(offer["hud"]["offers"]["Tours"], true);
  EXPECT_EQ(offer["npcs"]["alive"]["Tours"], 1);
  EXPECT_EQ(offer["ads"]["available"], true);
  EXPECT_EQ(offer["vehicles"]["spawned"]["Bus"], 0);

  const nlohmann::json& video = dumps["tour-video.json"];
  EXPECT_EQ(video["ads"]["grants"]["lvxingtuan"], 1);
  EXPECT_EQ(video["ads"]["records"], nlohmann::json::parse(R"([{"id":1,"status":"PlayVideoNotAward"}])"));
  // The sheet closed and his button slid out; the bus is on its way, empty so far.
  EXPECT_EQ(video["hud"]["offers"]["Tours"], false);
  EXPECT_EQ(video["hud"]["visitors"]["Tours"], false);
  EXPECT_EQ(video["vehicles"]["spawned"]["Bus"], 1);
  ASSERT_EQ(video["vehicles"]["list"].size(), 1u);
  EXPECT_EQ(video["vehicles"]["list"][0]["state"], "driving");
  EXPECT_EQ(video["vehicles"]["brought"]["Bus"], 0);

  const nlohmann::json& bus = dumps["tour-bus.json"];
  // It stopped, let its passengers out and drives on; they walk the mall as customers.
  ASSERT_EQ(bus["vehicles"]["list"].size(), 1u);
  EXPECT_EQ(bus["vehicles"]["list"][0]["state"], "leaving");
  const int brought = bus["vehicles"]["brought"]["Bus"].get<int>();
  EXPECT_GE(brought, 1);
  EXPECT_LE(brought, 6);
  EXPECT_EQ(bus["vehicles"]["list"][0]["passengers"], brought);
  EXPECT_GE(bus["npcs"]["alive"]["Customer"].get<int>(), brought);
  EXPECT_EQ(bus["vehicles"]["spawned"]["Bus"], 1);  // one video, one bus
}

TEST_F(VisitorVideoScriptTest, TheRichLadysVideoPaysTenTimesTheShopsIncomePerCustomer) {
  const nlohmann::json& offer = dumps["fupo-offer.json"];
  EXPECT_EQ(offer["hud"]["visitors"]["Fupo"], true);
  EXPECT_EQ(offer["hud"]["offers"]["Fupo"], true);
  EXPECT_EQ(offer["npcs"]["alive"]["Fupo"], 1);
  EXPECT_EQ(offer["vehicles"]["brought"]["Car"], 1);  // the evening car brought her
  EXPECT_EQ(offer["ads"]["paid"]["fupo"], 0);

  const nlohmann::json& paid = dumps["fupo-gold.json"];
  EXPECT_EQ(paid["ads"]["grants"]["fupo"], 1);
  int perCustomer = 0;
  for (const auto& shop : paid["shops"]) perCustomer += shop["perCustomer"].get<int>();
  ASSERT_GT(perCustomer, 0);
  EXPECT_EQ(paid["ads"]["paid"]["fupo"], 10 * perCustomer);
  // The balance grew by her gold at least (customers may have paid in the same half second).
  EXPECT_GE(paid["gold"].get<int>() - offer["gold"].get<int>(), 10 * perCustomer);
  EXPECT_EQ(paid["hud"]["offers"]["Fupo"], false);
  EXPECT_EQ(paid["hud"]["visitors"]["Fupo"], false);
  // Both viewings of the day are recorded, ready for the gratitude panel.
  EXPECT_EQ(paid["ads"]["records"],
            nlohmann::json::parse(R"([{"id":1,"status":"PlayVideoNotAward"},{"id":2,"status":"PlayVideoNotAward"}])"));
  // No error line but the marker the game writes with each grant.
  EXPECT_EQ(paid["errors"], 2);
}

}  // namespace
