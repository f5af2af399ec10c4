/*
 * Picks the resource folder: a non-empty environment variable wins unchecked, then the nearest
 * folder from the executable upwards that holds Resources/UIPanelType.json, then the source tree's
 * own.
 */
#include "app/ResourceRoot.h"

#include <cstdlib>
#include <filesystem>

std::string FindResourceRoot(const std::string& argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (const char* env = std::getenv("MALLTOWER_RESOURCES"); env && *env) return env;
  fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
  for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_regular_file(dir / "Resources" / "UIPanelType.json", ec)) return (dir / "Resources").string();
    // The parent of a root folder is itself, so without this the loop would never end.
    if (dir == dir.parent_path()) break;
  }
  return std::string(MT_SOURCE_DIR) + "/Resources";
}
