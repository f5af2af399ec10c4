/*
 * Checks the manager that loads a text table for the device language, answers lookups by id and
 * probes a remote address on the side. Tests write small tables, create the manager on a node and
 * step frames by hand, because loading and probing begin with the first frame; a loopback server
 * plays the remote host. The world, the HTTP client and its default options are shared, so
 * language, host and timeout must be set before the manager's first frame and requests cancelled
 * afterwards. The last tests read the shipped tables instead.
 */
#include "content/LanaguageManager.h"

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/AudioTextFixture.h"
#include "platform/core/Node.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpOptions.h"
#include "support/LoopbackServer.h"
#include "support/PolledFrames.h"

using contenttest::AudioTextFixture;
using engine::LogCapture;

namespace {

// The probe asks for the English path; the fallback path is the address settled on when that
// request fails.
constexpr const char* kRemoteEnglish = "/resource/Velmora/Resources/Config/Lanaguage/English.json";
constexpr const char* kRemoteFallback = "/resource/Velmora/Resources/Config/Lanaguage/ChineseSimplified.json";

class LanaguageManagerTest : public AudioTextFixture {
 protected:
  // Both tables hold the same two ids with different text, so the answer to "hello" shows which
  // table was read.
  void SetUp() override {
    AudioTextFixture::SetUp();
    Resource("Config/Lanaguage/Chinese.json",
             R"([{"id": "hello", "content": "你好"}, {"id": "bye", "content": "再见"}])");
    Resource("Config/Lanaguage/English.json",
             R"([{"id": "hello", "content": "Hello"}, {"id": "bye", "content": "Bye"}])");
  }
  // A probe may still be out when a test ends. It is cancelled first, so it cannot run on into the
  // next test, and the shared options a test may have shortened or lengthened are put back.
  void TearDown() override {
    engine::HttpClient::Shared().CancelAll();
    engine::HttpOptions::Defaults() = savedOptions;
    AudioTextFixture::TearDown();
  }
  // A manager on its own node after its first frame.
  LanaguageManager* Manager() {
    // Adding the component does not load the table yet; without this frame callers would get a
    // manager that is not ready.
    auto* m = engine::Node::Create("LanaguageManager")->AddComponent<LanaguageManager>();
    Frames(1);
    return m;
  }
  // Steps frames as the game does (the download loop polled first) until the probe has its
  // answer; returns the number of frames it took, or -1 when the bound ran out.
  static int SettleProbe(LanaguageManager* m, int maxFrames = 5000) {
    // The probe is checked before any work, so 0 means it had already settled or had not been
    // started. The 1 ms sleep gives the server time to answer and makes the default bound last at
    // least five seconds.
    for (int i = 0; i < maxFrames; ++i) {
      if (!m->Probing()) return i;
      engine::HttpClient::Shared().Poll();
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
  }
  // Copied while the fixture is constructed, which is before the test body can change the
  // defaults.
  engine::HttpOptions savedOptions = engine::HttpOptions::Defaults();
};

TEST_F(LanaguageManagerTest, LanguagePicksTheTable) {
  struct Case {
    const char* setting;
    const char* language;
    const char* table;
    const char* hello;
  };
  // The language name and the table are separate results: both Chinese variants share one table,
  // and Japanese and French keep their own names but read the English table.
  const std::vector<Case> cases = {
      {"ChineseSimplified", "ChineseSimplified", "Config/Lanaguage/Chinese", "你好"},
      {"zh-TW", "ChineseTraditional", "Config/Lanaguage/Chinese", "你好"},
      {"English", "English", "Config/Lanaguage/English", "Hello"},
      {"Japanese", "Japanese", "Config/Lanaguage/English", "Hello"},
      {"fr_FR.UTF-8", "French", "Config/Lanaguage/English", "Hello"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    // The previous case's manager must go before a new one is created, since the first instance
    // keeps the slot. The language is set before Manager() because the table is chosen in its
    // first frame.
    engine::World::Get().Reset();
    engine::Device::SetLanguageOverride(c.setting);
    LogCapture log;
    LanaguageManager* m = Manager();
    EXPECT_EQ(m->systemLanguage, c.language);
    EXPECT_EQ(m->TablePath(), c.table);
    EXPECT_TRUE(log.Contains(std::string("testConfig == null , load local-----") + c.table));
    EXPECT_TRUE(log.Contains("LanaguageManager :  localizedText load finished !"));
    EXPECT_TRUE(m->GetIsReady());
    EXPECT_EQ(m->_listCount, 2);
    EXPECT_EQ(m->GetLocalizedValue("hello"), c.hello);
    EXPECT_EQ(log.Errors(), 0);
  }
}

TEST_F(LanaguageManagerTest, NothingIsReadBeforeTheFirstFrame) {
  auto* m = engine::Node::Create("LanaguageManager")->AddComponent<LanaguageManager>();
  // The slot is filled as soon as the component is added, one frame before the table is there.
  // Code running in between finds a manager that answers with empty text, so GetIsReady is the
  // thing to ask.
  EXPECT_EQ(LanaguageManager::Instance(), m);
  EXPECT_FALSE(m->GetIsReady());
  EXPECT_EQ(m->_listCount, 0);
  EXPECT_EQ(m->GetLocalizedValue("hello"), "");
  Frames(1);
  EXPECT_EQ(m->GetLocalizedValue("hello"), "Hello");
}

TEST_F(LanaguageManagerTest, LookupsMatchExactlyAndTheLastRowWins) {
  Resource("Config/Lanaguage/English.json", R"([
    {"id": "HotPotShop_0", "content": "first"},
    {"id": "HotPotShop_1", "content": "one"},
    {"id": "HotPotShop_0", "content": "second"},
    {"id": "HotPotShop_3", "content": "three"}
  ])");
  LanaguageManager* m = Manager();
  // Both rows of HotPotShop_0 are kept and counted, giving 4 entries for 3 ids; only the lookup
  // prefers the later one.
  EXPECT_EQ(m->_listCount, 4);
  EXPECT_EQ(m->localizedText.size(), 4u);
  EXPECT_EQ(m->GetLocalizedValue("HotPotShop_0"), "second");
  EXPECT_EQ(m->GetLocalizedValue("HotPotShop_1"), "one");
  EXPECT_EQ(m->GetLocalizedValue("HotPotShop_2"), "");
  // Letter case and a trailing blank both count as differences, and an unknown id gives empty
  // text, not an error.
  EXPECT_EQ(m->GetLocalizedValue("hotpotshop_1"), "");
  EXPECT_EQ(m->GetLocalizedValue("HotPotShop_1 "), "");
  EXPECT_EQ(m->GetLocalizedValue(""), "");
}

TEST_F(LanaguageManagerTest, ValuesAreTakenAsText) {
  Resource("Config/Lanaguage/English.json", R"([
    {"id": "n", "content": 5},
    {"id": "whole", "content": 12.0},
    {"id": "yes", "content": true},
    {"id": "none"},
    {"content": "no id"},
    {"id": "nul", "content": null},
    {"id": "after", "content": "still read"}
  ])");
  LanaguageManager* m = Manager();
  EXPECT_TRUE(m->GetIsReady());
  EXPECT_EQ(m->_listCount, 7);
  EXPECT_EQ(m->GetLocalizedValue("n"), "5");
  EXPECT_EQ(m->GetLocalizedValue("whole"), "12");
  EXPECT_EQ(m->GetLocalizedValue("yes"), "True");
  EXPECT_EQ(m->GetLocalizedValue("none"), "");
  // A row without an id is kept under the empty id, so looking up empty text finds it here, unlike
  // in a table where each row has an id.
  EXPECT_EQ(m->GetLocalizedValue(""), "no id");
  EXPECT_EQ(m->GetLocalizedValue("nul"), "");
  // The row behind the null shows that odd values do not end the reading.
  EXPECT_EQ(m->GetLocalizedValue("after"), "still read");
}

TEST_F(LanaguageManagerTest, MissingOrBrokenTableLeavesItEmptyAndNotReady) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    const char* logged;
  };
  // Rows are counted from zero, so the 7 behind one good object is reported as row 1. That single
  // bad row costs the whole table, the good "hello" included.
  const std::vector<Case> cases = {
      {"missing", nullptr, "English.json: text table not found"},
      {"not JSON", "[{\"id\":", "English.json: not valid JSON"},
      {"not a list", R"({"id": "hello", "content": "Hello"})", "English.json: the top level is not an array"},
      {"row not an object", R"([{"id": "hello", "content": "Hello"}, 7])", "English.json: row 1: not an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World::Get().Reset();
    // SetUp has already written a sound English table, which would otherwise be read in the
    // missing-file case.
    std::filesystem::remove(dir / "Resources/Config/Lanaguage/English.json");
    if (c.text) Resource("Config/Lanaguage/English.json", c.text);
    LogCapture log;
    LanaguageManager* m = Manager();
    EXPECT_FALSE(m->GetIsReady());
    EXPECT_EQ(m->_listCount, 0);
    EXPECT_TRUE(m->localizedText.empty());
    // After a failed load the path is empty, so it names a table that was read and not one that
    // was merely tried.
    EXPECT_EQ(m->TablePath(), "");
    EXPECT_EQ(m->GetLocalizedValue("hello"), "");
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_FALSE(log.Contains("load finished"));
  }
}

