// The shipped video-reward script, played headless with the instant stand-in:
// the first construction is finished by a video and the gratitude panel pays
// for that viewing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(VideoRewardScriptTest, AVideoFinishesTheConstructionAndTheViewingIsClaimed) {
  GameHarness game;
  std::string script = Read(fs::path(MT_SOURCE_DIR) / "docs" / "video-reward.script");
  for (const char* name : {"video-built.json", "video-claimed.json"}) {
    const std::string shipped = std::string("dump out/") + name;
    ASSERT_NE(script.find(shipped), std::string::npos);
    script.replace(script.find(shipped), shipped.size(), "dump " + (game.DataDir() / name).string());
  }
  std::ofstream(game.DataDir() / "video.script", std::ios::binary) << script;
  ASSERT_EQ(game.RunToExit({"--ads", "instant", "--script", (game.DataDir() / "video.script").string()}), GameApp::kOk)
      << game.BootError();

  nlohmann::json built = nlohmann::json::parse(Read(game.DataDir() / "video-built.json"), nullptr, false);
  ASSERT_TRUE(built.is_object());
  // Four seconds into a ten-second construction the plot is built.
  EXPECT_EQ(built["plots"][0]["state"], "built");
  EXPECT_TRUE(built["construction"].is_null());
  EXPECT_EQ(built["ads"]["mode"], "instant");
  EXPECT_EQ(built["ads"]["grants"]["buildState"], 1);
  EXPECT_EQ(built["ads"]["records"], nlohmann::json::parse(R"([{"id":1,"status":"PlayVideoNotAward"}])"));

  nlohmann::json claimed = nlohmann::json::parse(Read(game.DataDir() / "video-claimed.json"), nullptr, false);
  ASSERT_TRUE(claimed.is_object());
  EXPECT_EQ(claimed["ads"]["records"], nlohmann::json::parse(R"([{"id":1,"status":"ReceiveAward"}])"));
  EXPECT_EQ(claimed["gold"].get<int>() - built["gold"].get<int>(), 1000);
  EXPECT_EQ(claimed["panels"], nlohmann::json::array({"MainMenu", "AdsAward"}));
  // The record file holds the claimed viewing.
  EXPECT_EQ(Read(game.DataDir() / "CurDayADSPlay.json"), R"([{"VideoAttributeID":1,"ClaimStatus":2}])");
  // Every reward event reached the analytics file.
  std::string analytics = Read(game.DataDir() / "analytics.jsonl");
  for (const char* e : {"\"reward_request\"", "\"RewardShow\"", "\"reward_show\"", "\"RewardCompleted\"",
                        "\"ShowAwardPanel\"", "\"GetJewel\""})
    EXPECT_NE(analytics.find(e), std::string::npos) << e;
}

}  // namespace
