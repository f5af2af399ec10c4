// The autoplay bot, headless on a fresh data folder: one game day through the intro, two shops
// bought, upgrades and customers paying; the visitors' videos watched and claimed; and the same
// seed plays the same game twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "platform/device/Device.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The device clock is held still, so the day the game stores is the same in every run.
struct StillClock {
  StillClock() {
    engine::Device::SetClock([] { return std::time_t{1798848000}; });
  }
  ~StillClock() { engine::Device::SetClock({}); }
};

// Each video grant writes one marker line to the log as an error.
int GrantLines(const nlohmann::json& dump) {
  int n = 0;
  for (const auto& [kind, count] : dump["ads"]["grants"].items()) n += count.get<int>();
  return n;
}

// The bot touches only what a finger could: the first visit's overlay keeps it from fast-forwarding until
// the first shop is bought, so the second shop is bought on day 1 but may still be building at midnight.
TEST(AutoplayRunTest, OneGameDayBuysTwoShopsAndCustomersPay) {
  StillClock clock;
  GameHarness game;
  const fs::path dumpPath = game.DataDir() / "d.json";
  ASSERT_EQ(game.RunToExit({"--autoplay", "--seed", "3", "--days", "1", "--dump", dumpPath.string()}), GameApp::kOk)
      << game.BootError();
  nlohmann::json dump = nlohmann::json::parse(Read(dumpPath), nullptr, false);
  ASSERT_TRUE(dump.is_object()) << "no dump";
  // No error line but the marker the game writes with every video grant (the bot watches the
  // simulated breaks too).
  EXPECT_EQ(dump["errors"], GrantLines(dump)) << "error lines in the log";
  EXPECT_EQ(dump["panels"], nlohmann::json::array({"MainMenu"}));  // through the intro, every panel closed
  ASSERT_GE(dump["shops"].size(), 1u);
  EXPECT_EQ(dump["shops"][0]["kind"], "HotPotShop");  // the cheapest shop earns the most per gold
  int bought = 0;
  for (const auto& p : dump["plots"]) bought += p["kind"].is_string() ? 1 : 0;
  EXPECT_GE(bought, 2);
  // It quit at the first midnight.
  EXPECT_EQ(dump["clock"]["hours"], 0);

  // The day's figures line: customers served and the gold they paid.
  std::istringstream lines(Read(game.DataDir() / "autoplay.jsonl"));
  std::string first;
  ASSERT_TRUE(std::getline(lines, first)) << "no figures written";
  nlohmann::json day = nlohmann::json::parse(first, nullptr, false);
  ASSERT_TRUE(day.is_object()) << first;
  EXPECT_EQ(day["day"], 1);
  EXPECT_GT(day["served"].get<int>(), 0);
  EXPECT_GT(day["income"].get<int>(), 0);
  EXPECT_GE(day["shops"].get<int>(), 1);
  // Bought counts the shops open and those behind their scaffold; nobody has lived a whole day.
  EXPECT_GE(day["bought"].get<int>(), 2);
  EXPECT_GE(day["bought"].get<int>(), day["shops"].get<int>());
  EXPECT_LT(day["oldestHours"]["Customer"].get<int>(), 24);
  // Every customer who paid shows in the shops' own statements too.
  int served = 0, income = 0;
  for (const auto& s : dump["statements"]) {
    served += s["today"]["served"].get<int>() + s["yesterday"]["served"].get<int>();
    income += s["today"]["income"].get<int>() + s["yesterday"]["income"].get<int>();
  }
  EXPECT_EQ(served, day["served"].get<int>());
  EXPECT_EQ(income, day["income"].get<int>());
}

TEST(AutoplayRunTest, WithInstantVideosTheBotEarnsEveryVisitorsRewardAndClaims) {
  StillClock clock;
  GameHarness game;
  const fs::path dumpPath = game.DataDir() / "d.json";
  ASSERT_EQ(
      game.RunToExit({"--ads", "instant", "--autoplay", "--seed", "3", "--days", "1", "--dump", dumpPath.string()}),
      GameApp::kOk)
      << game.BootError();
  nlohmann::json dump = nlohmann::json::parse(Read(dumpPath), nullptr, false);
  ASSERT_TRUE(dump.is_object()) << "no dump";
  const nlohmann::json& ads = dump["ads"];
  EXPECT_EQ(ads["mode"], "instant");
  // The tour guide comes at 10 and the rich lady's car at 20: one video each.
  EXPECT_EQ(ads["grants"]["lvxingtuan"], 1);
  EXPECT_EQ(ads["grants"]["fupo"], 1);
  // Her lump of gold is ten times the shops' income per customer: with shops open, more than nothing.
  EXPECT_GT(ads["paid"]["fupo"].get<int>(), 0);
  // The bus came for the video and let passengers out.
  EXPECT_EQ(dump["vehicles"]["spawned"]["Bus"], 1);
  EXPECT_GE(dump["vehicles"]["brought"]["Bus"].get<int>(), 1);
  // Both viewings were claimed, each claim paying 1000 a shop.
  ASSERT_EQ(ads["records"].size(), 2u);
  for (const auto& r : ads["records"]) EXPECT_EQ(r["status"], "ReceiveAward");
  EXPECT_GE(ads["paid"]["claim"].get<int>(), 2 * 1000);
  EXPECT_EQ(ads["paid"]["claim"].get<int>() % 1000, 0);
  EXPECT_EQ(dump["errors"], GrantLines(dump)) << "error lines besides the grants' markers";
  EXPECT_EQ(dump["panels"], nlohmann::json::array({"MainMenu"}));  // the gratitude panel closed again
  EXPECT_EQ(dump["hud"]["offers"], nlohmann::json::parse(R"({"Fupo":false,"Tours":false})"));
}

