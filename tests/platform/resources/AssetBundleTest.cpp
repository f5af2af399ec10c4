/*
 * Tests the packed bundle format from both ends: what Build writes byte for byte, and what Parse
 * accepts or turns down. The small helpers B, Text, U32, U64, Entry and Header assemble bundles by
 * hand, so the expected bytes do not depend on the code under test. A bundle is a 16-byte header,
 * then an index with one entry per file, then the data area that the entry offsets count from. The
 * last tests feed Parse every shortened prefix of a bundle and thousands of seeded random inputs,
 * and check whatever it accepts with ExpectConsistent.
 */
#include "platform/resources/AssetBundle.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/log/Log.h"

namespace engine {
namespace {

using Bytes = std::vector<unsigned char>;
using Files = std::vector<std::pair<std::string, Bytes>>;

// Takes ints so that values such as 0x89 or 'P' can be listed without a cast at each one; each is
// cut to its low 8 bits.
Bytes B(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<unsigned char>(v));
  return out;
}

Bytes Text(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Least significant byte first, whatever the byte order of the host: U32(1) gives 01 00 00 00.
Bytes U32(uint32_t v) {
  return B({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)});
}
Bytes U64(uint64_t v) {
  return Cat({U32(static_cast<uint32_t>(v)), U32(static_cast<uint32_t>(v >> 32))});
}
// An index entry is a 2-byte name length in bytes, the name without a terminator, then 8 bytes
// each of offset and size. That is 18 bytes plus the name, so Entry("ab", 0, 3) takes 20.
Bytes Entry(const std::string& name, uint64_t offset, uint64_t size) {
  return Cat({B({int(name.size() & 0xFF), int(name.size() >> 8)}), Text(name), U64(offset), U64(size)});
}
Bytes Header(uint32_t version, uint32_t count) {
  return Cat({Text("MTBUNDLE"), U32(version), U32(count)});
}

// Whatever Parse accepts must be a consistent bundle.
void ExpectConsistent(const AssetBundle& bundle) {
  std::set<std::string> unique;
  for (const std::string& n : bundle.Names()) {
    EXPECT_TRUE(unique.insert(n).second) << n;
    EXPECT_NE(bundle.Find(n), nullptr) << n;
  }
}

TEST(AssetBundleTest, BuildThenParseGivesTheFilesBack) {
  // The files cover embedded zero bytes, a file of no bytes, a multi-byte UTF-8 name, and 70000
  // bytes, a size that does not fit in 16 bits.
  Files files = {{"splash/logo.png", B({0x89, 'P', 'N', 'G', 0, 0, 0xFF})},
                 {"empty.txt", {}},
                 {"图片/按钮.svg", Text("<svg/>")},
                 {"a", Bytes(70000, 0x5A)}};
  Bytes packed = AssetBundle::Build(files);
  ASSERT_FALSE(packed.empty());
  std::string error;
  auto bundle = AssetBundle::Parse(packed, &error);
  ASSERT_TRUE(bundle.has_value()) << error;
  EXPECT_EQ(error, "");
  // Names keep the order in which the files were given to Build; they are not sorted.
  EXPECT_EQ(bundle->Names(), (std::vector<std::string>{"splash/logo.png", "empty.txt", "图片/按钮.svg", "a"}));
  for (const auto& [name, data] : files) {
    const Bytes* found = bundle->Find(name);
    // An empty file must still be found: Find gives a pointer to an empty vector, and null is kept
    // for names that are absent.
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(*found, data) << name;
  }
  EXPECT_EQ(bundle->Find("missing"), nullptr);
  // Only whole names match; the folder part of "splash/logo.png" is not an entry.
  EXPECT_EQ(bundle->Find("splash"), nullptr);
  EXPECT_EQ(bundle->name, "");
  bundle->name = "g1-00-001aaaa";
  EXPECT_EQ(bundle->name, "g1-00-001aaaa");
}

TEST(AssetBundleTest, LayoutIsPinned) {
  // The second offset is 3 because "xyz" fills data bytes 0 to 2. Any change to this layout makes
  // bundles that were packed earlier unreadable, so it needs a new version number.
  Bytes expected = Cat({Header(1, 2), Entry("ab", 0, 3), Entry("c", 3, 1), Text("xyz"), Text("w")});
  EXPECT_EQ(AssetBundle::Build({{"ab", Text("xyz")}, {"c", Text("w")}}), expected);

  // Offsets count from the data area, in any order, and trailing bytes are allowed.
  Bytes handMade = Cat({Header(1, 2), Entry("late", 4, 2), Entry("early", 0, 4), Text("0123ZZ!")});
  auto bundle = AssetBundle::Parse(handMade);
  ASSERT_TRUE(bundle.has_value());
  EXPECT_EQ(*bundle->Find("early"), Text("0123"));
  EXPECT_EQ(*bundle->Find("late"), Text("ZZ"));
}

TEST(AssetBundleTest, EmptyBundleRoundTrips) {
  Bytes packed = AssetBundle::Build({});
  EXPECT_EQ(packed, Header(1, 0));
  auto bundle = AssetBundle::Parse(packed);
  ASSERT_TRUE(bundle.has_value());
  EXPECT_TRUE(bundle->Names().empty());
}

TEST(AssetBundleTest, RejectsMalformedBundles) {
  struct Case {
    const char* what;
    Bytes bytes;
    const char* reason;
  };
  const uint64_t kHuge = ~uint64_t{0};
  // The reasons are matched as substrings of the error. Each input has to get past the earlier
  // checks to reach its own: "truncated name" carries 18 bytes of index, enough for the count
  // check, but its name claims 10 bytes. In "offset plus size wraps", 2 + (2^64 - 1) overflows to
  // 1, which would look as if it fits in 4 bytes of data. The overlong name C0 AF is a two-byte
  // spelling of "/".
  const Case cases[] = {
      {"nothing", {}, "truncated header"},
      {"short header", Cat({Text("MTBUNDLE"), U32(1)}), "truncated header"},
      {"bad magic", Cat({Text("MTBUNDLX"), U32(1), U32(0)}), "bad magic"},
      {"version 0", Header(0, 0), "version 0"},
      {"version 2", Header(2, 0), "version 2"},
      {"absurd count", Header(1, 0xFFFFFFFF), "absurd entry count"},
      {"count past the bytes", Cat({Header(1, 3), Entry("a", 0, 0), Entry("b", 0, 0)}), "absurd entry count"},
      {"truncated name", Cat({Header(1, 1), B({10, 0}), Text("abc"), Bytes(13, 0)}), "truncated index at entry 0"},
      {"truncated second entry", Cat({Header(1, 2), Entry("abcdefgh", 0, 0), B({1, 0}), Text("b"), U64(0), U32(0)}),
       "truncated index at entry 1"},
      {"offset past data", Cat({Header(1, 1), Entry("a", 5, 0), Text("1234")}), "outside the data"},
      {"size past data", Cat({Header(1, 1), Entry("a", 1, 4), Text("1234")}), "outside the data"},
      {"offset plus size wraps", Cat({Header(1, 1), Entry("a", 2, kHuge), Text("1234")}), "outside the data"},
      {"huge offset", Cat({Header(1, 1), Entry("a", kHuge, 1), Text("1234")}), "outside the data"},
      {"duplicate names", Cat({Header(1, 2), Entry("a", 0, 1), Entry("a", 1, 1), Text("xy")}), "duplicate"},
      {"empty name", Cat({Header(1, 1), Entry("", 0, 1), Text("x")}), "invalid name"},
      {"bad UTF-8 name", Cat({Header(1, 1), Entry("\xC3(", 0, 1), Text("x")}), "invalid name"},
      {"overlong UTF-8 name", Cat({Header(1, 1), Entry("\xC0\xAF", 0, 1), Text("x")}), "invalid name"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AssetBundle::Parse(c.bytes, &error).has_value()) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    // The error pointer is optional, so the failing paths must also work without it.
    EXPECT_FALSE(AssetBundle::Parse(c.bytes).has_value()) << c.what << " without an error out";
  }
}

TEST(AssetBundleTest, BuildRefusesBadNames) {
  Log::SetEcho(false);
  // In turn: a repeated name, an empty name, a name longer than the 2-byte length field can hold,
  // and invalid UTF-8 in the second file after a good first one.
  const Files cases[] = {{{"a", Text("1")}, {"a", Text("2")}},
                         {{"", Text("1")}},
                         {{std::string(70000, 'n'), Text("1")}},
                         {{"ok", {}}, {"\xFF", {}}}};
  for (const Files& files : cases) {
    // A new capture per case makes the count of one error apply to that case alone.
    LogCapture log;
    EXPECT_TRUE(AssetBundle::Build(files).empty()) << files.back().first.substr(0, 8);
    EXPECT_EQ(log.Errors(), 1);
  }
  // The longest name the index can hold still works.
  Bytes packed = AssetBundle::Build({{std::string(65535, 'n'), Text("1")}});
  auto bundle = AssetBundle::Parse(packed);
  ASSERT_TRUE(bundle.has_value());
  EXPECT_EQ(*bundle->Find(std::string(65535, 'n')), Text("1"));
}

TEST(AssetBundleTest, EveryTruncationIsRejected) {
  Bytes packed = AssetBundle::Build({{"one", Text("first file")}, {"two", Bytes(300, 7)}, {"three", Text("!")}});
  ASSERT_TRUE(AssetBundle::Parse(packed).has_value());
  // Build puts the data of "three" last with nothing after it, so even the prefix that lacks one
  // byte cuts into a file and must fail.
  for (size_t length = 0; length < packed.size(); ++length) {
    std::span<const unsigned char> prefix(packed.data(), length);
    EXPECT_FALSE(AssetBundle::Parse(prefix).has_value()) << "prefix of " << length << " bytes";
  }
}

TEST(AssetBundleTest, RandomBytesNeverBreakParse) {
  // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<size_t> length(0, 200);
  Bytes valid = AssetBundle::Build({{"x", Text("payload")}, {"y/z", Bytes(40, 1)}});
  int accepted = 0;
  for (int round = 0; round < 20000; ++round) {
    Bytes bytes;
    switch (round % 3) {
      case 0:  // pure noise
        bytes.resize(length(rng));
        for (auto& b : bytes) b = static_cast<unsigned char>(byte(rng));
        break;
      case 1: {  // a valid header followed by noise, to reach the index checks
        // A count from 0 to 7. With 0, the noise is just trailing bytes, which Parse allows.
        bytes = Header(1, static_cast<uint32_t>(byte(rng) % 8));
        size_t extra = length(rng);
        for (size_t i = 0; i < extra; ++i) bytes.push_back(static_cast<unsigned char>(byte(rng)));
        break;
      }
      default: {  // a valid bundle with a few bytes changed
        bytes = valid;
        // The valid bundle has 103 bytes: 16 of header, 19 and 21 of index, 47 of data. Changes at
        // position 56 or later touch only file contents.
        for (int k = 0; k < 3; ++k) bytes[length(rng) % bytes.size()] = static_cast<unsigned char>(byte(rng));
        break;
      }
    }
    auto bundle = AssetBundle::Parse(bytes);
    if (bundle) {
      ++accepted;
      ExpectConsistent(*bundle);
    }
  }
  // Mutations of the data area keep a bundle valid, so some must pass.
  EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace engine
