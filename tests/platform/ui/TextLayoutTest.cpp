/*
 * These tests cover the two stages of text layout without any font: Parse turns markup into
 * coloured spans, and Wrap breaks those spans into lines of positioned runs using a measuring
 * function passed in by the caller. A fake measure of 10 units per code point makes each expected
 * break and offset simple arithmetic. Tables cover the parsing and breaking rules, and a further
 * test checks over several widths that lines stay within the limit and lose only spaces.
 */
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

// The colour is a filler here: the parse test compares colours only where hasColor is set.
TextSpan Plain(const char* t) {
  return {t, false, {}};
}
TextSpan Coloured(const char* t, Color c) {
  return {t, true, c};
}

struct ParseCase {
  const char* markup;
  std::vector<TextSpan> spans;
};

// Colours nest, so a closing tag returns to the enclosing colour. Neighbouring spans of equal
// colour merge into one and empty spans vanish. Eight hex digits carry alpha, 0x80 being 128 /
// 255. A closing tag with nothing open remains as text.
TEST(TextLayoutParseTest, SplitsColourSpansAndKeepsMalformedTagsAsText) {
  const ParseCase cases[] = {
      {"plain text", {Plain("plain text")}},
      {"a<color=#FF0000>b</color>c", {Plain("a"), Coloured("b", kRed), Plain("c")}},
      {"<color=#00ff00>lower case</color>", {Coloured("lower case", kGreen)}},
      {"<color=#FF000080>half</color>", {Coloured("half", {1, 0, 0, 128 / 255.0f})}},
      {"<color=#FF0000>r<color=#00FF00>g</color>r</color>x",
       {Coloured("r", kRed), Coloured("g", kGreen), Coloured("r", kRed), Plain("x")}},
      {"<color=#FF0000>open to the end", {Coloured("open to the end", kRed)}},
      {"<color=#FF0000>a</color><color=#FF0000>b</color>", {Coloured("ab", kRed)}},
      {"<color=#FF0000></color>x", {Plain("x")}},
      {"<color=#FF0000>金币</color>100", {Coloured("金币", kRed), Plain("100")}},
      // Malformed: all of it is text.
      {"<color=#GG0000>x</color>", {Plain("<color=#GG0000>x</color>")}},
      {"<color=#FFF>x", {Plain("<color=#FFF>x")}},
      {"<color=red>x</color>", {Plain("<color=red>x</color>")}},
      {"<color=#FF0000 x", {Plain("<color=#FF0000 x")}},
      {"a</color>b", {Plain("a</color>b")}},
      {"1 < 2 > 0", {Plain("1 < 2 > 0")}},
      {"<color=#FF0000>a</color></color>", {Coloured("a", kRed), Plain("</color>")}},
      {"", {}},
  };
  for (const auto& c : cases) {
    auto spans = TextLayout::Parse(c.markup);
    // A fatal check, because the loop below indexes both lists with the same i.
    ASSERT_EQ(spans.size(), c.spans.size()) << c.markup;
    for (size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EQ(spans[i].text, c.spans[i].text) << c.markup;
      EXPECT_EQ(spans[i].hasColor, c.spans[i].hasColor) << c.markup;
      if (c.spans[i].hasColor) {
        EXPECT_FLOAT_EQ(spans[i].color.r, c.spans[i].color.r) << c.markup;
        EXPECT_FLOAT_EQ(spans[i].color.g, c.spans[i].color.g) << c.markup;
        EXPECT_NEAR(spans[i].color.a, c.spans[i].color.a, 1e-4) << c.markup;
      }
    }
  }
}

// Every code point is 10 units wide.
float Measure(std::string_view s) {
  float w = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a three-byte character
  // such as 你 adds 10 once, for its lead byte.
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) w += 10;
  return w;
}

std::vector<std::string> Lines(const std::string& markup, float width) {
  std::vector<std::string> out;
  for (auto& l : TextLayout::Wrap(TextLayout::Parse(markup), width, Measure)) out.push_back(l.Text());
  return out;
}

// A width of 0 turns wrapping off, leaving only explicit newlines to break lines.
struct WrapCase {
  const char* text;
  float width;
  std::vector<std::string> lines;
};

