#pragma once
// Lookup that answers a missing key with the value type's default instead of failing.

/// Helpers for key-to-value tables (std::map, std::unordered_map and alike).
struct DictionaryExtension {
  /// The value stored under the key, or a default-constructed value (empty for handles) when absent.
  template <class Map, class Key>
  static typename Map::mapped_type TryGet(const Map& dict, const Key& key) {
    const auto it = dict.find(key);
    if (it == dict.end()) return typename Map::mapped_type{};
    return it->second;
  }
};
