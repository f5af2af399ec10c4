#pragma once
// settings.json in the data folder: hosts, timeouts and the developer gift code.
// Every host is empty by default, so the game plays offline from its shipped copies.
#include <string>

/// The game's settings, read from settings.json and overridden by the command line.
struct Settings {
  std::string configHost;         // remote configuration server
  std::string bundleHost;         // asset-bundle server
  std::string clockUrl;           // network clock (a web server's Date header)
  std::string policyHost;         // terms-of-use page
  std::string developerCdKey;     // developer gift code, none by default
  std::string ads = "simulated";  // the desktop ad stand-in: simulated, instant, unavailable, failing, none
  bool devKeys = false;           // the developer's keys (Q, W, A, D) act; never for players
  int connectTimeoutMs = 5000;
  int totalTimeoutMs = 30000;

  /// The settings in force.
  static Settings& Current();
  /// Reads settings.json from the data folder; a missing file gives the defaults, a bad one logs an error
  /// naming the file and keeps the defaults for what it could not read.
  static void Load(const std::string& path);
};
