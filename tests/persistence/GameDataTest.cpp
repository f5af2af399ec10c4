/*
 * Checks how GameData keeps its integers and strings as one text record, encrypted with a key
 * taken from the device identifier, under the "GameData" key of the preference store. The fixture
 * tests go through the shared instance: they write entries, then look at the stored bytes, or drop
 * the instance so that the next Instance() call loads the record again. The parse and build tests
 * at the end call the static functions on plain text and need neither store nor device. Logged
 * errors are counted through LogCapture, since a bad entry is reported rather than thrown.
 */
#include "persistence/GameData.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "persistence/PersistenceFixture.h"
#include "persistence/StringEncryption.h"
#include "platform/log/Log.h"

namespace {

using ClassEncrypt::StringEncryption;
using engine::PrefStore;

// Resetting the instance on both sides of a test keeps entries from leaking between tests. The
// prefs member is built before SetUp and destroyed after TearDown, so the store is open whenever
// the instance is created or dropped.
class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set again for each test because some tests override the identifier and leave it that way.
    engine::Device::SetIdentifierOverride(persisttest::kDeviceId);
    GameData::ResetInstanceForTests();
  }
  void TearDown() override { GameData::ResetInstanceForTests(); }

  // Simulates a restart: the store is loaded from its file and the record read afresh.
  GameData& Restart() {
    prefs.Reopen();
    // Dropped only after the file is reopened, so the new instance reads what reached the file.
    // Callers go on with the returned reference, not one taken earlier.
    GameData::ResetInstanceForTests();
    return GameData::Instance();
  }
  // The key is the first 8 characters of kDeviceId, so this helper only fits tests that keep that
  // identifier.
  static std::string StoredPlain() {
    return StringEncryption::DecryptDES(PrefStore::Shared().GetString("GameData"), "abcdefgh");
  }

  persisttest::TempPrefs prefs;
};

TEST_F(GameDataTest, ExampleRecordIsStoredByteForByte) {
  GameData::Instance().SetInt("coins", 12);
  GameData::Instance().SetBool("seen", true);
  // An entry is tag, key and value joined by |#|, and entries are joined by |*|. Tag 1 marks an
  // integer and tag 2 a string.
  EXPECT_EQ(StoredPlain(), "1|#|coins|#|12|*|2|#|seen|#|True");
  // The same bytes an independent DES-CBC gives for this text, key and the fixed vector.
  EXPECT_EQ(PrefStore::Shared().GetString("GameData"), "Fi5X0EzPlkJj/KQ8RYQNXmCl473m8zisM32qdZWPIh6gruXlBEaubw==");
}

TEST_F(GameDataTest, IntegersComeFirstAndEachMapKeepsInsertionOrder) {
  auto& data = GameData::Instance();
  data.SetString("s1", "a");
  data.SetInt("b", 2);
  data.SetBool("flag", false);
  data.SetInt("a", -1);
  data.SetInt("b", 3);  // replaced in place
  // Setting b to 3 keeps its place ahead of a. s1 was written first but follows both integers, and
  // flag comes after it because booleans share the string map.
  EXPECT_EQ(StoredPlain(), "1|#|b|#|3|*|1|#|a|#|-1|*|2|#|s1|#|a|*|2|#|flag|#|False");
}

TEST_F(GameDataTest, EntriesSurviveARestartThroughTheStoreFile) {
  auto& data = GameData::Instance();
  data.SetInt("coins", 12);
  // Written as a subtraction because 2147483648 does not fit an int, so the minimum has no direct
  // literal.
  data.SetInt("min", -2147483647 - 1);
  data.SetString("name", "商场 tower");
  data.SetBool("seen", true);
  auto& again = Restart();
  EXPECT_EQ(again.GetInt("coins", 0), 12);
  EXPECT_EQ(again.GetInt("min", 0), -2147483647 - 1);
  EXPECT_EQ(again.GetString("name", ""), "商场 tower");
  EXPECT_TRUE(again.GetBool("seen", false));
}

TEST_F(GameDataTest, NoRecordStartsEmptyAndTheFirstWriteCreatesTheKey) {
  auto& data = GameData::Instance();
  EXPECT_TRUE(data.IntData().Empty());
  EXPECT_TRUE(data.StrData().Empty());
  EXPECT_EQ(data.GetInt("coins", 5), 5);
  data.Save();  // nothing written yet: nothing stored
  EXPECT_FALSE(PrefStore::Shared().HasKey("GameData"));
  data.SetInt("coins", 1);
  EXPECT_TRUE(PrefStore::Shared().HasKey("GameData"));
}

