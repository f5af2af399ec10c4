/*
 * Parses a whole step list or nothing: the records gather in a local list that replaces out only
 * after the last one has passed.
 */
#include "people/GuidanceDatas.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"

bool GuidanceDatas::Parse(std::string_view text, GuidanceDatas& out, std::string& why) {
  nlohmann::json root;
  if (!engine::ParseJson(text, root, why)) return false;
  auto it = root.is_object() ? root.find("guidances") : root.end();
  if (!root.is_object() || it == root.end() || !it->is_array()) {
    why = "not an object with a \"guidances\" array";
    return false;
  }
  GuidanceDatas read;
  for (size_t i = 0; i < it->size(); ++i) {
    auto d = GuidanceData::FromJson((*it)[i], why);
    if (!d) {
      // The index counts from 0, so a bad second record is reported as "step 1: " and its reason.
      why = "step " + std::to_string(i) + ": " + why;
      return false;
    }
    read.guidances.push_back(std::move(*d));
  }
  out = std::move(read);
  return true;
}
