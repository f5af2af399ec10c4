/*
 * Answers questions about the device from one shared state, where overrides take precedence over
 * what the system reports. The identifier comes from the override, then the cache, then the file,
 * and is generated and written when none of these gives a valid one. Language falls back from the
 * override to the locale environment variables and then to English. Time comes from a replaceable
 * clock, while the screen size is simply what was last set.
 */
#include "platform/device/Device.h"

#include <cctype>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/device/Languages.h"
#include "platform/log/Log.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"

namespace engine {
namespace {

constexpr const char* kIdFile = "device_id";
constexpr size_t kIdLength = 32;

struct DeviceState {
  std::string idOverride;
  std::string idCache;
  std::string idCachePath;  // the file the cached id belongs to
  std::string languageOverride;
  int width = 540;
  int height = 960;
  std::function<std::time_t()> clock;
};

// Built on first use, so it is ready even for a caller that runs during static initialization.
DeviceState& State() {
  static DeviceState state;
  return state;
}

bool IsId(const std::string& s) {
  if (s.size() != kIdLength) return false;
  // Either letter case is accepted, though MakeId writes lower case only.
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string MakeId() {
  std::random_device rd;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  while (id.size() < kIdLength) {
    // Each draw supplies eight hex digits, four bits at a time, so four draws fill the 32.
    unsigned bits = rd();
    for (int i = 0; i < 8 && id.size() < kIdLength; ++i, bits >>= 4) id.push_back(kHex[bits & 15]);
  }
  return id;
}

std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  size_t e = s.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

}  // namespace

std::string Device::UniqueIdentifier() {
  DeviceState& s = State();
  // The override is returned as given, with no format check, and leaves file and cache alone;
  // clearing it brings the stored identifier back.
  if (!s.idOverride.empty()) return s.idOverride;
  std::string path = Files::Join(Paths::PersistentDataPath(), kIdFile);
  // The path is compared too, so a changed data directory leads to its own identifier instead of
  // the cached one.
  if (!s.idCache.empty() && s.idCachePath == path) return s.idCache;

  std::string text;
  std::string id;
  if (Files::ReadText(path, text)) {
    id = Trimmed(text);
    if (!IsId(id)) {
      Log::Error("Device: " + path + " holds no valid identifier; making a new one");
      id.clear();
    }
  }
  if (id.empty()) {
    id = MakeId();
    if (!Files::WriteText(path, id))
      Log::Error("Device: cannot keep the identifier in " + path + "; it lasts for this run only");
  }
  // Cached even when the write failed; otherwise each call would make a different identifier.
  s.idCache = id;
  s.idCachePath = path;
  return id;
}

void Device::SetIdentifierOverride(const std::string& id) {
  State().idOverride = id;
}

std::string Device::SystemLanguage() {
  const DeviceState& s = State();
  if (!s.languageOverride.empty()) return Languages::FromSetting(s.languageOverride);
  // POSIX precedence for message language: LC_ALL, then LC_MESSAGES, then LANG.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    // The first variable that is set and not empty decides; later ones are not consulted, whatever
    // FromLocale returns.
    if (value && *value) return Languages::FromLocale(value);
  }
  return "English";
}

void Device::SetLanguageOverride(const std::string& language) {
  if (!language.empty() && Languages::FromSetting(language) == "Unknown")
    Log::Error("Device: unknown language \"" + language + "\"");
  // An unknown name is logged but still stored, so SystemLanguage then reports "Unknown" until the
  // override is changed. An empty string returns to the environment.
  State().languageOverride = language;
}

int Device::ScreenWidth() {
  return State().width;
}
int Device::ScreenHeight() {
  return State().height;
}

void Device::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("Device: ignored screen size " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  State().width = width;
  State().height = height;
}

std::time_t Device::Now() {
  const DeviceState& s = State();
  // An empty function means the system clock, so SetClock(nullptr) restores real time.
  return s.clock ? s.clock() : std::time(nullptr);
}

std::tm Device::LocalNow() {
  std::time_t now = Now();
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm;
}

void Device::SetClock(std::function<std::time_t()> clock) {
  State().clock = std::move(clock);
}

std::string Device::FormatLocal(std::time_t time, const char* strftimeFormat) {
  if (!strftimeFormat || !*strftimeFormat) return "";
  std::tm tm{};
  localtime_r(&time, &tm);
  // strftime gives 0 both for "too small" and for an empty result, so grow a few times.
  for (size_t size = 64; size <= 4096; size *= 4) {
    // Tries 64, 256, 1024 and 4096 bytes, terminator included; a longer result, like an empty one,
    // ends as "".
    std::vector<char> buf(size);
    size_t n = std::strftime(buf.data(), buf.size(), strftimeFormat, &tm);
    if (n > 0) return std::string(buf.data(), n);
  }
  return "";
}

}  // namespace engine
