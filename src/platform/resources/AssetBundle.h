#pragma once
// Our asset-bundle format: named files packed into one download.
//
// Layout, all integers little-endian:
//   header  "MTBUNDLE" (8 bytes), format version uint32 (1), entry count uint32
//   index   per entry: name length uint16, UTF-8 name, offset uint64, size uint64
//   data    the files' bytes; an entry's offset counts from the first byte after the index
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// A parsed bundle: its files by name, in index order.
class AssetBundle {
 public:
  /// Format version this code reads and writes.
  static constexpr uint32_t kVersion = 1;
  /// Most entries one bundle may hold.
  static constexpr uint32_t kMaxEntries = 65536;

  /// Reads a bundle; nothing (and the reason in *error) when the bytes are not a valid one.
  static std::optional<AssetBundle> Parse(std::span<const unsigned char> bytes, std::string* error = nullptr);
  /// Packs the files in the given order; empty (and logged) when a name is empty,
  /// longer than 65535 bytes or repeated, or there are too many files.
  static std::vector<unsigned char> Build(const std::vector<std::pair<std::string, std::vector<unsigned char>>>& files);

  /// Entry names in index order.
  std::vector<std::string> Names() const { return order; }
  /// The bytes of the named entry, or nullptr when there is none.
  const std::vector<unsigned char>* Find(std::string_view entryName) const;

  /// The bundle's own name, set by whoever loaded it (for example the last URL segment).
  std::string name;

 private:
  std::vector<std::string> order;
  std::map<std::string, std::vector<unsigned char>, std::less<>> files;
};

}  // namespace engine
