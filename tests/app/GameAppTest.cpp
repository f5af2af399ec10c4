// The game process: refusing bad content and scripts, and surviving a damaged store.
#include "app/GameApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/core/Template.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "shell/UIManager.h"
#include "support/GameHarness.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

// Creates a new folder under the system's temporary directory and returns its path. The random
// number keeps apart runs that overlap or that left a folder behind. The caller removes it.
fs::path TempDir(const std::string& tag) {
  std::random_device rd;
  fs::path p = fs::temp_directory_path() / ("mt-app-" + tag + "-" + std::to_string(rd()));
  fs::create_directories(p);
  return p;
}

// Replaces the whole file if it exists and creates missing parent folders. Binary mode keeps the
// bytes exactly as given, which the damaged store test compares later.
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The arguments must be ones that Parse accepts, because the result is dereferenced even after the
// expectation fails. The program name is set by hand, as Parse receives only the flags.
GameApp MakeApp(const std::vector<std::string>& args) {
  std::string error;
  auto cl = CommandLine::Parse(args, error);
  EXPECT_TRUE(cl) << error;
  cl->argv0 = "malltower";
  return GameApp(std::move(*cl));
}

// Runs the game on a copy of the shipped resources with one file replaced.
class BrokenContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resources = TempDir("res");
    // The tests overwrite content files, so they work on a copy and the source tree stays as it
    // is.
    fs::copy(fs::path(MT_SOURCE_DIR) / "Resources", resources, fs::copy_options::recursive);
    data = TempDir("data");
    env = std::make_unique<ScopedEnv>("MALLTOWER_RESOURCES", resources.c_str());
    engine::Log::SetEcho(false);
  }
  // The template cache, the UIManager instance and the shared store outlive a single test, so they
  // are reset here to keep this test's content from reaching the next. The store is closed before
  // the folders are deleted.
  void TearDown() override {
    env.reset();
    engine::Template::ClearCache();
    UIManager::ResetInstance();
    engine::PrefStore::Shared().Close();
    fs::remove_all(resources);
    fs::remove_all(data);
  }
  // The check --check-content makes (the suite runs it on the shipped files); its error.
  std::string Check() {
    // The same paths are read again with other text on each call, so templates kept from the call
    // before must go first.
    engine::Template::ClearCache();
    UIManager::ResetInstance();
    GameApp app = MakeApp({"--check-content"});
    std::string error;
    EXPECT_FALSE(app.CheckShippedContent(error));
    return error;
  }
  fs::path resources, data;
  // Held by pointer because the folder it names is known only in SetUp, and so that TearDown can
  // end the override before it deletes that folder.
  std::unique_ptr<ScopedEnv> env;
};

TEST_F(BrokenContentTest, TheContentCheckNamesTheFileOfABrokenPanelTableOrTemplate) {
  struct Case {
    const char* file;
    const char* text;
    const char* expect;
  };
  // Each row breaks a different layer: an unknown panel name in valid JSON, JSON cut off after a
  // key, a component without its required pictures, and a misspelled component type.
  const Case cases[] = {
      {"UIPanelType.json", R"({"infoList":[{"panelTypeString":"Splosh","path":"Prefabs/UI/SplashPanel"}]})",
       "UIPanelType.json: infoList row 0: 'Splosh' is not a panel type"},
      {"Prefabs/UI/SplashPanel.json", "{\"name\": ", "SplashPanel.json: not valid JSON"},
      {"Prefabs/UI/ActionPanel.json", R"({"components":[{"type":"ActionPanel","ShowImage":"Nowhere"}]})",
       "ActionPanel.json: root/components[0] (ActionPanel): 'imageList' must list at least one picture"},
      {"Prefabs/AddMoney.json", R"({"components":[{"type":"Imag"}]})", "unknown component type 'Imag'"},
  };
  for (const auto& c : cases) {
    std::string original = Read(resources / c.file);
    Write(resources / c.file, c.text);
    std::string error = Check();
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.file << ": " << error;
    // Puts the file back so that the next row has just one broken file. The check above is an
    // EXPECT, so this line is reached even when a message does not match.
    Write(resources / c.file, original);
  }
}

TEST_F(BrokenContentTest, TheCheckExitsNonZeroForBrokenContentAndZeroForTheShippedFiles) {
  EXPECT_EQ(MakeApp({"--check-content"}).Run(), GameApp::kOk);
  // The first run loaded the good files in this same process; without the reset the second could
  // still be using them.
  engine::Template::ClearCache();
  UIManager::ResetInstance();
  Write(resources / "UIPanelType.json", "[]");
  EXPECT_EQ(MakeApp({"--check-content"}).Run(), GameApp::kBadContent);
}

