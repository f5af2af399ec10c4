#pragma once
// A small string-keyed map that enumerates in the order keys were first inserted; replacing a
// value keeps its place. The encrypted record is written in this order.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

/// String-keyed map enumerated in first-insertion order.
template <class V>
class InsertionOrderedMap {
 public:
  using Entry = std::pair<std::string, V>;

  /// Inserts the key at the end or replaces its value in place.
  void Set(const std::string& key, V value) {
    auto it = index.find(key);
    if (it != index.end()) {
      entries[it->second].second = std::move(value);
      return;
    }
    index.emplace(key, entries.size());
    entries.emplace_back(key, std::move(value));
  }
  /// Inserts the key only when it is absent; returns whether it was inserted.
  bool Add(const std::string& key, V value) {
    if (index.count(key)) return false;
    index.emplace(key, entries.size());
    entries.emplace_back(key, std::move(value));
    return true;
  }
  /// The value stored under the key, or nullptr.
  const V* Find(const std::string& key) const {
    auto it = index.find(key);
    return it == index.end() ? nullptr : &entries[it->second].second;
  }
  /// Whether the key is present.
  bool Contains(const std::string& key) const { return index.count(key) != 0; }
  /// Number of entries.
  std::size_t Size() const { return entries.size(); }
  /// Whether the map is empty.
  bool Empty() const { return entries.empty(); }
  /// Removes every entry.
  void Clear() {
    entries.clear();
    index.clear();
  }
  /// The entries in insertion order.
  const std::vector<Entry>& Entries() const { return entries; }
  /// Entry-wise equality, order included.
  bool operator==(const InsertionOrderedMap& other) const { return entries == other.entries; }

 private:
  std::vector<Entry> entries;
  std::unordered_map<std::string, std::size_t> index;
};
