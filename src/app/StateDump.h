#pragma once
// The state dump: one JSON object describing the running game, written on
// quit and by scripts. Subsystems add their own fields through providers.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

/// Builds and writes the dump.
class StateDump {
 public:
  using Provider = std::function<nlohmann::json()>;
  /// Adds (or replaces) a named field.
  static void AddField(const std::string& name, Provider provider);
  /// The whole dump: the engine's own fields, then every provider's, in the order added.
  static nlohmann::json Build();
  /// Only the named provider fields (besides frame, time and errors): what a frequent reader needs.
  static nlohmann::json Build(const std::vector<std::string>& names);
  /// Writes the dump to a regular file; false (with a logged error, and the reason in `why` when given)
  /// when it cannot, or when something else (a link, a device) is at the path.
  static bool Write(const std::string& path, std::string* why = nullptr);

 private:
  static std::vector<std::pair<std::string, Provider>>& Providers();
};
