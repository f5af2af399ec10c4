/*
 * Fills the one shared Settings object from a JSON file. Load first resets it to the defaults,
 * then checks each key separately, so one bad value is logged and costs only that key. A file that
 * cannot be read or parsed, or is not an object, leaves all the defaults.
 */
#include "app/Settings.h"

#include <nlohmann/json.hpp>

#include "ads/AdsMode.h"
#include "app/HostUrl.h"
#include "platform/core/JsonText.h"
#include "platform/log/Log.h"
#include "platform/store/Files.h"

Settings& Settings::Current() {
  static Settings s;
  return s;
}

void Settings::Load(const std::string& path) {
  Settings& s = Current();
  // The reset drops values from an earlier Load and also anything set by hand, so overrides must
  // be applied after loading.
  s = Settings{};
  std::string text;
  if (!engine::Files::Exists(path)) return;
  // Something there that cannot be read (a folder, a file without read permission) is no settings.
  if (!engine::Files::ReadText(path, text)) {
    engine::Log::Error(path + ": settings cannot be read (not a readable file); using the defaults");
    return;
  }
  nlohmann::json j;
  std::string why;
  if (!engine::ParseJson(text, j, why)) {
    engine::Log::Error(path + ": settings are " + why + "; using the defaults");
    return;
  }
  if (!j.is_object()) {
    engine::Log::Error(path + ": settings are not a JSON object; using the defaults");
    return;
  }
  auto str = [&](const char* key, std::string& out) {
    if (!j.contains(key)) return;
    if (j[key].is_string())
      out = j[key].get<std::string>();
    else
      engine::Log::Error(path + ": '" + key + "' must be a string");
  };
  auto num = [&](const char* key, int& out) {
    if (!j.contains(key)) return;
    // Accepts 1 to 599999. The range is tested as long long before narrowing to int, so 4294967297
    // is refused instead of wrapping to 1; 5000.0 is refused too, being a float in JSON.
    if (j[key].is_number_integer() && j[key].get<long long>() > 0 && j[key].get<long long>() < 600000)
      out = j[key].get<int>();
    else
      engine::Log::Error(path + ": '" + key + "' must be a number of milliseconds");
  };
  // A server address that names no host is refused whole: the game then talks to no server for it.
  auto host = [&](const char* key, std::string& out) {
    // Read into a local first, so a refused address never reaches the setting, which stays empty
    // from the reset.
    std::string value;
    str(key, value);
    std::string fault;
    if (CheckHostUrl(value, fault))
      out = value;
    else
      engine::Log::Error(path + ": '" + key + "': " + fault + "; using none");
  };
  host("configHost", s.configHost);
  host("bundleHost", s.bundleHost);
  host("clockUrl", s.clockUrl);
  host("policyHost", s.policyHost);
  str("developerCdKey", s.developerCdKey);
  // Starts from the current value, so a missing or non-string key leaves the default to be
  // checked.
  std::string ads = s.ads;
  str("ads", ads);
  if (ParseAdsMode(ads))
    s.ads = ads;
  else
    engine::Log::Error(path + ": 'ads' must be simulated, instant, unavailable, failing or none; using " + s.ads);
  if (j.contains("devKeys")) {
    if (j["devKeys"].is_boolean())
      s.devKeys = j["devKeys"].get<bool>();
    else
      engine::Log::Error(path + ": 'devKeys' must be true or false; the developer's keys stay off");
  }
  num("connectTimeoutMs", s.connectTimeoutMs);
  num("totalTimeoutMs", s.totalTimeoutMs);
}
