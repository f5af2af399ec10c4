#pragma once
// The ads tests' world: a temporary data folder (persistent data and the
// preference store), a fixed device clock, no network clock, a clean world and
// an empty analytics record.
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ads/AnalyticsRecorder.h"
#include "people/SAUtil.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/store/Paths.h"
#include "platform/store/PrefStore.h"

namespace adstest {

/// 2024-03-10 12:00 UTC: noon, so the local date is the same in every time zone within 12 hours.
inline constexpr std::time_t kMarch10 = 1710072000;
/// One day.
inline constexpr std::time_t kDay = 86400;

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::World::Get().Reset();
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("malltower-ads-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    engine::Paths::SetDataDir(dir.string());
    engine::PrefStore::Shared().Open((dir / "prefs.db").string());
    engine::PrefStore::Shared().DeleteAll();
    SAUtil::SetNetClockUrl("");
    SetNow(kMarch10);
    AnalyticsRecorder::Clear();
  }
  void TearDown() override {
    engine::World::Get().Reset();
    AnalyticsRecorder::Clear();
    engine::Device::SetClock(nullptr);
    engine::PrefStore::Shared().Close();
    engine::Paths::SetDataDir("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  /// Fixes the device clock.
  static void SetNow(std::time_t t) {
    engine::Device::SetClock([t] { return t; });
  }

  std::filesystem::path dir;
};

}  // namespace adstest