// The bot's day lines in a data folder, in order.
std::vector<nlohmann::json> DayLines(const fs::path& dir) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(Read(dir / "autoplay.jsonl"));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return lines;
}

// Quitting never pays: the same game played three days in one session, or two days, quit and
// started again for the third, earns about the same on day 3, and the roster's limit is the one
// the operating shops give (3 + 4 each) in both. A limit fixed when the roster first filled
// (one shop) left the unbroken session at 7 customers while a restart got 15.
TEST(AutoplayRunTest, ARestartEarnsNoBonus) {
  StillClock clock;
  const std::vector<std::string> args = {"--autoplay", "--seed", "5", "--ads", "unavailable", "--no-fast-forward"};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> all = args;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  GameHarness unbroken;
  const fs::path oneDump = unbroken.DataDir() / "d.json";
  ASSERT_EQ(unbroken.RunToExit(with({"--days", "3", "--dump", oneDump.string()})), GameApp::kOk);
  GameHarness restarted;
  const fs::path twoDump = restarted.DataDir() / "d.json";
  ASSERT_EQ(restarted.RunToExit(with({"--days", "2"})), GameApp::kOk);
  ASSERT_EQ(restarted.RunToExit(with({"--days", "1", "--dump", twoDump.string()})), GameApp::kOk);

  auto one = DayLines(unbroken.DataDir()), two = DayLines(restarted.DataDir());
  ASSERT_EQ(one.size(), 3u);
  ASSERT_EQ(two.size(), 3u);
  const double incomeOne = one[2]["income"].get<double>(), incomeTwo = two[2]["income"].get<double>();
  ASSERT_GT(incomeOne, 0);
  EXPECT_LT(incomeTwo, incomeOne * 1.25) << "day 3: " << incomeOne << " in one session, " << incomeTwo << " restarted";
  EXPECT_GT(incomeTwo, incomeOne * 0.75) << "day 3: " << incomeOne << " in one session, " << incomeTwo << " restarted";
  for (const fs::path& p : {oneDump, twoDump}) {
    nlohmann::json dump = nlohmann::json::parse(Read(p), nullptr, false);
    ASSERT_TRUE(dump.is_object()) << p;
    ASSERT_GE(dump["shops"].size(), 3u) << p;
    EXPECT_EQ(dump["npcs"]["customerLimit"], 3 + 4 * static_cast<int>(dump["shops"].size())) << p;
  }
}

// Without --days the bot plays on until --seconds ends the run: it taps through the intro and buys
// the first shop as it does in a counted run.
TEST(AutoplayRunTest, WithoutDaysTheBotPlaysUntilTheSecondsRunOut) {
  StillClock clock;
  GameHarness game;
  const fs::path dumpPath = game.DataDir() / "d.json";
  ASSERT_EQ(game.RunToExit({"--autoplay", "--seed", "3", "--seconds", "40", "--dump", dumpPath.string()}), GameApp::kOk)
      << game.BootError();
  nlohmann::json dump = nlohmann::json::parse(Read(dumpPath), nullptr, false);
  ASSERT_TRUE(dump.is_object()) << "no dump";
  EXPECT_NEAR(dump["time"].get<double>(), 40, 0.1);
  EXPECT_EQ(dump["panels"], nlohmann::json::array({"MainMenu"}));  // through the intro
  ASSERT_FALSE(dump["plots"].empty());
  EXPECT_EQ(dump["plots"][0]["kind"], "HotPotShop") << dump["plots"][0].dump();
  EXPECT_NE(Read(game.DataDir() / "malltower.log").find("autoplay: "), std::string::npos);
}

TEST(AutoplayRunTest, TheSameSeedPlaysTheSameGame) {
  StillClock clock;
  std::string dumps[3];
  const char* seeds[3] = {"8", "8", "9"};
  for (int i = 0; i < 3; ++i) {
    GameHarness game;
    const fs::path out = game.DataDir() / "d.json";
    ASSERT_EQ(game.RunToExit({"--autoplay", "--seed", seeds[i], "--days", "1", "--dump", out.string()}), GameApp::kOk);
    dumps[i] = Read(out);
  }
  ASSERT_FALSE(dumps[0].empty());
  EXPECT_EQ(dumps[0], dumps[1]);
  EXPECT_NE(dumps[0], dumps[2]);  // and the seed matters
}

}  // namespace