TEST_F(LanaguageManagerTest, FirstInstanceKeepsTheSlotAndLaterOnesStay) {
  LanaguageManager* first = Manager();
  auto* secondNode = engine::Node::Create("LanaguageManager (copy)");
  auto* second = secondNode->AddComponent<LanaguageManager>();
  // These frames let the second manager load its own table; it becomes ready without taking the
  // slot.
  Frames(2);
  EXPECT_EQ(LanaguageManager::Instance(), first);
  EXPECT_TRUE(secondNode->Self());
  EXPECT_TRUE(second->GetIsReady());
  // Once the first one is gone the slot stays empty until a new manager is created.
  engine::DestroyImmediate(first->GetNode());
  // The second manager is still alive here, yet it does not move up, so callers must be prepared
  // for a null instance.
  EXPECT_EQ(LanaguageManager::Instance(), nullptr);
}

TEST_F(LanaguageManagerTest, NoHostMeansNoProbe) {
  // The server offers the table but its address is not given to the manager, so a request count
  // above zero would mean that a probe went out without a configured host.
  engine::LoopbackServer server;
  server.Serve(kRemoteEnglish, "[]");
  LogCapture log;
  LanaguageManager* m = Manager();
  EXPECT_EQ(m->RemoteTableUrl(), "");
  EXPECT_EQ(server.RequestCount(kRemoteEnglish), 0);
  EXPECT_EQ(server.RequestCount(kRemoteFallback), 0);
  EXPECT_TRUE(log.Contains(std::string("remote text table ") + kRemoteEnglish + " not probed"));
  EXPECT_EQ(m->GetLocalizedValue("hello"), "Hello");
}

