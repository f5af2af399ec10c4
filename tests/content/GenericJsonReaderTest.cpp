/*
 * Runs GenericJsonReader on small JSON texts to pin down what a table row holds and when a read
 * fails. Read turns an array of objects into rows, and RowText, RowInt and RowHas look single
 * values up in a row. ParseInt, ParseFloat and ParseBool work on plain text and return an empty
 * optional when the text does not fit. Three parameterized suites take their inputs from case
 * tables, and the other tests carry their inputs inline.
 */
#include "content/GenericJsonReader.h"

#include <gtest/gtest.h>
#include "support/ParamNames.h"

namespace {

struct TextCase {
  const char* json;
  const char* text;
};

// The word "string" tells the cases 12 and "12" apart even where the quotes are lost, since both
// read as 12. Test names within one suite have to be unique.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << "json " << (c.json[0] == '"' ? "string " : "") << c.json << " reads " << c.text;
}

class ValueTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValueTextTest, ValueBecomesTheTextTheTablesExpect) {
  // Wraps the value in a table of one row, so the case 12 is read as [{"v":12}].
  auto table = GenericJsonReader::Read(std::string(R"([{"v":)") + GetParam().json + "}]");
  ASSERT_TRUE(table.Ok()) << table.error;
  ASSERT_EQ(table.rows.size(), 1u);
  EXPECT_EQ(RowText(table.rows[0], "v"), GetParam().text) << GetParam().json;
}

// Values change form on the way to text: 12.0 loses its empty fraction, true gains a capital, and
// null reads the same as an empty string. Nested values stay as compact JSON with their keys in
// file order, b before a. The last case is the largest unsigned 64-bit integer, which would lose
// digits if it went through a double.
INSTANTIATE_TEST_SUITE_P(Values, ValueTextTest,
                         ::testing::Values(TextCase{"12", "12"}, TextCase{"\"12\"", "12"}, TextCase{"-7", "-7"},
                                           TextCase{"12.0", "12"}, TextCase{"1.5", "1.5"}, TextCase{"0.1", "0.1"},
                                           TextCase{"true", "True"}, TextCase{"false", "False"}, TextCase{"null", ""},
                                           TextCase{"\"\"", ""}, TextCase{"\"Hot Pot\"", "Hot Pot"},
                                           TextCase{"[1,\"a\"]", "[1,\"a\"]"},
                                           TextCase{"{\"b\":1,\"a\":2}", "{\"b\":1,\"a\":2}"},
                                           TextCase{"18446744073709551615", "18446744073709551615"}),
                         testnames::ByPrint());

struct IntCase {
  const char* text;
  std::optional<int> value;
};

void PrintTo(const IntCase& c, std::ostream* os) {
  *os << "text ";
  if (!*c.text) *os << " empty";
  // Spells spaces out, so that " 12 " and "12", which both give 12, still print differently.
  for (const char* ch = c.text; *ch; ++ch) *os << (*ch == ' ' ? std::string(" space ") : std::string(1, *ch));
  *os << " gives ";
  if (c.value)
    *os << *c.value;
  else
    *os << "none";
}

class ParseIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIntTest, ThirtyTwoBitIntegersOnly) {
  EXPECT_EQ(GenericJsonReader::ParseInt(GetParam().text), GetParam().value) << GetParam().text;
}

// The cases sit on both sides of the 32-bit limits: 2147483647 is read and 2147483648 gives none.
// The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an int
// before the minus is applied.
INSTANTIATE_TEST_SUITE_P(Texts, ParseIntTest,
                         ::testing::Values(IntCase{"12", 12}, IntCase{" 12 ", 12}, IntCase{"+5", 5}, IntCase{"-5", -5},
                                           IntCase{"0", 0}, IntCase{"2147483647", 2147483647},
                                           IntCase{"-2147483648", -2147483647 - 1}, IntCase{"2147483648", std::nullopt},
                                           IntCase{"-2147483649", std::nullopt},
                                           IntCase{"99999999999999999999", std::nullopt}, IntCase{"1.5", std::nullopt},
                                           IntCase{"12abc", std::nullopt}, IntCase{"", std::nullopt},
                                           IntCase{"-", std::nullopt}, IntCase{"True", std::nullopt},
                                           IntCase{"1 2", std::nullopt}),
                         testnames::ByPrint());

TEST(GenericJsonReader, RowIntReadsNumbersAndNumericStringsAlike) {
  auto table = GenericJsonReader::Read(R"([{"a":12,"b":"12","c":12.0,"d":"x","e":12.5,"f":true}])");
  ASSERT_TRUE(table.Ok());
  const auto& row = table.rows[0];
  EXPECT_EQ(RowInt(row, "a"), 12);
  EXPECT_EQ(RowInt(row, "b"), 12);
  EXPECT_EQ(RowInt(row, "c"), 12);
  EXPECT_EQ(RowInt(row, "d"), std::nullopt);
  EXPECT_EQ(RowInt(row, "e"), std::nullopt);
  EXPECT_EQ(RowInt(row, "f"), std::nullopt);
  // A missing key is not an error: it gives no number, empty text and false from RowHas.
  EXPECT_EQ(RowInt(row, "missing"), std::nullopt);
  EXPECT_EQ(RowText(row, "missing"), "");
  EXPECT_FALSE(RowHas(row, "missing"));
  EXPECT_TRUE(RowHas(row, "a"));
}