// At width 35 three letters (30) fit and a fourth would make 40, so a long word is cut every
// three. At width 20 你好 would fit, but the comma may not start a line, so 好 moves down with it. An
// opening quote likewise moves to the line of the character after it. Spaces at a wrap are
// dropped, while those after an explicit newline stay.
TEST(TextLayoutWrapTest, BreaksAtSpacesCjkAndNewlines) {
  const WrapCase cases[] = {
      {"hello world", 200, {"hello world"}},
      {"hello world", 60, {"hello", "world"}},
      {"hello world", 0, {"hello world"}},
      {"a b c", 30, {"a b", "c"}},
      {"ab   cd", 40, {"ab", "cd"}},
      {"abcdefghij", 35, {"abc", "def", "ghi", "j"}},
      {"x abcdefghij", 35, {"x", "abc", "def", "ghi", "j"}},
      {"你好世界", 25, {"你好", "世界"}},
      {"你好世界", 10, {"你", "好", "世", "界"}},
      {"你好，世界", 20, {"你", "好，", "世界"}},
      {"他说“你好”", 30, {"他说", "“你", "好”"}},
      {"金币100个", 40, {"金币", "100个"}},
      {"金币: 100", 50, {"金币:", "100"}},
      {"a\nb", 100, {"a", "b"}},
      {"a\n\nb", 100, {"a", "", "b"}},
      {"a\n  b", 0, {"a", "  b"}},
      {"line\n", 100, {"line", ""}},
      {"", 100, {}},
      {"<color=#FF0000>hello</color> world", 60, {"hello", "world"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

TEST(TextLayoutWrapTest, RunsKeepTheirColourAndPosition) {
  // The first six letters take 60 units, and adding the space and "gh" would reach 90, past the
  // limit of 65. The runs start at 0, 20 and 40, measured from the start of their line.
  auto lines = TextLayout::Wrap(TextLayout::Parse("ab<color=#FF0000>cd</color>ef gh"), 65, Measure);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0].runs.size(), 3u);
  EXPECT_EQ(lines[0].runs[1].text, "cd");
  EXPECT_TRUE(lines[0].runs[1].hasColor);
  EXPECT_EQ(lines[0].runs[1].color, kRed);
  EXPECT_FLOAT_EQ(lines[0].runs[1].x, 20);
  EXPECT_FLOAT_EQ(lines[0].runs[2].x, 40);
  // The space at the wrap is dropped, from the text and from the width.
  EXPECT_EQ(lines[0].runs[2].text, "ef");
  EXPECT_FLOAT_EQ(lines[0].width, 60);
  EXPECT_EQ(lines[1].Text(), "gh");
  EXPECT_FALSE(lines[1].runs[0].hasColor);
}

TEST(TextLayoutWrapTest, NoLineIsWiderThanTheLimitUnlessOneCharacterIs) {
  const char* text = "The mall opens at nine. 商场九点开门，欢迎光临！Prices: 100元 each.";
  // The smallest limit is exactly one character wide. There the rule that keeps punctuation off
  // the start of a line has to give way, since a character plus its comma needs 20.
  for (float w : {10.0f, 25.0f, 50.0f, 90.0f, 130.0f}) {
    auto lines = TextLayout::Wrap(TextLayout::Parse(text), w, Measure);
    std::string joined;
    for (auto& l : lines) {
      EXPECT_LE(l.width, w) << l.Text();
      joined += l.Text();
    }
    // Nothing but spaces is lost.
    std::string expected;
    // Comparing byte by byte works for the Chinese text too, because the byte of a space never
    // occurs inside a multi-byte UTF-8 sequence.
    for (const char* p = text; *p; ++p)
      if (*p != ' ') expected += *p;
    std::string got;
    for (char ch : joined)
      if (ch != ' ') got += ch;
    EXPECT_EQ(got, expected) << w;
  }
}

// Full-width punctuation counts as CJK just as ideographs do; the two no-break checks tell it
// apart from them.
TEST(TextLayoutWrapTest, ClassifiesCjkAndPunctuation) {
  EXPECT_TRUE(TextLayout::IsCjk(U'商'));
  EXPECT_TRUE(TextLayout::IsCjk(U'，'));
  EXPECT_FALSE(TextLayout::IsCjk(U'a'));
  EXPECT_TRUE(TextLayout::NoBreakBefore(U'。'));
  EXPECT_FALSE(TextLayout::NoBreakBefore(U'商'));
  EXPECT_TRUE(TextLayout::NoBreakAfter(U'《'));
}

}  // namespace
}  // namespace engine::test
