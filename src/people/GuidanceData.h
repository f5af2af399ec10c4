#pragma once
// One step record of a data-driven tutorial: its kind as the data spells it,
// the kind itself, and the line to show.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "people/GuidanceKind.h"

/// A tutorial step record.
struct GuidanceData {
  /// The kind's name as read from the data.
  std::string GuidanceKind;
  /// The kind, parsed from GuidanceKind after reading.
  ::GuidanceKind kind = ::GuidanceKind::Guidance;
  /// The line to show.
  std::string Content;

  /// A record from a JSON object {"GuidanceKind": name, "Content": text}; nullopt (with why) for anything else.
  static std::optional<GuidanceData> FromJson(const nlohmann::json& j, std::string& why);
};
