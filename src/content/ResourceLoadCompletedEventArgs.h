#pragma once
// What a loader's completion event tells its handlers.
#include <string>
#include <utility>

namespace nimbo::Common {

/// Arguments of ResourceLoadingCompleted: the name of what was loaded.
class ResourceLoadCompletedEventArgs {
 public:
  /// Names the loaded resource (for a text download, the text itself).
  explicit ResourceLoadCompletedEventArgs(std::string name) : ResourceName(std::move(name)) {}
  /// The loaded resource's name.
  std::string ResourceName;
};

}  // namespace nimbo::Common