TEST(GameAppScriptTest, FailingScriptLineStopsTheGameWithItsNumber) {
  fs::path data = TempDir("script");
  Write(data / "s.txt", "wait 0.5\ntap Canvas/NoSuchNode\ndump should-not-exist.json\n");
  engine::Log::SetEcho(false);
  GameApp app = MakeApp({"--headless", "--data-dir", data.string(), "--script", (data / "s.txt").string()});
  EXPECT_EQ(app.Run(), GameApp::kScriptFailed);
  EXPECT_EQ(app.ScriptError(), "line 2: no node at path 'Canvas/NoSuchNode'");
  EXPECT_FALSE(fs::exists("should-not-exist.json"));
  fs::remove_all(data);
}

TEST(GameAppScriptTest, TapOnANodeThatTakesNoPointerIsRefused) {
  fs::path data = TempDir("script2");
  // Unlike the missing node in the test before, this one is found, so the refusal is about taking
  // input and not about the path.
  Write(data / "s.txt", "wait 0.1\ntap Canvas/SplashPanel/Background\n");
  engine::Log::SetEcho(false);
  GameApp app = MakeApp({"--headless", "--data-dir", data.string(), "--script", (data / "s.txt").string()});
  EXPECT_EQ(app.Run(), GameApp::kScriptFailed);
  EXPECT_EQ(app.ScriptError(), "line 2: node 'Canvas/SplashPanel/Background' is not interactable");
  fs::remove_all(data);
}

TEST(GameAppScriptTest, ScriptWithAWrongLineIsRefusedBeforeTheGameStarts) {
  fs::path data = TempDir("script3");
  Write(data / "s.txt", "wait 1\nhop Canvas\n");
  engine::Log::SetEcho(false);
  GameApp app = MakeApp({"--headless", "--data-dir", data.string(), "--script", (data / "s.txt").string()});
  std::string error;
  // Boot is called directly: the bad second line must be refused although the first is valid and
  // no step has been played.
  EXPECT_FALSE(app.Boot(error));
  EXPECT_NE(error.find("line 2: unknown command 'hop'"), std::string::npos) << error;
  // Shutdown is called by hand as Run is not used here, and it comes before the data folder is
  // removed.
  app.Shutdown();
  fs::remove_all(data);
}

TEST(GameAppStoreTest, DamagedStoreIsMovedAsideAndTheGameStartsFresh) {
  GameHarness game;
  std::string junk = "this is not a database at all, just bytes \x01\x02\x03";
  Write(game.DataDir() / "prefs.db", junk);
  ASSERT_TRUE(game.Start()) << game.BootError();
  // Waits, up to the limit of 5, until the Action panel is the only one open.
  ASSERT_TRUE(game.RunUntil([&] { return game.Panels() == std::vector<std::string>{"Action"}; }, 5));
  int moved = 0;
  for (auto& e : fs::directory_iterator(game.DataDir()))
    if (e.path().filename().string().rfind("prefs.db.damaged-", 0) == 0) {
      ++moved;
      EXPECT_EQ(Read(e.path()), junk);  // kept byte for byte
    }
  // Exactly one file was set aside, so the damaged store was neither dropped nor moved twice.
  EXPECT_EQ(moved, 1);
  EXPECT_GE(game.Dump()["errors"].get<int>(), 1);
}

TEST(GameAppDumpTest, TheGameRegistersTheContentFieldsOfTheDump) {
  GameHarness game;
  ASSERT_TRUE(game.Start()) << game.BootError();
  ASSERT_TRUE(game.RunUntil([&] { return game.Panels() == std::vector<std::string>{"Action"}; }, 5));
  nlohmann::json dump = game.Dump();
  // Checked without stopping the test, so one run reports each of these fields that is absent.
  for (const char* field : {"language", "texts", "audio", "config"}) EXPECT_TRUE(dump.contains(field)) << field;
  EXPECT_FALSE(dump["language"].get<std::string>().empty());
  EXPECT_GT(dump["texts"].get<int>(), 0);
  EXPECT_TRUE(dump["audio"].is_object());
  EXPECT_EQ(dump["config"]["shopDefaults"], "shipped");
}

}  // namespace