TEST_F(GameDataTest, EmptyStringValueDoesNotSurviveAReload) {
  GameData::Instance().SetString("empty", "");
  // The entry for "empty" ends right after its separator, so it splits into two parts instead of
  // three and is skipped on load. This second entry shows that its neighbours are unaffected.
  GameData::Instance().SetString("kept", "x");
  EXPECT_EQ(GameData::Instance().GetString("empty", "def"), "");
  auto& again = Restart();
  EXPECT_EQ(again.GetString("empty", "def"), "def");
  EXPECT_EQ(again.GetString("kept", ""), "x");
}

TEST_F(GameDataTest, BooleansLiveInTheStringMap) {
  GameData::Instance().SetBool("seen", true);
  EXPECT_EQ(GameData::Instance().GetInt("seen", 7), 7);
  EXPECT_EQ(GameData::Instance().GetString("seen", ""), "True");
}

TEST_F(GameDataTest, KeyMayBeBothAnIntegerAndAString) {
  GameData::Instance().SetInt("k", 4);
  GameData::Instance().SetString("k", "four");
  auto& again = Restart();
  EXPECT_EQ(again.GetInt("k", 0), 4);
  EXPECT_EQ(again.GetString("k", ""), "four");
}

TEST_F(GameDataTest, RecordOfAnotherDeviceLoadsEmpty) {
  GameData::Instance().SetInt("coins", 12);
  // The first 8 characters differ from the fixture's, so the record is read back under another
  // key.
  engine::Device::SetIdentifierOverride("zyxwvuts-other-device");
  auto& again = Restart();
  EXPECT_TRUE(again.IntData().Empty());
  EXPECT_TRUE(again.StrData().Empty());
  EXPECT_EQ(again.GetInt("coins", -1), -1);
}

TEST_F(GameDataTest, DamagedStoredValueLoadsEmpty) {
  for (const std::string stored : {"@@@", "AAAA", "Fi5X0EzPlkI=", "|*||#|"}) {
    PrefStore::Shared().SetString("GameData", stored);
    // Without this reset the loop would keep testing the instance loaded in its first pass.
    GameData::ResetInstanceForTests();
    EXPECT_TRUE(GameData::Instance().IntData().Empty()) << stored;
    EXPECT_TRUE(GameData::Instance().StrData().Empty()) << stored;
  }
}

TEST_F(GameDataTest, ShortIdentifierStoresThePlainRecordAndReadsItBack) {
  // Three characters are too few for the 8-character key, so the record is stored unencrypted.
  engine::Device::SetIdentifierOverride("abc");
  GameData::ResetInstanceForTests();
  GameData::Instance().SetInt("coins", 3);
  EXPECT_EQ(PrefStore::Shared().GetString("GameData"), "1|#|coins|#|3");
  EXPECT_EQ(Restart().GetInt("coins", 0), 3);
}

TEST_F(GameDataTest, ClearDataDeletesEveryKeyButKeepsTheEntriesInMemory) {
  PrefStore::Shared().SetInt("allMonetary", 900);
  auto& data = GameData::Instance();
  data.SetInt("a", 1);
  data.ClearData();
  EXPECT_FALSE(PrefStore::Shared().HasKey("GameData"));
  EXPECT_FALSE(PrefStore::Shared().HasKey("allMonetary"));
  EXPECT_EQ(data.GetInt("a", 0), 1);
  data.SetInt("b", 2);
  // The entry a, still in memory, goes back to the store with the next write.
  EXPECT_EQ(StoredPlain(), "1|#|a|#|1|*|1|#|b|#|2");
}

TEST_F(GameDataTest, GetBoolReadsAnyLetterCase) {
  auto& data = GameData::Instance();
  const std::pair<std::string, bool> cases[] = {
      {"True", true}, {"TRUE", true}, {"true", true}, {"False", false}, {"fAlSe", false}};
  for (const auto& [text, expected] : cases) {
    data.SetString("b", text);
    // The default is the opposite of the expected value, so a read that fell back to it would
    // fail.
    EXPECT_EQ(data.GetBool("b", !expected), expected) << text;
    EXPECT_EQ(data.GetBool2("b", !expected), expected) << text;
  }
  EXPECT_TRUE(data.GetBool("absent", true));
  EXPECT_FALSE(data.GetBool2("absent", false));
}

TEST_F(GameDataTest, NonBooleanTextReadsAsTheDefaultWithAnError) {
  GameData::Instance().SetString("b", "yes");
  engine::LogCapture capture;
  EXPECT_TRUE(GameData::Instance().GetBool("b", true));
  EXPECT_FALSE(GameData::Instance().GetBool2("b", false));
  // One error for each of the two reads.
  EXPECT_EQ(capture.Errors(), 2);
}

