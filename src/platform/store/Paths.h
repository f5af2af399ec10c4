#pragma once
// Where the application keeps its data: a persistent folder and a cache
// folder, following the XDG base directories unless a data folder is given.
#include <string>

namespace engine {

/// Static locations of the persistent-data and cache folders.
class Paths {
 public:
  /// Names the application's folder under the XDG roots (default: the executable's name).
  static void SetAppName(const std::string& name);
  /// Puts persistent data in `dir` and the cache in `dir`/cache; an empty `dir` restores the defaults.
  static void SetDataDir(const std::string& dir);
  /// The persistent-data folder ($XDG_DATA_HOME/<app> or ~/.local/share/<app>), created if missing.
  static std::string PersistentDataPath();
  /// The cache folder ($XDG_CACHE_HOME/<app> or ~/.cache/<app>), created if missing.
  static std::string CachePath();
};

}  // namespace engine
