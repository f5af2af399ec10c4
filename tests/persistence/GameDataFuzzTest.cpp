#include <gtest/gtest.h>

#include <random>
#include <string>

#include "persistence/GameData.h"
#include "persistence/PersistenceFixture.h"
#include "persistence/StringEncryption.h"
#include "platform/crypto/Crypto.h"
#include "platform/log/Log.h"

// Feeds the record reader inputs the writer never makes: random bytes, records built from the
// format's own tokens, cut records, and random Base64 through the decryption path. Run it under
// the sanitizer build to catch memory faults; the checks here are the reader's invariants.
namespace {

using ClassEncrypt::StringEncryption;

// Every entry the reader keeps could have been written: non-empty key without separators,
// integer entries parsed, string values non-empty and free of separators.
void ExpectSound(const GameData::IntMap& ints, const GameData::StrMap& strs) {
  for (const auto& [key, value] : ints.Entries()) {
    ASSERT_FALSE(key.empty());
    ASSERT_EQ(key.find("|#|"), std::string::npos);
    ASSERT_EQ(key.find("|*|"), std::string::npos);
  }
  for (const auto& [key, value] : strs.Entries()) {
    ASSERT_FALSE(key.empty());
    ASSERT_FALSE(value.empty());
    for (const auto* sep : {"|#|", "|*|"}) {
      ASSERT_EQ(key.find(sep), std::string::npos);
      ASSERT_EQ(value.find(sep), std::string::npos);
    }
  }
}

std::string RandomBytes(std::mt19937& rng, std::size_t maxLen) {
  std::uniform_int_distribution<std::size_t> len(0, maxLen);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string s(len(rng), '\0');
  for (char& c : s) c = static_cast<char>(byte(rng));
  return s;
}

std::string RandomTokens(std::mt19937& rng) {
  static const char* tokens[] = {"1", "2", "3", "|*|",        "|#|",        "|",           "#",   "*",    "-",  "+",
                                 " ", "0", "9", "2147483647", "2147483648", "-2147483648", "key", "True", "商", ""};
  std::uniform_int_distribution<std::size_t> count(0, 40), pick(0, std::size(tokens) - 1);
  std::string s;
  for (std::size_t n = count(rng); n > 0; --n) s += tokens[pick(rng)];
  return s;
}

class GameDataFuzzTest : public ::testing::Test {
 protected:
  void Parse(const std::string& plain) {
    GameData::ParseRecord(plain, ints, strs);
    ExpectSound(ints, strs);
  }
  GameData::IntMap ints;
  GameData::StrMap strs;
  std::mt19937 rng{20240601};
};

TEST_F(GameDataFuzzTest, RandomBytes) {
  for (int i = 0; i < 5000; ++i) {
    Parse(RandomBytes(rng, 200));
    if (HasFatalFailure()) return;
  }
}

TEST_F(GameDataFuzzTest, RandomTokenRecords) {
  for (int i = 0; i < 10000; ++i) {
    Parse(RandomTokens(rng));
    if (HasFatalFailure()) return;
  }
}

TEST_F(GameDataFuzzTest, EveryCutOfAValidRecordReadsAPrefix) {
  GameData::IntMap allInts;
  GameData::StrMap allStrs;
  for (int i = 0; i < 30; ++i) allInts.Set("i" + std::to_string(i), i * 7919 - 100000);
  for (int i = 0; i < 30; ++i) allStrs.Set("s" + std::to_string(i), "v" + std::to_string(i) + "商场");
  const std::string record = GameData::BuildRecord(allInts, allStrs);
  for (std::size_t cut = 0; cut <= record.size(); ++cut) {
    Parse(record.substr(0, cut));
    if (HasFatalFailure()) return;
    // A cut loses at most the entry it falls in; each kept entry is the written one, except that
    // the cut one may hold a shorter value or the start of the next separator, so strings are
    // checked as prefixes and integers by key only.
    ASSERT_LE(ints.Size() + strs.Size(), allInts.Size() + allStrs.Size());
    for (const auto& [key, value] : strs.Entries()) {
      const std::string* written = allStrs.Find(key);
      ASSERT_NE(written, nullptr) << key;
      ASSERT_EQ(written->rfind(value.substr(0, value.find_first_of("|*")), 0), 0u) << key;
    }
    for (const auto& entry : ints.Entries()) ASSERT_TRUE(allInts.Contains(entry.first)) << entry.first;
  }
  Parse(record);
  EXPECT_EQ(ints, allInts);
  EXPECT_EQ(strs, allStrs);
}

TEST_F(GameDataFuzzTest, WrittenMapsReadBackExactly) {
  std::uniform_int_distribution<int> count(0, 12), value(-2147483647 - 1, 2147483647), ch(0, 61);
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  auto word = [&] {
    std::string w(1 + static_cast<std::size_t>(count(rng)), 'x');
    for (char& c : w) c = alphabet[static_cast<std::size_t>(ch(rng))];
    return w;
  };
  for (int i = 0; i < 2000; ++i) {
    GameData::IntMap wInts;
    GameData::StrMap wStrs;
    for (int n = count(rng); n > 0; --n) wInts.Set(word(), value(rng));
    for (int n = count(rng); n > 0; --n) wStrs.Set(word(), word());
    Parse(GameData::BuildRecord(wInts, wStrs));
    ASSERT_EQ(ints, wInts);
    ASSERT_EQ(strs, wStrs);
  }
}

TEST_F(GameDataFuzzTest, RandomBase64ThroughDecryption) {
  for (int i = 0; i < 3000; ++i) {
    // Whole blocks most of the time, so decryption and the padding check really run.
    std::string bytes = RandomBytes(rng, 96);
    if (i % 4 != 0) bytes.resize(bytes.size() / 8 * 8);
    const std::string stored = engine::Crypto::Base64Encode(bytes);
    Parse(StringEncryption::DecryptDES(stored, "abcdefgh"));
    if (HasFatalFailure()) return;
    // Damaged ciphertexts of a real record, too.
    std::string cipher = StringEncryption::EncryptDES(RandomTokens(rng), "abcdefgh");
    if (!cipher.empty()) cipher[rng() % cipher.size()] = "AZaz09+/="[rng() % 9];
    Parse(StringEncryption::DecryptDES(cipher, "abcdefgh"));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
