/*
 * Runs tables of HTTP date texts through the parser and compares the answers with seconds since
 * 1970, then checks the day arithmetic and the text form of a local day.
 */
#include "people/HttpDate.h"

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"

namespace {

TEST(HttpDateTest, ParsesRfc1123Dates) {
  // The accepted forms are looser than the usual one: spaces around the text, lower case, a
  // one-digit day, and utc or +0000 in place of GMT all pass.
  const std::pair<const char*, std::time_t> cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},    {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
      {"Thu, 29 Feb 2024 23:59:59 GMT", 1709251199},   {"  mon, 1 Jan 2024 00:00:00 utc ", 1704067200},
      {"Mon, 01 Jan 2024 00:00:00 +0000", 1704067200},
  };
  for (const auto& [text, when] : cases) {
    auto parsed = HttpDate::Parse(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(*parsed, when) << text;
  }
}

TEST(HttpDateTest, RefusesWhatIsNotAnHttpDate) {
  for (const char* text :
       {"", "yesterday", "06 Nov 1994 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:37", "Sun, 06 Nov 1994 08:49:37 PST",
        "Sun, 06 Foo 1994 08:49:37 GMT", "Sun, 30 Feb 2023 08:49:37 GMT", "Sun, 06 Nov 1994 24:00:00 GMT",
        "Sun, 06 Nov 94 08:49:37 GMT", "Sun, 06 Nov 1994 08:49 GMT"})
    EXPECT_FALSE(HttpDate::Parse(text)) << text;
}

TEST(HttpDateTest, CalendarArithmetic) {
  EXPECT_EQ(HttpDate::DaysFromCivil(1970, 1, 1), 0);
  // 30 years of 365 days plus 7 leap days make 10957, and January and February 2000 add 60.
  EXPECT_EQ(HttpDate::DaysFromCivil(2000, 3, 1), 11017);
  EXPECT_EQ(HttpDate::DaysFromCivil(1, 1, 1), -719162);
  EXPECT_TRUE(HttpDate::ValidDate(2000, 2, 29));
  EXPECT_FALSE(HttpDate::ValidDate(1900, 2, 29));
  EXPECT_FALSE(HttpDate::ValidDate(2023, 4, 31));
  EXPECT_FALSE(HttpDate::ValidDate(2023, 0, 1));
}

}  // namespace

TEST(HttpDateLocalDayTest, YearsAlwaysHaveFourDigits) {
  // A local day depends on the time zone, so it is fixed to UTC to give the same days on every
  // machine.
  ScopedEnv tz("TZ", "UTC0");
  struct Case {
    std::time_t when;
    const char* day;
  };
  const Case cases[] = {
      {-62135596800, "0001-01-01"},  // the smallest date-time, what a server without a Date gives
      {-61851686400, "0009-12-31"}, {-59011459200, "0100-01-01"}, {0, "1970-01-01"}, {1710072000, "2024-03-10"},
  };
  for (const Case& c : cases) EXPECT_EQ(HttpDate::LocalDay(c.when), c.day) << c.when;
}
