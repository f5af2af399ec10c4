#include "ads/PropertyText.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "ads/RewardType.h"
#include "game/FloorInfoType.h"

namespace {

std::string One(const PropValue& v) {
  return PropertyText::Write(EventProps{{"k", v}});
}

// Absent properties and an empty list are different inputs: the first gives null, the second an
// empty object.
TEST(PropertyTextTest, NoPropertiesAtAllIsTheBareTextNull) {
  EXPECT_EQ(PropertyText::Write(std::nullopt), "null");
  EXPECT_EQ(PropertyText::Write(EventProps{}), "{}");
}

TEST(PropertyTextTest, KeysKeepTheOrderTheyWereAddedIn) {
  EventProps props{{"zeta", 1}, {"alpha", 2}, {"mid", 3}};
  EXPECT_EQ(PropertyText::Write(props), R"({"zeta":1,"alpha":2,"mid":3})");
}

TEST(PropertyTextTest, EachKindOfValueIsWrittenAsJson) {
  struct Case {
    PropValue value;
    const char* text;
  };
  // 9000000000 does not fit in 32 bits and must not be cut short. A whole double loses its
  // fraction (1.0 gives 1), and 0.1 must come out without rounding digits.
  const Case cases[] = {
      {true, R"({"k":true})"},
      {false, R"({"k":false})"},
      {42, R"({"k":42})"},
      {-7, R"({"k":-7})"},
      {9000000000LL, R"({"k":9000000000})"},
      {2.5, R"({"k":2.5})"},
      {1.0, R"({"k":1})"},
      {0.1, R"({"k":0.1})"},
      {"fupo", R"({"k":"fupo"})"},
      {std::string(), R"({"k":""})"},
      {EnumName{"lvxingtuan"}, R"({"k":"lvxingtuan"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(One(c.value), c.text);
}

TEST(PropertyTextTest, EnumerationValuesTravelAsTheirNames) {
  EXPECT_EQ(PropertyText::Write(EventProps{{"RewardType", RewardType::fupo}}), R"({"RewardType":"fupo"})");
  EXPECT_EQ(PropertyText::Write(EventProps{{"floorInfo", FloorInfoType::Floor1}}), R"({"floorInfo":"Floor1"})");
  EXPECT_EQ(PropertyText::Write(EventProps{{"RewardType", EnumName{ToString(RewardType::buildState)}}}),
            R"({"RewardType":"buildState"})");
}

TEST(PropertyTextTest, QuotesBackslashesAndControlCharactersAreEscaped) {
  EXPECT_EQ(One("a\"b\\c"), R"({"k":"a\"b\\c"})");
  EXPECT_EQ(One("\b\f\n\r\t"), R"({"k":"\b\f\n\r\t"})");
  EXPECT_EQ(One(std::string("\x01\x1f\x7f", 3)), R"({"k":"\u0001\u001f\u007f"})");
  // The length is given because a string built from the literal alone would end at the NUL.
  EXPECT_EQ(One(std::string("nul\0!", 5)), R"({"k":"nul\u0000!"})");
  EXPECT_EQ(One(" ~/"), R"({"k":" ~/"})");
  EXPECT_EQ(PropertyText::Write(EventProps{{"ke\"y", 1}}), R"({"ke\"y":1})");
}

TEST(PropertyTextTest, CharactersOutsidePrintableAsciiBecomeLowerCaseUtf16Escapes) {
  EXPECT_EQ(One("中"), R"({"k":"\u4e2d"})");
  EXPECT_EQ(One("金币不足"), R"({"k":"\u91d1\u5e01\u4e0d\u8db3"})");
  EXPECT_EQ(One("é"), R"({"k":"\u00e9"})");
  // U+1F600 less 0x10000 is 0xF600; its upper ten bits (0x3D) give d83d and its lower ten (0x200)
  // give de00.
  EXPECT_EQ(One("😀"), R"({"k":"\ud83d\ude00"})");  // beyond the basic plane: a surrogate pair
}

TEST(PropertyTextTest, MalformedUtf8BecomesTheReplacementCharacter) {
  // The literal is split so that the compiler does not read the b as another hex digit of \xff.
  EXPECT_EQ(One(std::string("a\xff"
                            "b",
                            3)),
            R"({"k":"a\ufffdb"})");
  // Each byte of a broken sequence is replaced separately: two bytes give two replacements, three
  // give three.
  EXPECT_EQ(One(std::string("\xe4\xb8", 2)), R"({"k":"\ufffd\ufffd"})");            // truncated 中
  EXPECT_EQ(One(std::string("\xc0\xaf", 2)), R"({"k":"\ufffd\ufffd"})");            // overlong '/'
  EXPECT_EQ(One(std::string("\xed\xa0\x80", 3)), R"({"k":"\ufffd\ufffd\ufffd"})");  // a lone surrogate
}

// JSON has no notation for infinity or NaN, so null keeps the text valid.
TEST(PropertyTextTest, ADoubleThatIsNotFiniteIsWrittenAsNull) {
  EXPECT_EQ(One(std::numeric_limits<double>::infinity()), R"({"k":null})");
  EXPECT_EQ(One(std::numeric_limits<double>::quiet_NaN()), R"({"k":null})");
}

}  // namespace
