// Asset bundles as a download or a cached file delivers them.
#include "FuzzTargets.h"
#include "platform/resources/AssetBundle.h"

namespace fuzz {

int Bundle(const uint8_t* data, size_t size) {
  Quiet();
  std::string error;
  auto bundle = engine::AssetBundle::Parse(std::span<const unsigned char>(data, size), &error);
  if (!bundle) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  // Every listed entry is there, and packing them again gives a bundle that reads the same.
  std::vector<std::pair<std::string, std::vector<unsigned char>>> files;
  for (const std::string& name : bundle->Names()) {
    const auto* bytes = bundle->Find(name);
    FUZZ_CHECK(bytes != nullptr);
    files.emplace_back(name, *bytes);
  }
  auto again = engine::AssetBundle::Parse(engine::AssetBundle::Build(files), &error);
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(again->Names() == bundle->Names());
  for (const auto& [name, bytes] : files) FUZZ_CHECK(*again->Find(name) == bytes);
  return 0;
}

}  // namespace fuzz

FUZZ_ENTRY(Bundle)
