#pragma once
// Shipped resources addressed by resource path ("Prefabs/AddMoney",
// "Config/audioData"): files under the resource root, ".json" added for
// tables and templates when the path has no extension.
#include <string>

namespace engine {

/// Where shipped resources live and how a resource path becomes a file.
class Resources {
 public:
  /// Sets the folder that holds the shipped resources.
  static void SetRoot(const std::string& dir);
  /// The resource folder.
  static const std::string& Root();
  /// The file for a resource path: the path itself when such a file exists, else with `ext` added.
  static std::string FileFor(const std::string& path, const std::string& ext = ".json");
  /// Reads a text resource; false when it is missing or unreadable (nothing is logged).
  static bool LoadText(const std::string& path, std::string& out);
  /// Whether a resource path names a file.
  static bool Exists(const std::string& path, const std::string& ext = ".json");
};

}  // namespace engine