TEST_F(LanaguageManagerTest, WithAHostTheAddressIsProbedOnceButTheShippedTableIsRead) {
  engine::LoopbackServer server;
  // The served text differs from the local one, so reading "Hello" at the end proves that the
  // answer only settles the address and does not replace the table.
  server.Serve(kRemoteEnglish, R"([{"id": "hello", "content": "from the server"}])");
  DownloadEndpoints::SetConfigHost(server.Url(""));
  LogCapture log;
  LanaguageManager* m = Manager();
  ASSERT_GE(SettleProbe(m), 0);
  EXPECT_EQ(server.RequestCount(kRemoteEnglish), 1);
  EXPECT_EQ(server.RequestCount(kRemoteFallback), 0);
  EXPECT_EQ(m->RemoteTableUrl(), server.Url(kRemoteEnglish));
  EXPECT_TRUE(log.Contains(server.Url(kRemoteEnglish)));
  EXPECT_EQ(m->GetLocalizedValue("hello"), "Hello");
}

TEST_F(LanaguageManagerTest, AnUnreachableAddressFallsBackToTheSimplifiedChineseName) {
  struct Case {
    const char* name;
    bool listening;
  };
  // The probe can fail in two ways: a server that answers but has no such route, and a port where
  // nothing listens.
  for (const Case c : {Case{"no such route", true}, Case{"nothing listening", false}}) {
    SCOPED_TRACE(c.name);
    engine::World::Get().Reset();
    engine::LoopbackServer server;
    std::string host =
        c.listening ? server.Url("") : "http://127.0.0.1:" + std::to_string(engine::LoopbackServer::UnusedPort());
    DownloadEndpoints::SetConfigHost(host);
    LanaguageManager* m = Manager();
    ASSERT_GE(SettleProbe(m), 0);
    // Neither case serves the fallback path, yet it becomes the address. RemoteTableUrl is
    // therefore no proof that a table exists there.
    EXPECT_EQ(m->RemoteTableUrl(), host + kRemoteFallback);
    EXPECT_EQ(server.RequestCount(kRemoteEnglish), c.listening ? 1 : 0);
    EXPECT_EQ(m->GetLocalizedValue("hello"), "Hello");
  }
}