TEST_F(GameDataTest, BadEntryOnLoadIsSkippedAndTheRestKept) {
  PrefStore::Shared().SetString(
      "GameData", StringEncryption::EncryptDES("1|#|a|#|1|*|1|#|bad|#|x1|*|1|#|a|#|9|*|2|#|s|#|ok", "abcdefgh"));
  engine::LogCapture capture;
  auto& data = GameData::Instance();
  EXPECT_EQ(data.GetInt("a", 0), 1);
  EXPECT_EQ(data.GetInt("bad", -5), -5);
  EXPECT_EQ(data.GetString("s", ""), "ok");
  // One error for "x1", which is not an integer, and one for the second a, whose 9 does not
  // replace the 1.
  EXPECT_EQ(capture.Errors(), 2);
}

struct ParseCase {
  const char* name;
  std::string plain;
  std::vector<std::pair<std::string, int>> ints;
  std::vector<std::pair<std::string, std::string>> strs;
  int errors;
};

// GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << c.name;
}

class GameDataParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(GameDataParseTest, ReadsTheRecord) {
  const ParseCase& c = GetParam();
  GameData::IntMap ints;
  GameData::StrMap strs;
  ints.Set("stale", 1);  // parsing starts from empty maps
  engine::LogCapture capture;
  GameData::ParseRecord(c.plain, ints, strs);
  // Entries are compared as sequences, so order counts as well as content.
  EXPECT_EQ(ints.Entries(), c.ints);
  EXPECT_EQ(strs.Entries(), c.strs);
  EXPECT_EQ(capture.Errors(), c.errors);
}

// Entries with a wrong part count, an empty key or an unknown tag are skipped silently. A bad
// number or a repeated key logs one error. In Overflow, 2147483648 is one past the int maximum and
// is dropped, while -2147483648 just fits. The case names become test names, so they must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Records, GameDataParseTest,
    ::testing::Values(
        ParseCase{"Empty", "", {}, {}, 0},
        ParseCase{"Example", "1|#|coins|#|12|*|2|#|seen|#|True", {{"coins", 12}}, {{"seen", "True"}}, 0},
        ParseCase{"EmptyPiecesDropped", "|*||*|1|#|a|#|1|*||*|", {{"a", 1}}, {}, 0},
        ParseCase{"TwoPartsSkipped", "2|#|k|#||*|1|#|a|#|1", {{"a", 1}}, {}, 0},
        ParseCase{"FourPartsSkipped", "2|#|k|#|v|#|w|*|2|#|s|#|t", {}, {{"s", "t"}}, 0},
        ParseCase{"EmptyKeySkipped", "1|#||#|5", {}, {}, 0},
        ParseCase{"UnknownTagSkipped", "3|#|k|#|v|*|12|#|k|#|1|*|1|#|k|#|2", {{"k", 2}}, {}, 0},
        ParseCase{"SignsAndSpaces", "1|#|n|#|-7|*|1|#|p|#|+8|*|1|#|s|#| 9 ", {{"n", -7}, {"p", 8}, {"s", 9}}, {}, 0},
        ParseCase{"NotAnInteger", "1|#|a|#|1.5|*|1|#|b|#|2", {{"b", 2}}, {}, 1},
        ParseCase{"Overflow", "1|#|a|#|2147483648|*|1|#|b|#|-2147483648", {{"b", -2147483647 - 1}}, {}, 1},
        ParseCase{"RepeatedIntKeyKeepsFirst", "1|#|a|#|1|*|1|#|a|#|2", {{"a", 1}}, {}, 1},
        ParseCase{"RepeatedStrKeyKeepsFirst", "2|#|a|#|x|*|2|#|a|#|y", {}, {{"a", "x"}}, 1},
        ParseCase{"SameKeyInBothMaps", "1|#|a|#|1|*|2|#|a|#|x", {{"a", 1}}, {{"a", "x"}}, 0},
        ParseCase{"ValueWithSingleBars", "2|#|k|#|a|b#c*d", {}, {{"k", "a|b#c*d"}}, 0}),
    [](const ::testing::TestParamInfo<ParseCase>& p) { return std::string(p.param.name); });

// Values here are non-empty because an empty string would not come back.
TEST(GameDataRecordTest, BuildThenParseGivesTheSameMaps) {
  GameData::IntMap ints;
  GameData::StrMap strs;
  ints.Set("z", 0);
  ints.Set("a", 2147483647);
  strs.Set("name", "商场");
  strs.Set("seen", "False");
  GameData::IntMap intsBack;
  GameData::StrMap strsBack;
  GameData::ParseRecord(GameData::BuildRecord(ints, strs), intsBack, strsBack);
  EXPECT_EQ(intsBack, ints);
  EXPECT_EQ(strsBack, strs);
}

}  // namespace
