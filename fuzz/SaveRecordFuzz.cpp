// The save record: its plain form and its Base64 DES form, as a damaged
// preference row could hold them.
#include <set>

#include "FuzzTargets.h"
#include "persistence/GameData.h"
#include "persistence/StringEncryption.h"

namespace fuzz {

namespace {

// Every entry kept could have been written: a key free of separators, a string value non-empty and free of them.
void CheckSound(const GameData::IntMap& ints, const GameData::StrMap& strs) {
  std::set<std::string> keys;
  for (const auto& [key, value] : ints.Entries()) {
    FUZZ_CHECK(!key.empty());
    FUZZ_CHECK(key.find(GameData::_bigDelimiter) == std::string::npos);
    FUZZ_CHECK(key.find(GameData::_smallDelimiter) == std::string::npos);
    FUZZ_CHECK(keys.insert(key).second);
  }
  keys.clear();
  for (const auto& [key, value] : strs.Entries()) {
    FUZZ_CHECK(!key.empty() && !value.empty());
    FUZZ_CHECK(keys.insert(key).second);
    for (const char* sep : {GameData::_bigDelimiter, GameData::_smallDelimiter}) {
      FUZZ_CHECK(key.find(sep) == std::string::npos);
      FUZZ_CHECK(value.find(sep) == std::string::npos);
    }
  }
}

}  // namespace

int SaveRecord(const uint8_t* data, size_t size) {
  Quiet();
  const std::string text = Text(data, size);
  GameData::IntMap ints;
  GameData::StrMap strs;
  GameData::ParseRecord(text, ints, strs);
  CheckSound(ints, strs);
  // What was kept writes back to a record that reads as the same entries.
  GameData::IntMap ints2;
  GameData::StrMap strs2;
  GameData::ParseRecord(GameData::BuildRecord(ints, strs), ints2, strs2);
  FUZZ_CHECK(ints2.Entries() == ints.Entries());
  FUZZ_CHECK(strs2.Entries() == strs.Entries());
  // The same bytes as the stored, encrypted form.
  GameData::ParseRecord(ClassEncrypt::StringEncryption::DecryptDES(text, "fuzzkey8"), ints, strs);
  CheckSound(ints, strs);
  return 0;
}

}  // namespace fuzz

FUZZ_ENTRY(SaveRecord)
