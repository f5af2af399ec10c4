// settings.json and the command line reach what they set in the booted game: every key, the flags
// winning over the file, a file or value the game cannot use refused with an error and the default
// kept, and a loopback configuration server reached through either.
#include "app/Settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "ads/DesktopAdsSdk.h"
#include "content/CDKeyMgr.h"
#include "content/DownloadEndpoints.h"
#include "content/ShopsMgr.h"
#include "game/DevKeys.h"
#include "mall/SplashPanel.h"
#include "people/SAUtil.h"
#include "platform/log/Log.h"
#include "platform/net/HttpOptions.h"
#include "support/GameHarness.h"
#include "support/LoopbackServer.h"

namespace fs = std::filesystem;

namespace {

// Where each setting lands in the running game.
struct Field {
  const char* key;
  const char* flag;  // the command-line flag that overrides it, or nullptr
  std::function<std::string()> read;
  const char* byDefault;
};

const Field kFields[] = {
    {"configHost", "--config-host", [] { return DownloadEndpoints::ConfigHost(); }, ""},
    {"bundleHost", "--bundle-host", [] { return SplashPanel::BundleHost(); }, ""},
    {"clockUrl", "--clock-url", [] { return SAUtil::NetClockUrl(); }, ""},
    {"policyHost", nullptr, [] { return Settings::Current().policyHost; }, ""},
    {"developerCdKey", nullptr, [] { return Settings::Current().developerCdKey; }, ""},
    {"devKeys", nullptr, [] { return std::string(DevKeys::Enabled() ? "true" : "false"); }, "false"},
    {"connectTimeoutMs", nullptr, [] { return std::to_string(engine::HttpOptions::Defaults().connectTimeoutMs); },
     "5000"},
    {"totalTimeoutMs", nullptr, [] { return std::to_string(engine::HttpOptions::Defaults().totalTimeoutMs); }, "30000"},
    // The flag's mode is checked apart (a mode is no host): the stand-in installed says which one holds.
    {"ads", nullptr,
     [] { return DesktopAdsSdk::Current() ? ToString(DesktopAdsSdk::Current()->Mode()) : std::string("none"); },
     "simulated"},
};

// A value the game takes for the key, and another for its flag. Hosts are loopback ports nothing answers on.
nlohmann::json FileValue(const std::string& key) {
  if (key == "developerCdKey") return "DEV-CODE-1";
  if (key == "connectTimeoutMs") return 1234;
  if (key == "totalTimeoutMs") return 4321;
  if (key == "ads") return "failing";
  if (key == "devKeys") return true;
  return "http://127.0.0.1:" + std::to_string(engine::LoopbackServer::UnusedPort());
}

std::string Text(const nlohmann::json& v) {
  return v.is_string() ? v.get<std::string>() : v.dump();
}

class SettingsTest : public ::testing::Test {
 protected:
  void WriteSettings(const std::string& text) {
    std::ofstream(game.DataDir() / "settings.json", std::ios::binary) << text;
  }
  // Steps frames until done holds, sleeping a little between them so that loopback answers arrive.
  bool FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 4000; ++i) {
      if (done()) return true;
      game.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  GameHarness game;
};

TEST_F(SettingsTest, EveryKeyOfTheFileReachesItsField) {
  for (const auto& f : kFields) {
    SCOPED_TRACE(f.key);
    nlohmann::json value = FileValue(f.key);
    WriteSettings(nlohmann::json{{f.key, value}}.dump());
    ASSERT_TRUE(game.Restart()) << game.BootError();
    EXPECT_EQ(f.read(), Text(value));
    // The other keys keep their defaults.
    for (const auto& other : kFields) {
      if (&other != &f) {
        EXPECT_EQ(other.read(), other.byDefault) << other.key;
      }
    }
  }
}

TEST_F(SettingsTest, FlagsWinOverTheFile) {
  for (const auto& f : kFields) {
    if (!f.flag) continue;
    SCOPED_TRACE(f.key);
    WriteSettings(nlohmann::json{{f.key, FileValue(f.key)}}.dump());
    std::string flagValue = Text(FileValue(f.key)) + "/flag";
    ASSERT_TRUE(game.Restart({f.flag, flagValue})) << game.BootError();
    EXPECT_EQ(f.read(), flagValue);
    // An empty flag means no server, whatever the file says.
    ASSERT_TRUE(game.Restart({f.flag, ""})) << game.BootError();
    EXPECT_EQ(f.read(), "");
  }
}

TEST_F(SettingsTest, TheAdsFlagWinsOverTheFile) {
  WriteSettings(R"({"ads": "failing"})");
  ASSERT_TRUE(game.Restart({"--ads", "none"})) << game.BootError();
  EXPECT_EQ(DesktopAdsSdk::Current(), nullptr);
  ASSERT_TRUE(game.Restart({"--ads", "instant"})) << game.BootError();
  ASSERT_NE(DesktopAdsSdk::Current(), nullptr);
  EXPECT_EQ(DesktopAdsSdk::Current()->Mode(), AdsMode::instant);
}

TEST_F(SettingsTest, TheDevKeysFlagSwitchesTheDevelopersKeysOnAndEachStartDecidesAfresh) {
  ASSERT_TRUE(game.Restart({"--dev-keys"})) << game.BootError();
  EXPECT_TRUE(DevKeys::Enabled());
  ASSERT_TRUE(game.Restart()) << game.BootError();
  EXPECT_FALSE(DevKeys::Enabled()) << "off again without the flag";
  WriteSettings(R"({"devKeys": false})");
  ASSERT_TRUE(game.Restart({"--dev-keys"})) << game.BootError();
  EXPECT_TRUE(DevKeys::Enabled()) << "the flag wins over the file";
}

TEST_F(SettingsTest, AFileThatIsNotAJsonObjectIsRefusedAndTheDefaultsHold) {
  const char* files[] = {"[]", "\"configHost\"", "42", "null", "", "{\"configHost\": \"http://127.0.0.1:9\""};
  for (const char* text : files) {
    SCOPED_TRACE(text);
    WriteSettings(text);
    engine::LogCapture log;
    ASSERT_TRUE(game.Restart()) << game.BootError();
    EXPECT_TRUE(log.Contains("settings.json")) << "no error names the file";
    EXPECT_GE(log.Errors(), 1);
    for (const auto& f : kFields) EXPECT_EQ(f.read(), f.byDefault) << f.key;
  }
}

TEST_F(SettingsTest, ASettingsFileThatCannotBeReadIsNamedAndTheDefaultsHold) {
  fs::create_directory(game.DataDir() / "settings.json");
  engine::LogCapture log;
  ASSERT_TRUE(game.Restart()) << game.BootError();
  EXPECT_TRUE(log.Contains("settings.json: settings cannot be read"));
  EXPECT_EQ(log.Errors(), 1);
  for (const auto& f : kFields) EXPECT_EQ(f.read(), f.byDefault) << f.key;
}

TEST_F(SettingsTest, AValueTheGameCannotUseIsRefusedNamingTheKeyAndTheRestIsRead) {
  struct Case {
    const char* key;
    nlohmann::json value;
  };
  const Case cases[] = {
      {"configHost", "http://"},
      {"configHost", "http:///resource"},
      {"bundleHost", "ftp://127.0.0.1"},
      {"bundleHost", "https://"},
      {"clockUrl", 5},
      {"clockUrl", "http://:80"},
      {"policyHost", "https://"},
      {"developerCdKey", 7},
      {"connectTimeoutMs", 0},
      {"totalTimeoutMs", "100"},
      {"connectTimeoutMs", -5},
      {"totalTimeoutMs", 600000},
      {"ads", "sometimes"},
      {"ads", 1},
      {"devKeys", "yes"},
      {"devKeys", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    // A sound key beside the bad one is still read.
    const char* other = std::string(c.key) == "developerCdKey" ? "policyHost" : "developerCdKey";
    nlohmann::json good = FileValue(other);
    WriteSettings(nlohmann::json{{c.key, c.value}, {other, good}}.dump());
    engine::LogCapture log;
    ASSERT_TRUE(game.Restart()) << game.BootError();
    EXPECT_TRUE(log.Contains(std::string("'") + c.key + "'")) << "no error names the key";
    for (const auto& f : kFields) {
      if (f.key == std::string(c.key)) {
        EXPECT_EQ(f.read(), f.byDefault);
      } else if (f.key == std::string(other)) {
        EXPECT_EQ(f.read(), Text(good));
      }
    }
  }
}

// The remote set in server/, served from loopback at the paths the game asks for.
class ConfigServerTest : public SettingsTest {
 protected:
  void SetUp() override {
    for (const char* path : {ShopsMgr::remoteShopDefaultPath, CDKeyMgr::remoteCDKeyPath}) {
      std::ifstream in(fs::path(MT_SOURCE_DIR) / ("server" + std::string(path)), std::ios::binary);
      std::string body(std::istreambuf_iterator<char>(in), {});
      ASSERT_FALSE(body.empty()) << path;
      server.Serve(path, body, 200, "application/json");
    }
  }
  bool Settled() { return !game.Dump()["config"]["shopDefaults"].is_null(); }
  std::string ShopDefaults() { return Text(game.Dump()["config"]["shopDefaults"]); }
  engine::LoopbackServer server;
};

TEST_F(ConfigServerTest, TheServerIsReachedThroughTheFlagAndThroughTheFile) {
  ASSERT_TRUE(game.Start({"--config-host", server.Url("")})) << game.BootError();
  ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
  EXPECT_EQ(ShopDefaults(), "remote");
  EXPECT_EQ(server.RequestCount(ShopsMgr::remoteShopDefaultPath), 1);

  WriteSettings(nlohmann::json{{"configHost", server.Url("")}}.dump());
  ASSERT_TRUE(game.Restart()) << game.BootError();
  ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
  EXPECT_EQ(ShopDefaults(), "remote");
  EXPECT_EQ(server.RequestCount(ShopsMgr::remoteShopDefaultPath), 2);
}

TEST_F(ConfigServerTest, TheFlagWinsOverTheFileOnTheWire) {
  // The file names a dead port, the flag the server: the server's tables are read.
  WriteSettings(
      nlohmann::json{{"configHost", "http://127.0.0.1:" + std::to_string(engine::LoopbackServer::UnusedPort())}}
          .dump());
  ASSERT_TRUE(game.Start({"--config-host", server.Url("")})) << game.BootError();
  ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
  EXPECT_EQ(ShopDefaults(), "remote");

  // The file names the server, the flag none: nothing is asked and the shipped tables are read.
  WriteSettings(nlohmann::json{{"configHost", server.Url("")}}.dump());
  ASSERT_TRUE(game.Restart({"--config-host", ""})) << game.BootError();
  ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
  EXPECT_EQ(ShopDefaults(), "shipped");
  EXPECT_EQ(server.RequestCount(ShopsMgr::remoteShopDefaultPath), 1);
}

TEST_F(ConfigServerTest, AHostlessAddressInTheFileContactsNothing) {
  WriteSettings(R"({"configHost": "http://"})");
  ASSERT_TRUE(game.Start()) << game.BootError();
  ASSERT_TRUE(FramesUntil([&] { return Settled(); }));
  EXPECT_EQ(ShopDefaults(), "shipped");
  EXPECT_EQ(DownloadEndpoints::ConfigUrl(ShopsMgr::remoteShopDefaultPath), "");
}

}  // namespace
