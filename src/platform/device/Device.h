#pragma once
// Facts about the device the game runs on: identifier, language, screen size
// and local time. Each can be overridden, which the tests and the command line use.
#include <ctime>
#include <functional>
#include <string>

namespace engine {

/// Static device facts with test overrides.
class Device {
 public:
  /// A random 32-hex-digit id, made once and kept in "device_id" in the persistent-data folder.
  static std::string UniqueIdentifier();
  /// Replaces the identifier (tests); an empty id clears the override.
  static void SetIdentifierOverride(const std::string& id);
  /// The system language name ("English", "ChineseSimplified", ...), from the override or the locale.
  static std::string SystemLanguage();
  /// Fixes the language by name or code ("zh", "zh-TW", "en", "Japanese"); empty clears it.
  static void SetLanguageOverride(const std::string& language);
  /// Screen width in pixels.
  static int ScreenWidth();
  /// Screen height in pixels.
  static int ScreenHeight();
  /// Sets the screen size in pixels; both must be positive.
  static void SetScreenSize(int width, int height);
  /// Seconds since the epoch, from the injected clock or the real one.
  static std::time_t Now();
  /// Now() as local calendar time.
  static std::tm LocalNow();
  /// Injects a clock; an empty function restores the real clock.
  static void SetClock(std::function<std::time_t()> clock);
  /// Formats a time as local time with strftime; empty for a null or empty format.
  static std::string FormatLocal(std::time_t time, const char* strftimeFormat);
};

}  // namespace engine
