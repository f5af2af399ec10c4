#pragma once
// A preference store on a fresh temporary file, and a fixed device identifier, for the tests of
// the persistence layer. Reopen() closes the file and loads it again, as a restart would.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"

namespace persisttest {

/// Owns a temporary folder holding the preference file; removed again at the end.
class TempPrefs {
 public:
  TempPrefs() {
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("malltower-persist-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    file = (dir / "prefs.db").string();
    engine::PrefStore::Shared().Open(file);
    engine::PrefStore::Shared().DeleteAll();
  }
  ~TempPrefs() {
    engine::PrefStore::Shared().Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  TempPrefs(const TempPrefs&) = delete;
  TempPrefs& operator=(const TempPrefs&) = delete;

  /// Closes the store and opens the same file again.
  void Reopen() {
    engine::PrefStore::Shared().Close();
    engine::PrefStore::Shared().Open(file);
  }
  /// The temporary folder.
  const std::filesystem::path& Dir() const { return dir; }

 private:
  std::filesystem::path dir;
  std::string file;
};

/// Keeps the log off standard error; the tests read it through captures.
class QuietLog : public ::testing::Environment {
 public:
  void SetUp() override { engine::Log::SetEcho(false); }
};

inline ::testing::Environment* const quietLog = ::testing::AddGlobalTestEnvironment(new QuietLog);

/// Identifier whose first 8 characters are the record key "abcdefgh".
inline constexpr const char* kDeviceId = "abcdefgh-0123-4567-89ab-cdef01234567";

}  // namespace persisttest
