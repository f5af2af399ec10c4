// The settings file, read from disk as the game reads it.
#include <unistd.h>

#include <filesystem>

#include "FuzzTargets.h"
#include "app/Settings.h"
#include "platform/store/Files.h"

namespace fuzz {

int Settings(const uint8_t* data, size_t size) {
  Quiet();
  static const std::string path = (std::filesystem::temp_directory_path() /
                                   ("malltower-fuzz-settings-" + std::to_string(::getpid())) / "settings.json")
                                      .string();
  if (!engine::Files::WriteText(path, Text(data, size))) return 0;
  ::Settings::Load(path);
  const ::Settings& s = ::Settings::Current();
  // Timeouts are either the defaults or values the file gave within their range.
  FUZZ_CHECK(s.connectTimeoutMs > 0 && s.connectTimeoutMs < 600000);
  FUZZ_CHECK(s.totalTimeoutMs > 0 && s.totalTimeoutMs < 600000);
  return 0;
}

}  // namespace fuzz

FUZZ_ENTRY(Settings)
