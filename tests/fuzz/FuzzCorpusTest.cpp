// Replays every fuzz target's seed corpus through the same entry function the
// fuzzer runs, so the suite keeps the targets honest on a machine without clang.
// A target aborts when a reader breaks its promise, which fails the whole run;
// the table also checks that each corpus holds its hostile seeds.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FuzzTargets.h"
#include "platform/core/World.h"

namespace {

namespace fs = std::filesystem;

struct Target {
  const char* corpus;  // folder under fuzz/corpus
  int (*entry)(const uint8_t*, size_t);
  std::vector<const char*> hostile;  // seeds the corpus must keep
};

void PrintTo(const Target& c, std::ostream* os) {
  *os << c.corpus;
}

const Target kTargets[] = {
    {"save_record", fuzz::SaveRecord, {"int_1e400.txt", "int_huge.txt", "truncated.txt"}},
    {"json_table", fuzz::JsonTable, {"gift_codes_1e400.json", "deep_array.json", "deep_object.json"}},
    {"layout", fuzz::Layout, {"x_1e400.json", "x_1e300.json", "deep.json", "truncated.json"}},
    {"ledger", fuzz::Ledger, {"price_1e400.json", "price_huge.json", "deep.json", "empty_list.json"}},
    {"ad_records", fuzz::AdRecords, {"status_1e400.json", "id_huge.json", "deep.json", "truncated.json"}},
    {"template", fuzz::Template, {"position_1e400.json", "position_1e300.json", "deep_children.json"}},
    {"settings", fuzz::Settings, {"timeout_1e400.json", "timeout_huge.json", "deep.json", "truncated.json"}},
    {"script", fuzz::Script, {"wait_1e400.txt", "huge.txt", "truncated.txt"}},
    {"bundle", fuzz::Bundle, {"huge_count.mtb", "huge_offset.mtb", "truncated.mtb"}},
    {"skeleton",
     fuzz::Skeleton,
     {"x_1e400.json", "x_1e300.json", "nan_text.json", "deep.json", "truncated.json", "later_parent.json"}},
    {"comments", fuzz::Comments, {"kind_1e400.json", "name_huge.json", "deep.json", "truncated.json"}},
};

std::vector<unsigned char> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzCorpusTest : public ::testing::TestWithParam<Target> {
 protected:
  void TearDown() override { engine::World::Get().Reset(); }
};

TEST_P(FuzzCorpusTest, EverySeedReadsSoundly) {
  const Target& t = GetParam();
  const fs::path dir = fs::path(MT_SOURCE_DIR) / "fuzz" / "corpus" / t.corpus;
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  for (const char* name : t.hostile) EXPECT_TRUE(fs::exists(dir / name)) << dir / name;
  int seeds = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const auto bytes = Bytes(entry.path());
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(t.entry(bytes.data(), bytes.size()), 0);
    // Every cut of a seed is a truncated file the reader must survive too.
    for (size_t cut : {size_t{0}, bytes.size() / 3, bytes.size() / 2, bytes.size() > 0 ? bytes.size() - 1 : 0})
      EXPECT_EQ(t.entry(bytes.data(), cut), 0);
    ++seeds;
  }
  EXPECT_GE(seeds, 5) << dir;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpusTest, ::testing::ValuesIn(kTargets), [](const auto& tp) {
  std::string n = tp.param.corpus;
  for (char& c : n)
    if (c == '_') c = 'X';
  return n;
});

}  // namespace
