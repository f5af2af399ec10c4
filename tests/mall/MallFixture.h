#pragma once
// A fresh world and a preference store on a temporary file for the money
// tests; the gold balance is loaded again in every test.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "mall/GoldsSystem.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/tween/TweenManager.h"

namespace malltest {

class MoneyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::World::Get().Reset();
    engine::TweenManager::Get().KillAll();
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("malltower-mall-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    file = (dir / "prefs.db").string();
    engine::PrefStore::Shared().Open(file);
    engine::PrefStore::Shared().DeleteAll();
    GoldsSystem::ResetForTests();
  }
  void TearDown() override {
    engine::TweenManager::Get().KillAll();
    engine::World::Get().Reset();
    GoldsSystem::ResetForTests();
    engine::PrefStore::Shared().Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  /// Closes the store and opens it again, as a restart would, and drops the balance in memory.
  void Restart() {
    engine::PrefStore::Shared().Close();
    engine::PrefStore::Shared().Open(file);
    GoldsSystem::ResetForTests();
  }

  std::filesystem::path dir;
  std::string file;
};

}  // namespace malltest
