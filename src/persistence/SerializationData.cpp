/*
 * Converts between the working table and its flat list in both directions. Loading takes two
 * steps: Read fills only listData, and OnAfterDeserialize, which Awake calls, then builds the
 * table from it.
 */
#include "persistence/SerializationData.h"

#include <nlohmann/json.hpp>

#include "platform/core/ReadContext.h"

namespace Brisk::Jason {

void SerializationData::OnBeforeSerialize() {
  listData.clear();
  for (auto& [name, target] : _dict) listData.push_back({name, target});
}

void SerializationData::OnAfterDeserialize() {
  _dict.clear();
  int duplicates = 0;
  auto has = [this](const std::string& n) {
    for (auto& e : _dict)
      if (e.first == n) return true;
    return false;
  };
  for (auto& kv : listData) {
    if (!has(kv.name)) {
      _dict.emplace_back(kv.name, kv.target);
    } else {
      // One counter serves all names, so a, a, b, b becomes a, a(1), b, b(2).
      ++duplicates;
      _dict.emplace_back(kv.name + "(" + std::to_string(duplicates) + ")", engine::Handle<engine::Node>());
    }
  }
}

void SerializationData::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  auto it = fields.find("listData");
  if (it == fields.end()) return;
  if (!it->is_array()) return ctx.Fail("", "'listData' must be a list");
  // Cleared only once a list is found, so an absent field keeps the current entries.
  listData.clear();
  for (auto& e : *it) {
    if (!e.is_object()) return ctx.Fail("", "'listData' entries must be objects");
    KeyValue kv;
    ctx.Get(e, "name", kv.name);
    ctx.GetNode(e, "target", kv.target);
    listData.push_back(kv);
  }
}

}  // namespace Brisk::Jason
