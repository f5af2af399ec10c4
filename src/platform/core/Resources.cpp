/*
 * Maps resource paths to files under one shared root folder and reads them whole as text. Exists
 * and LoadText both go through FileFor, whose empty result means the path was refused, so they
 * test for that first.
 */
#include "platform/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::string& RootDir() {
  static std::string root = "Resources";
  return root;
}

// Resource paths come from our own tables, but they are still kept inside the root.
bool SafeRelative(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
  // Compares whole path parts: "a/../b" is refused, "a..b" passes.
  for (auto& part : std::filesystem::path(path))
    if (part == "..") return false;
  return true;
}
}  // namespace

void Resources::SetRoot(const std::string& dir) {
  RootDir() = dir;
}
const std::string& Resources::Root() {
  return RootDir();
}

std::string Resources::FileFor(const std::string& path, const std::string& ext) {
  if (!SafeRelative(path)) return {};
  std::string base = RootDir() + "/" + path;
  std::error_code ec;
  // An exact match wins over the suffixed name; with the error code, a failed lookup returns false
  // instead of throwing.
  if (std::filesystem::is_regular_file(base, ec)) return base;
  return base + ext;
}

bool Resources::Exists(const std::string& path, const std::string& ext) {
  std::string f = FileFor(path, ext);
  std::error_code ec;
  return !f.empty() && std::filesystem::is_regular_file(f, ec);
}

bool Resources::LoadText(const std::string& path, std::string& out) {
  std::string f = FileFor(path);
  if (f.empty()) return false;
  std::ifstream in(f, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace engine
