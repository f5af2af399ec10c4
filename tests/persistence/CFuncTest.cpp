/*
 * Checks the static helpers for value conversion, text encoding, record ids, dates, random
 * numbers, colours, paths, files and preferences, mostly through tables of input and expected
 * result. Many rows fix what bad input gives, which is usually zero, an empty text or the input
 * itself instead of an exception. Several helpers rest on state shared by the whole process: the
 * device clock, the time zone, the id counter, the random seed and the data and asset folders.
 * Tests that depend on such state set it first, and those that replace the clock, zone or folders
 * put them back for the tests that follow.
 */
#include "persistence/CFunc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "persistence/PersistenceFixture.h"
#include "platform/log/Log.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"

namespace {

TEST(CFuncConvertTest, ObjToStr) {
  // A whole double loses its decimal point, a large one gets an exponent with a capital E, and
  // booleans are capitalised. The integer conversions below depend on these spellings.
  const std::pair<CValue, std::string> cases[] = {
      {std::monostate{}, ""},
      {std::string("abc"), "abc"},
      {42, "42"},
      {-7LL, "-7"},
      {1.5, "1.5"},
      {3.0, "3"},
      {1e20, "1E+20"},
      {true, "True"},
      {false, "False"},
      {std::string(), ""},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(CFunc::ObjToStr(value), text);
}

TEST(CFuncConvertTest, ObjToInt16And32ParseTheText) {
  struct Case {
    CValue value;
    int int16;
    int int32;
  };
  // The value is turned into text and the text is parsed, so true becomes "True", which is no
  // number and gives 0. A number that does not fit gives 0 and is not clamped: 32768 is 0 as int16
  // but intact as int32.
  const Case cases[] = {
      {std::monostate{}, 0, 0},
      {std::string("12"), 12, 12},
      {std::string(" -12 "), -12, -12},
      {std::string("+5"), 5, 5},
      {std::string("32767"), 32767, 32767},
      {std::string("32768"), 0, 32768},
      {std::string("-32769"), 0, -32769},
      {std::string("2147483647"), 0, 2147483647},
      {std::string("2147483648"), 0, 0},
      {std::string("1.5"), 0, 0},
      {std::string("abc"), 0, 0},
      {std::string("12abc"), 0, 0},
      {std::string(""), 0, 0},
      {std::string("+-1"), 0, 0},
      {99, 99, 99},
      {3.0, 3, 3},  // "3" parses
      {2.5, 0, 0},  // "2.5" does not
      {true, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CFunc::ObjToInt16(c.value), c.int16) << CFunc::ObjToStr(c.value);
    EXPECT_EQ(CFunc::ObjToInt32(c.value), c.int32) << CFunc::ObjToStr(c.value);
  }
}

TEST(CFuncConvertTest, ObjToInt32OfDoubleRoundsTiesToEven) {
  // A plain double takes the rounding overload, so 2.5 gives 2 here but 0 when wrapped in a
  // CValue. The range is checked after rounding: 2147483647.5 goes to the even 2147483648, which
  // does not fit and gives 0, while -2147483648.5 goes to the even -2147483648, which does.
  const std::pair<double, int> cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {2.4999, 2},
      {2.5001, 3},
      {-7.7, -8},
      {2147483647.4, 2147483647},
      {2147483647.5, 0},
      {-2147483648.5, -2147483647 - 1},
      {-2147483649.0, 0},
      {1e300, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 0},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(CFunc::ObjToInt32(value), expected) << value;
}

TEST(CFuncConvertTest, ObjToInt64ConvertsTheValue) {
  // Unlike the 16 and 32 bit versions, this one converts numbers and booleans directly: 2.5 and
  // 3.5 round to the even 2 and 4, and true is 1. Only strings are parsed, and one past the
  // largest value gives 0.
  const std::pair<CValue, long long> cases[] = {
      {std::monostate{}, 0},
      {std::string("9223372036854775807"), 9223372036854775807LL},
      {std::string("9223372036854775808"), 0},
      {std::string(" -3 "), -3},
      {std::string("x"), 0},
      {5, 5},
      {-6LL, -6},
      {2.5, 2},
      {3.5, 4},
      {1e19, 0},
      {true, 1},
      {false, 0},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(CFunc::ObjToInt64(value), expected) << CFunc::ObjToStr(value);
}

TEST(CFuncConvertTest, ObjToDoubleAndFloatParseTheText) {
  // A comma is not accepted as a decimal separator, so "1,5" gives 0 and not 1.5 or 15. Booleans
  // go through their text and fail to parse.
  const std::pair<CValue, double> cases[] = {
      {std::monostate{}, 0},
      {std::string("1.25"), 1.25},
      {std::string(" -2e3 "), -2000},
      {std::string("+.5"), 0.5},
      {std::string("1,5"), 0},
      {std::string("abc"), 0},
      {7, 7},
      {0.1, 0.1},
      {true, 0},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_DOUBLE_EQ(CFunc::ObjToDouble(value), expected) << CFunc::ObjToStr(value);
    EXPECT_FLOAT_EQ(CFunc::ObjToFloat(value), static_cast<float>(expected)) << CFunc::ObjToStr(value);
  }
}

TEST(CFuncConvertTest, FloatToInt100FloorsTheProduct) {
  EXPECT_EQ(CFunc::FloatToInt100(1.239f, 100), 123);
  // The product is about -123.1 and floor takes it down to -124; cutting off the fraction would
  // give -123.
  EXPECT_EQ(CFunc::FloatToInt100(-1.231f, 100), -124);
  EXPECT_EQ(CFunc::FloatToInt100(0.5f, 3), 1);
  // 3e9 is beyond the int range and gives 0.
  EXPECT_EQ(CFunc::FloatToInt100(3e9f, 1), 0);
}

TEST(CFuncEncodeTest, Base64VariantReplacesTheSpecialCharacters) {
  // The variant writes _ for +, | for / and @ for the padding =. The rows cover no, one and two
  // padding signs, and each is also decoded back.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"abc", "YWJj"},
      {"ab", "YWI@"},
      {"a", "YQ@@"},
      {"\xFB\xFF\xBF", "_|_|"},  // standard "+/+/"
      {"\xFF\xFE", "||4@"},      // standard "//4="
      {"商场", "5ZWG5Zy6"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(CFunc::EncodeBase64(plain), encoded) << plain;
    EXPECT_EQ(CFunc::DecodeBase64(encoded), plain) << encoded;
  }
}

TEST(CFuncEncodeTest, DecodeOfNonBase64ReturnsTheMappedText) {
  // The special characters are mapped back before decoding, and if that fails the mapped text is
  // returned. So "a|b_c@" comes out changed although it was never decoded, and "YWJ" fails because
  // its length is no multiple of four.
  EXPECT_EQ(CFunc::DecodeBase64("not base64!"), "not base64!");
  EXPECT_EQ(CFunc::DecodeBase64("a|b_c@"), "a/b+c=");
  EXPECT_EQ(CFunc::DecodeBase64("YWJ"), "YWJ");
}

TEST(CFuncEncodeTest, UrlEncodeWorksOnUtf16Units) {
  // Each UTF-16 unit becomes one escape in hex without leading zeros: a newline is %A and not %0A,
  // and 中 is a single %4E2D where standard encoding would give three bytes. A standard URL decoder
  // cannot read this back.
  const std::pair<std::string, std::string> cases[] = {
      {"a b", "a%20b"},
      {"az-_~.AZ09", "az-_~.AZ09"},
      {"\n", "%A"},
      {"中", "%4E2D"},
      {"é/", "%E9%2F"},
      {"\xF0\x9F\x98\x80", "%D83D%DE00"},  // U+1F600 is a surrogate pair
      {"a\xFFz", "a%FFFDz"},               // a stray byte reads as U+FFFD
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(CFunc::WSQUrlEncode(in), out) << in;
}

TEST(CFuncEncodeTest, CommonMD5IsLowerCaseHex) {
  EXPECT_EQ(CFunc::CommonMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(CFunc::CommonMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // The inputs include text outside ASCII and 300 characters, which span several of the 64 byte
  // blocks MD5 works in. Only the shape is checked: 16 bytes make 32 hex digits.
  for (const std::string& s : {std::string("x"), std::string("商场"), std::string(300, 'z')}) {
    const std::string hex = CFunc::CommonMD5(s);
    ASSERT_EQ(hex.size(), 32u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << hex;
  }
}

TEST(CFuncTextTest, LayerIdAndJsonFormatAndEndNumber) {
  EXPECT_EQ(CFunc::getLayerID("line12"), 12);
  EXPECT_EQ(CFunc::getLayerID("blockx"), 0);
  // Both words are removed wherever they stand and the rest is joined before parsing, so 3 and 4
  // become 34.
  EXPECT_EQ(CFunc::getLayerID("block3line4"), 34);
  EXPECT_EQ(CFunc::getLayerID("blolineck5"), 5);  // "line" goes first, then the "block" it leaves
  // Only the pair \r\n is removed; the reversed \n\r at the end stays.
  EXPECT_EQ(CFunc::JsonFormat("{\r\n\"a\":1\r\n}\n\r"), "{\"a\":1}\n\r");

  struct Case {
    const char* id;
    int where;
    int digit;
  };
  // The position counts digits from the end and skips letters: in "a1b23", 1 is the 3, 2 is the 2
  // and 3 is the 1. Positions below 1 act as 1, and one past the last digit gives 0.
  const Case cases[] = {{"a1b23", 2, 2}, {"a1b23", 1, 3}, {"a1b23", 0, 3}, {"a1b23", -4, 3},
                        {"a1b23", 3, 1}, {"a1b23", 4, 0}, {"abc", 1, 0},   {"", 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(CFunc::Get_EndNumber(c.id, c.where), c.digit) << c.id << " " << c.where;
}

// Freezes the clock, so the time part of a record id cannot change while hundreds of ids are
// drawn.
class CFuncClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Device::SetClock([] { return std::time_t{1704067200}; });  // 2024-01-01 00:00:00 UTC
  }
  // Takes the fixed clock away again so that later tests do not run in it.
  void TearDown() override { engine::Device::SetClock({}); }
};

TEST_F(CFuncClockTest, RecordIdCounterRunsFrom001To991) {
  // The expected stamp is built from the same local time the device reports, so the test holds in
  // any time zone.
  const std::tm now = engine::Device::LocalNow();
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &now);
  // Other tests may have drawn ids already: run on to the next wrap first.
  std::string id = CFunc::GetRecordID();
  // An id is a 14 character stamp followed by the counter. The counter has 991 values, so 992
  // draws are sure to pass 001 once.
  for (int i = 0; i < 992 && id.substr(14) != "001"; ++i) id = CFunc::GetRecordID();
  ASSERT_EQ(id, std::string(stamp) + "001");
  for (int n = 2; n <= 991; ++n) {
    char expected[8];
    std::snprintf(expected, sizeof expected, "%03d", n);
    ASSERT_EQ(CFunc::GetRecordID().substr(14), expected) << n;
  }
  EXPECT_EQ(CFunc::GetRecordID(), std::string(stamp) + "001");
}

// Runs the check with the process time zone set to `tz`, restoring it afterwards.
template <class F>
void InZone(const char* tz, F check) {
  // The text behind getenv may change when the variable is set, so it is copied before setenv
  // runs.
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  setenv("TZ", tz, 1);
  // Makes the C library read TZ again; without it the check could still run in the former zone.
  tzset();
  check();
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  // Needed a second time so that the restored zone takes effect for later tests.
  tzset();
}

TEST(CFuncDateTest, ConvertDateTimeIntCountsFromTheLocalEpoch) {
  std::tm t{};
  // tm_year counts from 1900, so 124 is 2024.
  t.tm_year = 124;  // 2024-01-01 08:00:00 local
  t.tm_mon = 0;
  t.tm_mday = 1;
  t.tm_hour = 8;
  // The same wall clock time gives different results by zone: 08:00 in UTC is 1704067200 + 8 *
  // 3600 = 1704096000, while in Shanghai, eight hours ahead, it is midnight UTC.
  InZone("UTC", [&] { EXPECT_EQ(CFunc::ConvertDateTimeInt(t), 1704096000); });
  // Without the zone's data file the C library would not know its offset, so the check is skipped
  // on such systems.
  if (std::filesystem::exists("/usr/share/zoneinfo/Asia/Shanghai")) {
    InZone("Asia/Shanghai", [&] { EXPECT_EQ(CFunc::ConvertDateTimeInt(t), 1704067200); });
  }
  std::tm epoch{};
  epoch.tm_year = 70;
  epoch.tm_mday = 1;
  InZone("UTC", [&] { EXPECT_EQ(CFunc::ConvertDateTimeInt(epoch), 0); });
}

TEST(CFuncRandomTest, MyRandomStaysInTheHalfOpenRange) {
  CFunc::SetRandomSeed(7);
  // Collects the distinct results. From -3 up to but not including 4 there are seven, and 2000
  // draws from a fixed seed must hit them all.
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = CFunc::myRandom(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u);
  // An empty range gives its lower bound.
  EXPECT_EQ(CFunc::myRandom(5, 5), 5);
  EXPECT_EQ(CFunc::myRandom(std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1),
            std::numeric_limits<int>::min());
  engine::LogCapture capture;
  // Reversed bounds give the first argument and log one error.
  EXPECT_EQ(CFunc::myRandom(9, 2), 9);
  EXPECT_EQ(capture.Errors(), 1);
}

TEST(CFuncRandomTest, SameSeedGivesTheSameSequence) {
  std::vector<int> first, second;
  // The seed is set again before the second run; without that the sequence would simply go on.
  CFunc::SetRandomSeed(42);
  for (int i = 0; i < 20; ++i) first.push_back(CFunc::myRandom(0, 1000000));
  CFunc::SetRandomSeed(42);
  for (int i = 0; i < 20; ++i) second.push_back(CFunc::myRandom(0, 1000000));
  EXPECT_EQ(first, second);
}

TEST(CFuncColorTest, StrToColorReadsRgbHex) {
  const engine::Color orange = CFunc::StrToColor("FF8000", 0.5f);
  EXPECT_FLOAT_EQ(orange.r, 1.0f);
  EXPECT_FLOAT_EQ(orange.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(orange.b, 0.0f);
  EXPECT_FLOAT_EQ(orange.a, 0.5f);
  const engine::Color blue = CFunc::StrToColor("0000ff", 1.0f);  // lower case, leading zeros
  EXPECT_EQ(blue, engine::Color(0, 0, 1, 1));
  // With eight digits the first two are ignored: 10, 20 and 30 hex are 16, 32 and 48, and alpha
  // still comes from the argument.
  EXPECT_EQ(CFunc::StrToColor("80102030", 1.0f), engine::Color(16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1));
  EXPECT_FALSE(CFunc::IsIphoneXAbove());
}

TEST(CFuncColorTest, UnreadableColourIsBlackWithAnError) {
  for (const std::string bad : {"", "#FF0000", "GG0000", "0x10", "123456789"}) {
    // A new capture for each input means each must log exactly one error. The alpha passed in
    // survives even though the colour falls back to black.
    engine::LogCapture capture;
    EXPECT_EQ(CFunc::StrToColor(bad, 0.25f), engine::Color(0, 0, 0, 0.25f)) << bad;
    EXPECT_EQ(capture.Errors(), 1) << bad;
  }
}

TEST(CFuncPathTest, PathHelpers) {
  // The file prefix is dropped and backslashes become slashes. A trailing slash ends the folder
  // itself, so "a/b/" gives "a/b", and a file directly under the root gives "/".
  const std::pair<std::string, std::string> dirs[] = {
      {"file:///data/a/b.txt", "/data/a"},
      {"C:\\x\\y.png", "C:/x"},
      {"a/b/", "a/b"},
      {"b.txt", ""},
      {"/b.txt", "/"},
      {"file://rel/x", "rel"},
  };
  for (const auto& [path, dir] : dirs) EXPECT_EQ(CFunc::GetFileDirectory(path), dir) << path;

  // The start decides: if the path begins with the prefix, every occurrence goes, otherwise
  // nothing is touched.
  const std::pair<std::string, std::string> starts[] = {
      {"file:///a/file://b", "/a/b"}, {"/a/file://b", "/a/file://b"}, {"", ""}};
  for (const auto& [path, out] : starts) EXPECT_EQ(CFunc::ReplaceFileStart(path), out) << path;

  // Only a dot in the last part counts, and only its last one, so "a.b/c" has no extension and
  // "b.tar.gz" gives ".gz". A dot at the very end gives none.
  const std::pair<std::string, std::string> exts[] = {
      {"file:///a/b.tar.gz", ".gz"}, {"a.b/c", ""}, {"a/b.", ""}, {"a/.cfg", ".cfg"}, {"noext", ""}};
  for (const auto& [path, ext] : exts) EXPECT_EQ(CFunc::FileGetExtension(path), ext) << path;
}

class CFuncFileTest : public ::testing::Test {
 protected:
  persisttest::TempPrefs prefs;
  std::string Dir() const { return prefs.Dir().string(); }
};

TEST_F(CFuncFileTest, LocalPathsCarryTheFilePrefix) {
  engine::Paths::SetDataDir(Dir());
  EXPECT_EQ(CFunc::GetLocalPath(), "file://" + engine::Paths::PersistentDataPath());
  engine::Paths::SetDataDir("");
  // Relies on no assets path being set at this point, which is why the test clears it again at its
  // end.
  EXPECT_EQ(CFunc::GetLocalAssetsPath(), "file://");
  CFunc::SetAssetsPath("/opt/malltower/Resources");
  EXPECT_EQ(CFunc::GetLocalAssetsPath(), "file:///opt/malltower/Resources");
  CFunc::SetAssetsPath("");
}

TEST_F(CFuncFileTest, WriteReadCopyDeleteThroughFileLocations) {
  // Neither new nor sub exists yet, so the writer has to make the folders itself.
  const std::string file = "file://" + Dir() + "/new/sub/a.json";
  EXPECT_FALSE(CFunc::FileExists(file));
  CFunc::StreamWriter(file, std::string("{\"商\":1}"));
  EXPECT_TRUE(CFunc::FileExists(file));
  EXPECT_EQ(CFunc::StreamReader(file), "{\"商\":1}");
  CFunc::StreamWriter(file, std::string("short"));  // replaces the whole content
  EXPECT_EQ(CFunc::StreamReader(file), "short");

  const std::string copy = Dir() + "/other/dir/b.json";
  EXPECT_TRUE(CFunc::FileCopy(file, "file://" + copy));
  // Read back by its plain path although it was copied to a prefixed one: both forms name the same
  // file.
  EXPECT_EQ(CFunc::StreamReader(copy), "short");
  CFunc::StreamWriter(file, std::string("newer"));
  EXPECT_TRUE(CFunc::FileCopy(file, copy));  // overwrites
  EXPECT_EQ(CFunc::StreamReader(copy), "newer");
  EXPECT_FALSE(CFunc::FileCopy(Dir() + "/missing", Dir() + "/x/y"));
  // A failed copy must not leave an empty target behind.
  EXPECT_FALSE(CFunc::FileExists(Dir() + "/x/y"));

  CFunc::FileDelete(file);
  EXPECT_FALSE(CFunc::FileExists(file));
  EXPECT_EQ(CFunc::StreamReader(file), "");
  CFunc::FileDelete(file);  // already gone: ignored
}

TEST_F(CFuncFileTest, StreamWriterWritesBytes) {
  // Zero bytes at both ends would be lost if the data were handled as C text.
  const std::vector<unsigned char> bytes = {0, 1, 0xFF, 'a', 0};
  const std::string file = Dir() + "/bin/x.dat";
  CFunc::StreamWriter(file, bytes);
  std::vector<unsigned char> back;
  ASSERT_TRUE(engine::Files::ReadBytes(file, back));
  EXPECT_EQ(back, bytes);
}

TEST_F(CFuncFileTest, StreamWriterLogsAFailure) {
  const std::string blocker = Dir() + "/plainfile";
  CFunc::StreamWriter(blocker, std::string("x"));
  // Created after the blocking file is written, so only the two failing writes are captured.
  engine::LogCapture capture;
  const std::string target = blocker + "/inside.txt";  // a folder cannot be made under a file
  CFunc::StreamWriter(target, std::string("data"));
  CFunc::StreamWriter(target, std::vector<unsigned char>{1, 2});
  int failures = 0;
  for (const auto& line : capture.Lines()) {
    // Only the start of the line is compared, since the reason after "Error:" depends on the
    // system.
    if (line.level == engine::LogLevel::Error && line.text.rfind("文件写入失败:" + target + " Error:", 0) == 0)
      ++failures;
  }
  // One failure from the text overload and one from the byte overload.
  EXPECT_EQ(failures, 2);
  EXPECT_FALSE(CFunc::FileExists(target));
}

TEST_F(CFuncFileTest, PreferenceStrings) {
  EXPECT_EQ(CFunc::PPGetString("usedCDKeyStr"), "");
  CFunc::PPSetString("usedCDKeyStr", ",GIFT1");
  EXPECT_EQ(CFunc::PPGetString("usedCDKeyStr"), ",GIFT1");
  // Reads the shared store directly, which shows that the helper saves under the unchanged key.
  EXPECT_EQ(engine::PrefStore::Shared().GetString("usedCDKeyStr"), ",GIFT1");
}

}  // namespace
