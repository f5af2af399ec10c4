/*
 * Runs each audio test in isolation: SetUp selects the null backend, resets the world and points
 * the resource root at a new folder, and TearDown undoes this. Tests write their files with
 * Resource and let time pass with Frames. A derived SetUp must call this one before it writes or
 * loads anything.
 */
#pragma once
// A fresh world on a temporary resource folder with the null audio backend.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "support/WavFile.h"

namespace engine::test {

class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Shared by all tests in the process; together with the process id it gives each test a folder
    // name of its own.
    static std::atomic<int> counter{0};
    Log::SetEcho(false);
    AudioDevice::UseNull(true);
    World::Get().Reset();
    dir = std::filesystem::temp_directory_path() /
          ("malltower-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    oldRoot = Resources::Root();
    Resources::SetRoot(dir.string());
  }
  void TearDown() override {
    World::Get().Reset();
    AudioDevice::UseNull(true);
    Resources::SetRoot(oldRoot);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  /// Writes a resource file.
  void Resource(const std::string& path, const std::string& bytes) { WriteFile(dir / path, bytes); }
  /// Steps n frames of 1/60 s.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step(1 / 60.f);
  }

  std::filesystem::path dir;
  std::string oldRoot;
};

}  // namespace engine::test
