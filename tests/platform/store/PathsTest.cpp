/*
 * Tests where the data and cache folders end up, and that asking for a path also creates the
 * folder. A data folder set by the program comes first, then the XDG variables, then the usual
 * folders under HOME.
 */
#include "platform/store/Paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/ScopedEnv.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Paths keeps its settings statically, so SetUp and TearDown set and clear them around each test;
// otherwise one test's data folder would steer the next.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = (fs::temp_directory_path() / ("paths-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name()))
               .string();
    fs::remove_all(root);
    fs::create_directories(root);
    Paths::SetAppName("testapp");
  }
  void TearDown() override {
    Paths::SetDataDir("");
    Paths::SetAppName("");
    fs::remove_all(root);
  }

  std::string root;
};

TEST_F(PathsTest, DataDirHoldsDataAndCache) {
  const std::string dir = root + "/given";
  Paths::SetDataDir(dir);
  EXPECT_EQ(Paths::PersistentDataPath(), dir);
  // With a folder given, the cache goes inside it and the app name is not added to either path.
  EXPECT_EQ(Paths::CachePath(), dir + "/cache");
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::is_directory(dir + "/cache"));
}

TEST_F(PathsTest, XdgFoldersAreUsedWhenSet) {
  ScopedEnv data("XDG_DATA_HOME", (root + "/xdg-data").c_str());
  ScopedEnv cache("XDG_CACHE_HOME", (root + "/xdg-cache").c_str());
  EXPECT_EQ(Paths::PersistentDataPath(), root + "/xdg-data/testapp");
  EXPECT_EQ(Paths::CachePath(), root + "/xdg-cache/testapp");
  EXPECT_TRUE(fs::is_directory(root + "/xdg-data/testapp"));
  EXPECT_TRUE(fs::is_directory(root + "/xdg-cache/testapp"));
}

TEST_F(PathsTest, HomeFoldersAreTheFallback) {
  ScopedEnv home("HOME", (root + "/home").c_str());
  // A null value for one variable and an empty one for the other must both lead to the folders
  // under HOME.
  ScopedEnv data("XDG_DATA_HOME", nullptr);
  ScopedEnv cache("XDG_CACHE_HOME", "");
  EXPECT_EQ(Paths::PersistentDataPath(), root + "/home/.local/share/testapp");
  EXPECT_EQ(Paths::CachePath(), root + "/home/.cache/testapp");
  EXPECT_TRUE(fs::is_directory(root + "/home/.local/share/testapp"));
  EXPECT_TRUE(fs::is_directory(root + "/home/.cache/testapp"));
}

TEST_F(PathsTest, RelativeXdgFoldersAreIgnored) {
  ScopedEnv home("HOME", (root + "/home").c_str());
  // The XDG rules require absolute paths; a relative one would depend on the working directory.
  ScopedEnv data("XDG_DATA_HOME", "relative/data");
  EXPECT_EQ(Paths::PersistentDataPath(), root + "/home/.local/share/testapp");
}

TEST_F(PathsTest, ClearingTheDataDirRestoresTheDefaults) {
  ScopedEnv data("XDG_DATA_HOME", (root + "/xdg-data").c_str());
  Paths::SetDataDir(root + "/given");
  ASSERT_EQ(Paths::PersistentDataPath(), root + "/given");
  Paths::SetDataDir("");
  EXPECT_EQ(Paths::PersistentDataPath(), root + "/xdg-data/testapp");
}

TEST_F(PathsTest, AFolderRemovedLaterIsMadeAgain) {
  Paths::SetDataDir(root + "/given");
  ASSERT_TRUE(fs::is_directory(Paths::PersistentDataPath()));
  fs::remove_all(root + "/given");
  // The cache lies inside the removed folder, so both levels have to be made again. Creation
  // therefore cannot happen only once per run.
  EXPECT_TRUE(fs::is_directory(Paths::CachePath()));
  EXPECT_TRUE(fs::is_directory(Paths::PersistentDataPath()));
}

}  // namespace
}  // namespace engine
