/*
 * Works out the data and cache folders and creates them on request. A folder given to SetDataDir
 * takes precedence; otherwise an XDG root and the application name are joined. The result is
 * worked out anew on each call, so the setters take effect at the next one, and paths handed out
 * earlier keep their old value.
 */
#include "platform/store/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/log/Log.h"
#include "platform/store/Files.h"

namespace engine {
namespace {

struct PathsState {
  std::string appName;
  std::string dataDir;
};

PathsState& State() {
  static PathsState state;
  return state;
}

std::string AppName() {
  PathsState& s = State();
  if (!s.appName.empty()) return s.appName;
#ifdef __GLIBC__
  if (program_invocation_short_name && *program_invocation_short_name) return program_invocation_short_name;
#endif
  return "app";
}

std::string HomeDir() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset; the user database and then the temporary folder stand in.
  if (home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  std::error_code ec;
  return std::filesystem::temp_directory_path(ec).string();
}

// An XDG variable counts only when it holds an absolute path; otherwise the
// folder under the home directory is used, as the base-directory rules say.
std::string XdgRoot(const char* var, const char* homeRelative) {
  const char* value = std::getenv(var);
  if (value && value[0] == '/') return value;
  return Files::Join(HomeDir(), homeRelative);
}

std::string Ensure(const std::string& dir) {
  if (!Files::EnsureDir(dir)) Log::Error("Paths: cannot create the folder " + dir);
  // The path comes back even when creation failed; only the log line tells.
  return dir;
}

}  // namespace

void Paths::SetAppName(const std::string& name) {
  State().appName = name;
}

void Paths::SetDataDir(const std::string& dir) {
  State().dataDir = dir;
}

std::string Paths::PersistentDataPath() {
  const PathsState& s = State();
  // The application name is not added here: the folder is used as given.
  if (!s.dataDir.empty()) return Ensure(s.dataDir);
  return Ensure(Files::Join(XdgRoot("XDG_DATA_HOME", ".local/share"), AppName()));
}

std::string Paths::CachePath() {
  const PathsState& s = State();
  // A data folder of /srv/x gives /srv/x/cache.
  if (!s.dataDir.empty()) return Ensure(Files::Join(s.dataDir, "cache"));
  return Ensure(Files::Join(XdgRoot("XDG_CACHE_HOME", ".cache"), AppName()));
}

}  // namespace engine