TEST_F(LanaguageManagerTest, AStallingServerNeverHoldsAFrame) {
  engine::LoopbackServer server;
  // The request is taken but gets no answer, so only the timeout can end the probe.
  server.ServeHang(kRemoteEnglish);
  DownloadEndpoints::SetConfigHost(server.Url(""));
  // Set before the manager exists, because the probe goes out in its first frame.
  engine::HttpOptions::Defaults().connectTimeoutMs = 400;
  auto started = std::chrono::steady_clock::now();
  auto* m = engine::Node::Create("LanaguageManager")->AddComponent<LanaguageManager>();
  Frames(1);
  auto firstFrame = std::chrono::steady_clock::now() - started;
  // The table is there on the first frame, while the probe is still out.
  EXPECT_TRUE(m->GetIsReady());
  EXPECT_EQ(m->GetLocalizedValue("hello"), "Hello");
  EXPECT_TRUE(m->Probing());
  // The bound lies below the 400 ms timeout on purpose: a frame that waited for the probe would
  // take at least 400 ms and fail here.
  EXPECT_LT(firstFrame, std::chrono::milliseconds(300));
  auto [frames, longest] = PollFramesUntil([&] { return !m->Probing(); },
                                           [&] {
                                             engine::HttpClient::Shared().Poll();
                                             Frames(1);
                                           });
  auto total = std::chrono::steady_clock::now() - started;
  EXPECT_FALSE(m->Probing());
  // The answer (the fallback name) came only once the limit had passed, over many short frames.
  EXPECT_GE(total, std::chrono::milliseconds(400));
  // More than 20 frames within roughly 400 ms means frames kept running during the wait; a
  // blocking probe would leave only a few long ones.
  EXPECT_GT(frames, 20);
  EXPECT_LT(longest, std::chrono::milliseconds(300));
  EXPECT_EQ(m->RemoteTableUrl(), server.Url(kRemoteFallback));
}

