// Packs files into one asset bundle of the game's own format:
//   make-bundle OUT FILE [FILE ...]
// Each file is stored under its own file name.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/resources/AssetBundle.h"
#include "platform/store/Files.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make-bundle OUT FILE [FILE ...]\n");
    return 2;
  }
  std::vector<std::pair<std::string, std::vector<unsigned char>>> files;
  for (int i = 2; i < argc; ++i) {
    std::vector<unsigned char> bytes;
    if (!engine::Files::ReadBytes(argv[i], bytes)) {
      std::fprintf(stderr, "make-bundle: cannot read %s\n", argv[i]);
      return 1;
    }
    files.emplace_back(std::filesystem::path(argv[i]).filename().string(), std::move(bytes));
  }
  std::vector<unsigned char> bundle = engine::AssetBundle::Build(files);
  if (bundle.empty() || !engine::Files::WriteBytes(argv[1], bundle)) {
    std::fprintf(stderr, "make-bundle: cannot build %s\n", argv[1]);
    return 1;
  }
  std::printf("%s: %zu files, %zu bytes\n", argv[1], files.size(), bundle.size());
  return 0;
}
