#pragma once
// Trigger layers: an area and a body each sit on a set of layers (bit i is
// layer i, 0 to 31) and see a set of layers (their mask). A body and an area
// meet only when each sees a layer of the other. By default both sit on layer
// 0 and see every layer, so every body meets every area.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ReadContext;

/// The layers of an area or a body, and the layers it sees.
struct TriggerLayers {
  static constexpr uint32_t kDefaultLayers = 1;
  static constexpr uint32_t kEveryLayer = 0xFFFFFFFFu;
  uint32_t layers = kDefaultLayers;
  uint32_t mask = kEveryLayer;

  /// Whether two sides see each other.
  static bool Meet(const TriggerLayers& a, const TriggerLayers& b) {
    return (a.mask & b.layers) != 0 && (b.mask & a.layers) != 0;
  }
  bool operator==(const TriggerLayers&) const = default;
  /// Reads "layers" and "mask", each a list of layer numbers from 0 to 31; anything else fails the
  /// template with a message naming the field.
  void Read(const nlohmann::json& fields, ReadContext& ctx);
};

}  // namespace engine