TEST_F(LanaguageManagerTest, QuittingWithTheProbeOutDoesNotWait) {
  engine::LoopbackServer server;
  server.ServeHang(kRemoteEnglish);
  DownloadEndpoints::SetConfigHost(server.Url(""));
  // With a 20 second limit, a shutdown that waited for the probe would far exceed the 500 ms
  // allowed below.
  engine::HttpOptions::Defaults().connectTimeoutMs = 20000;
  LanaguageManager* m = Manager();
  // Polls for about 100 ms at most until the server has seen the request, so that the cancel meets
  // a probe that is really under way.
  for (int i = 0; i < 50 && server.RequestCount(kRemoteEnglish) == 0; ++i) {
    engine::HttpClient::Shared().Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(m->Probing());
  auto before = std::chrono::steady_clock::now();
  // Requests are cancelled before the world is reset, the same order TearDown uses.
  engine::HttpClient::Shared().CancelAll();
  engine::World::Get().Reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
}

// The check is stricter than loading: a numeric content, an empty id or a repeated id is refused
// here, although the manager itself reads numbers as text and lets the last row win.
TEST_F(LanaguageManagerTest, ShippedTableCheckNamesTheFileAndRow) {
  struct Case {
    const char* name;
    const char* chinese;  // nullptr: no file
    const char* english;
    const char* expected;  // "" when sound
  };
  // Serves as the sound partner in each pair, so a complaint can only come from the other table.
  const char* good = R"([{"id": "a", "content": "A"}, {"id": "b", "content": "B"}])";
  const std::vector<Case> cases = {
      {"sound", good, good, ""},
      {"English missing", good, nullptr, "English.json: text table not found"},
      {"Chinese not JSON", "[", good, "Chinese.json: not valid JSON"},
      {"row not an object", R"([{"id": "a", "content": "A"}, "b"])", good,
       "Chinese.json: row 1: a row must be an object"},
      {"empty id", good, R"([{"id": "", "content": "A"}])", "English.json: row 0: 'id' must be a non-empty string"},
      {"content not text", good, R"([{"id": "a", "content": 1}, {"id": "b", "content": "B"}])",
       "English.json: row 0: 'content' must be a string"},
      {"second row of an id",
       R"([{"id": "a", "content": "A"}, {"id": "b", "content": "B"}, {"id": "a", "content": "C"}])", good,
       "Chinese.json: row 2: a second row for id a (first at row 0)"},
      {"id only in Chinese",
       R"([{"id": "a", "content": "A"}, {"id": "b", "content": "B"}, {"id": "c", "content": "C"}])", good,
       "English.json: no row for id c (row 2 of"},
      {"id only in English", good,
       R"([{"id": "a", "content": "A"}, {"id": "b", "content": "B"}, {"id": "z", "content": "Z"}])",
       "Chinese.json: no row for id z (row 2 of"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are removed each time, since SetUp or the previous case left tables behind and a
    // null entry has to mean that no file exists.
    for (const char* f : {"Chinese", "English"})
      std::filesystem::remove(dir / "Resources/Config/Lanaguage" / (std::string(f) + ".json"));
    if (c.chinese) Resource("Config/Lanaguage/Chinese.json", c.chinese);
    if (c.english) Resource("Config/Lanaguage/English.json", c.english);
    std::string got = LanaguageManager::CheckShippedTables();
    // A sound pair is compared exactly, because a search for empty text succeeds in any message
    // and would prove nothing.
    if (*c.expected == '\0')
      EXPECT_EQ(got, "");
    else
      EXPECT_NE(got.find(c.expected), std::string::npos) << got;
  }
}

// --- the shipped tables ---

nlohmann::json ReadShipped(const std::string& path) {
  std::string text;
  EXPECT_TRUE(engine::Resources::LoadText(path, text)) << path;
  // Parsing runs with exceptions off, so broken text yields a discarded value that the caller has
  // to notice, as the contains check on the shop list does.
  return nlohmann::json::parse(text, nullptr, false);
}

// Every LocalizedText key in a template or scene tree.
void CollectKeys(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    // The string check comes before get, which would throw on another type. The walk continues
    // below a match, so nested components are found too, and the set merges repeated keys.
    if (j.value("type", "") == "LocalizedText" && j.contains("key") && j["key"].is_string())
      out.insert(j["key"].get<std::string>());
    for (const auto& [k, v] : j.items()) CollectKeys(v, out);
  } else if (j.is_array()) {
    for (const auto& v : j) CollectKeys(v, out);
  }
}

TEST_F(LanaguageManagerTest, ShippedTablesAreSound) {
  engine::Resources::SetRoot(contenttest::ShippedResources());
  EXPECT_EQ(LanaguageManager::CheckShippedTables(), "");
}

TEST_F(LanaguageManagerTest, EveryIdTheGameUsesIsInBothShippedTables) {
  engine::Resources::SetRoot(contenttest::ShippedResources());
  // These ids are listed by hand because the search below covers only shop data, templates and
  // scenes; an id used only in code has to be added here.
  std::set<std::string> used = {"BusinessHours",       "ClerkNumText", "ClerkMoneyText",  "FurnitureStateText",
                                "FurnitureProfitText", "DegreeOfShop", "consumptionText", "CostPriceNum"};
  // Shop names and the four customer comments of each shop kind.
  auto shops = ReadShipped("Config/FurnitureConfig");
  ASSERT_TRUE(shops.contains("FurnitureList"));
  for (const auto& shop : shops["FurnitureList"]) {
    std::string key = shop.get<std::string>();
    used.insert(key);
    // A shop key such as HotPotShop adds HotPotShop_0 to HotPotShop_3 besides the name itself.
    for (int i = 0; i < 4; ++i) used.insert(key + "_" + std::to_string(i));
    // Furniture names and descriptions of the shop's sheet.
    auto sheet = ReadShipped("Config/FurnitureJson/" + key);
    for (const auto& item : sheet.value("ShopFurniture", nlohmann::json::array())) {
      // An item lacking one of these fields adds an empty id, which shows up below as a missing
      // row as long as the tables hold no row without an id.
      used.insert(item.value("FurnitureID", ""));
      used.insert(item.value("FurnitureDescribe", ""));
    }
  }
  // Keys set in templates and scenes.
  for (const char* folder : {"Prefabs", "Scenes"}) {
    auto root = std::filesystem::path(contenttest::ShippedResources()) / folder;
    // Iterating over a folder that does not exist would throw, so it is skipped.
    if (!std::filesystem::exists(root)) continue;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      if (e.path().extension() != ".json") continue;
      std::ifstream in(e.path());
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // Text that does not parse becomes a discarded value, neither object nor array, and adds no
      // keys.
      CollectKeys(nlohmann::json::parse(text, nullptr, false), used);
    }
  }
  for (const char* table : {LanaguageManager::chinesePath, LanaguageManager::englishPath}) {
    std::set<std::string> ids;
    for (const auto& row : ReadShipped(table)) ids.insert(row.value("id", ""));
    // EXPECT lets the loop go on, so one run lists each missing id for both tables.
    for (const auto& id : used) EXPECT_TRUE(ids.count(id)) << table << " has no row for " << id;
  }
}

}  // namespace
