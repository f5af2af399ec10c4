/*
 * These tests pin down how the UTF-8 editing helpers count, shorten and filter strings, including
 * malformed ones. Lengths and limits are in code points, not bytes.
 */
#include "platform/ui/Utf8Edit.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8EditTest, LengthCountsCodePoints) {
  struct Case {
    const char* s;
    int n;
  };
  // Bytes that form no valid character count one each, so the truncated pair \xe4\xbd has length
  // 2.
  for (Case c :
       {Case{"", 0}, Case{"abc", 3}, Case{"礼包码", 3}, Case{"é😀a", 3}, Case{"a\xff", 2}, Case{"\xe4\xbd", 2}}) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(Utf8Length(c.s), c.n);
  }
}

TEST(Utf8EditTest, PopBackTakesAWholeCharacterOrOneStrayByte) {
  struct Case {
    std::string s;
    std::string after;
  };
  // A truncated sequence loses just its last byte, and so does a run of lone continuation bytes.
  for (const Case& c : {Case{"a你", "a"}, Case{"😀", ""}, Case{"a\xbd", "a"}, Case{"\xe4\xbd", "\xe4"},
                        Case{"\x80\x80\x80\x80", "\x80\x80\x80"}}) {
    std::string s = c.s;
    EXPECT_TRUE(Utf8PopBack(s));
    EXPECT_EQ(s, c.after);
  }
  std::string empty;
  EXPECT_FALSE(Utf8PopBack(empty));
}

TEST(Utf8EditTest, PrefixNeverCutsACharacter) {
  EXPECT_EQ(Utf8Prefix("礼包码", 2), "礼包");
  EXPECT_EQ(Utf8Prefix("ab", 5), "ab");
  EXPECT_EQ(Utf8Prefix("ab", 0), "");
}

TEST(Utf8EditTest, CleanLineDropsControlsAndInvalidSequences) {
  // Line breaks are removed outright, with no space put in their place.
  EXPECT_EQ(Utf8CleanLine("a\r\nb"), "ab");
  EXPECT_EQ(Utf8CleanLine("\xc0\xafx"), "x");      // overlong "/"
  EXPECT_EQ(Utf8CleanLine("\xed\xa0\x80y"), "y");  // a surrogate
  EXPECT_EQ(Utf8CleanLine("中\x7f文"), "中文");
}

}  // namespace
}  // namespace engine
