/*
 * Checks one JSON step before building a record from it, so a caller gets either a complete record
 * or a reason in why. A missing Content is accepted and leaves the line empty.
 */
#include "people/GuidanceData.h"

#include <nlohmann/json.hpp>

std::optional<GuidanceData> GuidanceData::FromJson(const nlohmann::json& j, std::string& why) {
  if (!j.is_object()) {
    why = "a step is not an object";
    return std::nullopt;
  }
  auto kindIt = j.find("GuidanceKind");
  auto contentIt = j.find("Content");
  if (kindIt == j.end() || !kindIt->is_string() || (contentIt != j.end() && !contentIt->is_string())) {
    why = "a step needs a string \"GuidanceKind\" (and \"Content\", when given, is a string)";
    return std::nullopt;
  }
  GuidanceData d;
  d.GuidanceKind = kindIt->get<std::string>();
  if (contentIt != j.end()) d.Content = contentIt->get<std::string>();
  // The leading :: is needed because the string member GuidanceKind hides the enum of the same
  // name here.
  auto kind = ParseEnum<::GuidanceKind>(d.GuidanceKind);
  if (!kind) {
    why = "\"" + d.GuidanceKind + "\" is not a step kind";
    return std::nullopt;
  }
  d.kind = *kind;
  return d;
}