// An empty object still takes up a row, so a row's index equals its index in the array.
TEST(GenericJsonReader, KeepsRowsInArrayOrder) {
  auto table = GenericJsonReader::Read(R"([{"id":"b"},{"id":"a"},{}])");
  ASSERT_TRUE(table.Ok());
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(RowText(table.rows[0], "id"), "b");
  EXPECT_EQ(RowText(table.rows[1], "id"), "a");
  EXPECT_TRUE(table.rows[2].empty());
}

// No rows alone does not mean failure, because a failed read has none either. Ok() is what
// separates the two.
TEST(GenericJsonReader, EmptyArrayIsAnEmptyTable) {
  auto table = GenericJsonReader::Read("[]");
  EXPECT_TRUE(table.Ok());
  EXPECT_TRUE(table.rows.empty());
}

struct FailCase {
  const char* name;
  const char* text;
  bool isArray;
  // Zero-based index of the row that broke the read, or -1 when the failure belongs to the text as
  // a whole.
  int failedRow;
  const char* inError;
};

void PrintTo(const FailCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadFailTest : public ::testing::TestWithParam<FailCase> {};

// Good rows ahead of a bad one are dropped too: ThirdRowANumber has two valid objects, fails at
// index 2 and hands out nothing.
TEST_P(ReadFailTest, ABadTableHasNoRowsAndSaysWhy) {
  auto table = GenericJsonReader::Read(GetParam().text);
  EXPECT_FALSE(table.Ok());
  EXPECT_EQ(table.isArray, GetParam().isArray);
  EXPECT_EQ(table.failedRow, GetParam().failedRow);
  EXPECT_TRUE(table.rows.empty());
  EXPECT_NE(table.error.find(GetParam().inError), std::string::npos) << table.error;
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadFailTest,
                         ::testing::Values(FailCase{"Empty", "", false, -1, "not valid JSON"},
                                           FailCase{"CutAfterARow", "[{\"a\":1},", false, -1, "not valid JSON"},
                                           FailCase{"AnObject", "{\"a\":1}", false, -1, "not an array"},
                                           FailCase{"AString", "\"text\"", false, -1, "not an array"},
                                           FailCase{"ThirdRowANumber", "[{\"a\":1},{\"a\":2},3]", true, 2,
                                                    "[2] is not an object"},
                                           FailCase{"RowAList", "[[1]]", true, 0, "[0] is not an object"}),
                         testnames::ByName());

TEST(GenericJsonReader, ParseFloatAndBool) {
  EXPECT_EQ(GenericJsonReader::ParseFloat("12.5"), 12.5f);
  EXPECT_EQ(GenericJsonReader::ParseFloat(" -3 "), -3.0f);
  EXPECT_EQ(GenericJsonReader::ParseFloat("1e2"), 100.0f);
  EXPECT_EQ(GenericJsonReader::ParseFloat("+2"), 2.0f);
  EXPECT_EQ(GenericJsonReader::ParseFloat(""), std::nullopt);
  EXPECT_EQ(GenericJsonReader::ParseFloat("12px"), std::nullopt);
  // The C library's strtof accepts "nan" and "inf", so a parser built on it has to turn them away
  // itself.
  EXPECT_EQ(GenericJsonReader::ParseFloat("nan"), std::nullopt);
  EXPECT_EQ(GenericJsonReader::ParseFloat("inf"), std::nullopt);
  // Past the float range the number would read as infinity.
  EXPECT_EQ(GenericJsonReader::ParseFloat("1e300"), std::nullopt);
  // The largest float is about 3.4028e38, so 3.5e38 is out of range in either sign while 3.4e38
  // still fits.
  EXPECT_EQ(GenericJsonReader::ParseFloat("-3.5e38"), std::nullopt);
  EXPECT_EQ(GenericJsonReader::ParseFloat("3.4e38"), 3.4e38f);
  // Letter case and outer spaces do not matter, but only the words count: "1" is not a boolean.
  EXPECT_EQ(GenericJsonReader::ParseBool("True"), true);
  EXPECT_EQ(GenericJsonReader::ParseBool("false"), false);
  EXPECT_EQ(GenericJsonReader::ParseBool(" FALSE "), false);
  EXPECT_EQ(GenericJsonReader::ParseBool("1"), std::nullopt);
  EXPECT_EQ(GenericJsonReader::ParseBool(""), std::nullopt);
}

}  // namespace
