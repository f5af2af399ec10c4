#pragma once
// A clean world, tween manager and temporary data folder for each SAUtil test,
// with frame stepping at 60 fps (and HTTP polling, for the downloads).
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "people/SAUtil.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/store/Paths.h"
#include "platform/tween/TweenManager.h"

namespace sautiltest {

/// A component that hosts routines.
struct Host : engine::Component {};

/// A shared material with a colour.
struct Material : engine::Object {
  engine::Color color{1, 1, 1, 1};
};

class SAUtilFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    engine::Log::SetEcho(false);
    dir = std::filesystem::temp_directory_path() /
          ("malltower-sautil-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    engine::Paths::SetDataDir(dir.string());
    Clean();
  }
  void TearDown() override {
    Clean();
    engine::Paths::SetDataDir("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  static void Clean() {
    engine::TweenManager::Get().KillAll();
    engine::World::Get().Reset();
    engine::Device::SetClock(nullptr);
    SAUtil::SetNetClockUrl("");
    SAUtil::SetRandomSortSeed(std::nullopt);
  }
  /// Steps n frames of 1/60 s.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Step(1 / 60.f);
  }
  /// Polls HTTP and steps frames until done() or about five seconds have passed.
  static bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      engine::HttpClient::Shared().Poll();
      engine::World::Get().Step(1 / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  std::filesystem::path dir;
};

}  // namespace sautiltest
