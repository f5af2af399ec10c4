// The shared parse every reader goes through: what it refuses, what it lets
// through, and that its nesting count is not fooled by brackets inside strings.
#include "platform/core/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::ParseJson;

// One row of the table: the text, the deepest nesting it may have, and a fragment that must appear
// somewhere in the error.
struct Case {
  const char* name;
  std::string text;
  int maxDepth;
  const char* error;  // "" when the text must be read
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// Nests exactly n levels with nothing inside, so Arrays(2) is "[[]]".
std::string Arrays(int n) {
  return std::string(static_cast<size_t>(n), '[') + std::string(static_cast<size_t>(n), ']');
}

class JsonTextTest : public ::testing::TestWithParam<Case> {};

// Each text is parsed into both the plain and the ordered JSON type, which must agree on the
// verdict and on the exact message.
TEST_P(JsonTextTest, ReadsOrRefusesWithTheReason) {
  const Case& c = GetParam();
  nlohmann::json plain;
  nlohmann::ordered_json ordered;
  std::string e1, e2;
  const bool ok1 = ParseJson(c.text, plain, e1, c.maxDepth);
  const bool ok2 = ParseJson(c.text, ordered, e2, c.maxDepth);
  EXPECT_EQ(ok1, ok2);
  EXPECT_EQ(e1, e2);
  if (*c.error == '\0') {
    EXPECT_TRUE(ok1) << e1;
    EXPECT_FALSE(plain.is_discarded());
  } else {
    EXPECT_FALSE(ok1);
    EXPECT_TRUE(plain.is_discarded());
    EXPECT_NE(e1.find(c.error), std::string::npos) << e1;
    // Some refused texts are 100000 characters long, so this bound fails if a message quotes its
    // whole input.
    EXPECT_LT(e1.size(), 300u);
  }
}

// BracketsInAString passes at limit 2 because only the two brackets outside the quotes count. In
// DeepAfterAString the string holds one escaped backslash, so the next quote really closes it; the
// brackets after it then reach level 4, one past the limit of 3.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextTest,
    ::testing::Values(Case{"Object", R"({"a":[1,2,{"b":null}]})", 128, ""},
                      Case{"LargestDouble", "[1.7976931348623157e308]", 128, ""},
                      Case{"AboveDoubleRange", "[1e400]", 128, "number overflow parsing '1e400'"},
                      Case{"BelowDoubleRange", "-1e400", 128, "number overflow"},
                      Case{"FourHundredDigits", std::string(400, '7'), 128, "more characters"},
                      Case{"Syntax", "{\"a\":", 128, "not valid JSON: [json.exception.parse_error"},
                      Case{"Empty", "", 128, "not valid JSON"}, Case{"AtTheLimit", Arrays(5), 5, ""},
                      Case{"PastTheLimit", Arrays(6), 5, "nested deeper than 5 levels"},
                      Case{"HundredThousand", Arrays(100000), 128, "nested deeper than 128 levels"},
                      Case{"UnclosedHundredThousand", std::string(100000, '{'), 128, "nested deeper than"},
                      Case{"BracketsInAString", R"([["[[[[{{{{"]])", 2, ""},
                      Case{"EscapedQuoteInAString", R"([["\"[[[[\\"]])", 2, ""},
                      Case{"DeepAfterAString", R"([["\\"],[[[]]]])", 3, "nested deeper than 3 levels"}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The largest finite float is about 3.4028e38, so -3.4e38 fits and 3.5e38 does not. Infinity and
// NaN are refused as well.
TEST(JsonTextFloatTest, FitsFloatTellsWhatAFloatCanHold) {
  EXPECT_TRUE(engine::FitsFloat(0));
  EXPECT_TRUE(engine::FitsFloat(-3.4e38));
  EXPECT_FALSE(engine::FitsFloat(3.5e38));
  EXPECT_FALSE(engine::FitsFloat(-1e300));
  EXPECT_FALSE(engine::FitsFloat(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(engine::FitsFloat(std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
