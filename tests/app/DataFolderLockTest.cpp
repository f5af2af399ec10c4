// Two games on one data folder: the second refuses to start (exit code 5) with a message naming
// the folder, and touches nothing of the first's.
#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "platform/store/PrefStore.h"
#include "support/GameHarness.h"

namespace {

TEST(DataFolderLockTest, ASecondGameOnTheFolderRefusesToStart) {
  GameHarness first;
  ASSERT_TRUE(first.Start()) << first.BootError();
  first.Frames(2);
  engine::PrefStore::Shared().SetInt("probeGold", 14000);

  std::string error;
  auto options = CommandLine::Parse({"--headless", "--seconds", "1", "--data-dir", first.DataDir().string()}, error);
  ASSERT_TRUE(options) << error;
  options->argv0 = "malltower";
  ::testing::internal::CaptureStderr();
  int code = GameApp(std::move(*options)).Run();
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, GameApp::kDataFolderBusy);
  EXPECT_NE(said.find(first.DataDir().string()), std::string::npos) << said;
  EXPECT_NE(said.find("in use by another running malltower"), std::string::npos) << said;

  // The first game plays and saves on.
  EXPECT_TRUE(engine::PrefStore::Shared().CanSave());
  engine::PrefStore::Shared().SetInt("probeGold", 14500);
  first.Frames(2);
  first.Stop();
  // Once it has quit the folder is free.
  ASSERT_TRUE(first.Start()) << first.BootError();
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("probeGold"), 14500);
  first.Stop();
}

}  // namespace
