#pragma once
// A fresh world on a temporary resource folder and preference file, the null
// audio backend, no configuration host and a fixed device language; for the
// tests of the audio manager and the text table.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/DownloadEndpoints.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "support/WavFile.h"

namespace contenttest {

class AudioTextFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    engine::Log::SetEcho(false);
    engine::AudioDevice::UseNull(true);
    engine::World::Get().Reset();
    dir = std::filesystem::temp_directory_path() /
          ("malltower-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot((dir / "Resources").string());
    engine::PrefStore::Shared().Open((dir / "prefs.db").string());
    engine::PrefStore::Shared().DeleteAll();
    engine::Device::SetLanguageOverride("English");
    DownloadEndpoints::SetConfigHost("");
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::PrefStore::Shared().Close();
    engine::Resources::SetRoot(oldRoot);
    engine::Device::SetLanguageOverride("");
    DownloadEndpoints::SetConfigHost("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  /// Writes a resource file (path relative to the resource folder).
  void Resource(const std::string& path, const std::string& bytes) {
    engine::test::WriteFile(dir / "Resources" / path, bytes);
  }
  /// Steps n frames of 1/60 s.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Step(1 / 60.f);
  }

  std::filesystem::path dir;
  std::string oldRoot;
};

/// The shipped resources of the source tree.
inline std::string ShippedResources() {
  return std::string(MT_SOURCE_DIR) + "/Resources";
}

}  // namespace contenttest
