#include "platform/physics/TriggerLayers.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/ReadContext.h"

namespace engine {

namespace {

// A list of layer numbers as bits; false (out untouched) when it is not one.
bool ReadList(const nlohmann::json& list, uint32_t& out) {
  if (!list.is_array()) return false;
  uint32_t bits = 0;
  for (const auto& v : list) {
    if (!v.is_number_integer()) return false;
    long long layer = v.get<long long>();
    if (layer < 0 || layer > 31) return false;
    bits |= uint32_t{1} << layer;
  }
  out = bits;
  return true;
}

}  // namespace

void TriggerLayers::Read(const nlohmann::json& fields, ReadContext& ctx) {
  for (auto [key, out] : {std::pair{"layers", &layers}, std::pair{"mask", &mask}}) {
    auto it = fields.find(key);
    if (it != fields.end() && !ReadList(*it, *out))
      ctx.Fail("", std::string("'") + key + "' must be a list of layer numbers from 0 to 31");
  }
}

}  // namespace engine
