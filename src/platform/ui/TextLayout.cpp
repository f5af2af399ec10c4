/*
 * Turns colour markup into wrapped, measured lines. Parse cuts the markup into coloured spans;
 * Wrap decodes these into one glyph list, groups the glyphs into unbreakable units, fills lines
 * greedily as glyph ranges, and cuts each range back into runs at span borders. Glyph indices run
 * across spans, so a word that changes colour midway still wraps as one piece. All widths come
 * from the caller's measure function, in its units.
 */
#include "platform/ui/TextLayout.h"

#include <optional>

#include "platform/core/Color.h"

namespace engine {

namespace {
struct Glyph {
  size_t span;
  size_t begin;  // byte offset in the span's text
  size_t size;
  char32_t cp;
};

// Decodes one UTF-8 sequence at i; a broken byte stands for itself.
char32_t Decode(std::string_view s, size_t i, size_t& len) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the length; 0 marks a byte that cannot lead. Each failure sets
  // len to 1, so the caller's loop moves on.
  int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    len = 1;
    return c;
  }
  // The mask keeps the lead byte's payload bits. E3 80 82 gives 3, then 0xC0, then 0x3002.
  char32_t cp = n == 1 ? c : c & (0x7F >> n);
  for (int k = 1; k < n; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc >> 6) != 2) {
      len = 1;
      return c;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  len = static_cast<size_t>(n);
  return cp;
}

// "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at i: the colour and the tag length.
std::optional<Color> OpenTag(std::string_view s, size_t i, size_t& len) {
  constexpr std::string_view head = "<color=#";
  if (s.substr(i, head.size()) != head) return std::nullopt;
  size_t close = s.find('>', i);
  if (close == std::string_view::npos) return std::nullopt;
  // hex keeps the "#", hence the lengths 7 and 9. In "<color=#FF0000>" the ">" is at offset 14, so
  // hex has 14 - 7 = 7 characters and the tag 15.
  std::string_view hex = s.substr(i + head.size() - 1, close - (i + head.size() - 1));
  if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
  auto c = ParseHexColor(hex);
  if (c) len = close - i + 1;
  return c;
}

bool IsSpace(char32_t cp) {
  // A no-break space is not listed, so it stays inside its word.
  return cp == ' ' || cp == '\t' || cp == 0x3000;
}

struct Unit {
  size_t begin = 0, end = 0, spaceEnd = 0;  // glyph indices: [begin, end) body, [end, spaceEnd) spaces
  bool newline = false;
};
}  // namespace

std::string TextLine::Text() const {
  std::string s;
  for (auto& r : runs) s += r.text;
  return s;
}

bool TextLayout::IsCjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

bool TextLayout::NoBreakBefore(char32_t cp) {
  static constexpr std::u32string_view closing = U"，。、！？；：）」』】》〉〕…～ー・”’,.!?;:)]}%";
  return closing.find(cp) != std::u32string_view::npos;
}

bool TextLayout::NoBreakAfter(char32_t cp) {
  static constexpr std::u32string_view opening = U"（「『【《〈〔“‘([{";
  return opening.find(cp) != std::u32string_view::npos;
}

std::vector<TextSpan> TextLayout::Parse(std::string_view s) {
  std::vector<TextSpan> spans;
  std::vector<Color> stack;
  // Adds text in the innermost open colour, so it must run before the stack is pushed or popped.
  // Text in the last span's colour joins that span: "a<color=#FF0000></color>b" becomes the single
  // span "ab".
  auto add = [&](std::string_view text) {
    if (text.empty()) return;
    bool has = !stack.empty();
    Color c = has ? stack.back() : Color{};
    if (!spans.empty() && spans.back().hasColor == has && (!has || spans.back().color == c))
      spans.back().text += text;
    else
      spans.push_back({std::string(text), has, c});
  };
  constexpr std::string_view closeTag = "</color>";
  // Start of the text not yet added. A failed tag just advances i, which leaves its characters in
  // the next piece.
  size_t plain = 0;
  for (size_t i = 0; i < s.size();) {
    size_t len = 0;
    if (s[i] == '<') {
      if (auto c = OpenTag(s, i, len)) {
        add(s.substr(plain, i - plain));
        stack.push_back(*c);
        plain = i += len;
        continue;
      }
      if (!stack.empty() && s.substr(i, closeTag.size()) == closeTag) {
        add(s.substr(plain, i - plain));
        stack.pop_back();
        plain = i += closeTag.size();
        continue;
      }
    }
    ++i;
  }
  add(s.substr(plain));
  return spans;
}

std::vector<TextLine> TextLayout::Wrap(const std::vector<TextSpan>& spans, float maxWidth, const MeasureFn& measure) {
  std::vector<Glyph> glyphs;
  for (size_t si = 0; si < spans.size(); ++si) {
    const std::string& t = spans[si].text;
    for (size_t i = 0; i < t.size();) {
      size_t len = 1;
      char32_t cp = Decode(t, i, len);
      glyphs.push_back({si, i, len, cp});
      i += len;
    }
  }
  // Width of glyphs [a, b), measured a span at a time.
  auto width = [&](size_t a, size_t b) {
    float w = 0;
    while (a < b) {
      size_t e = a;
      while (e < b && glyphs[e].span == glyphs[a].span) ++e;
      const Glyph& last = glyphs[e - 1];
      w += measure(std::string_view(spans[glyphs[a].span].text)
                       .substr(glyphs[a].begin, last.begin + last.size - glyphs[a].begin));
      a = e;
    }
    return w;
  };

  // Units: the pieces a line may not be broken inside (a word, or one CJK character with its punctuation).
  std::vector<Unit> units;
  bool glueNext = false;
  char32_t prev = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    char32_t cp = glyphs[i].cp;
    if (cp == '\n') {
      // A newline unit has an empty body and keeps the "\n" in its space part, so the next line
      // starts at spaceEnd, past it.
      units.push_back({i, i, i + 1, true});
      glueNext = false;
      prev = 0;
      continue;
    }
    if (IsSpace(cp)) {
      // Spaces belong to the unit before them; at the start of a line they get a unit with no
      // body.
      if (units.empty() || units.back().newline) units.push_back({i, i, i});
      units.back().spaceEnd = i + 1;
      glueNext = false;
      continue;
    }
    Unit* cur = units.empty() || units.back().newline ? nullptr : &units.back();
    // A space before the glyph always starts a new unit, even for closing punctuation. Otherwise a
    // break needs a CJK character on either side and no punctuation rule against it: "你好，世" gives
    // 你, 好， and 世.
    bool fresh = !cur || cur->spaceEnd > cur->end || (!glueNext && (IsCjk(cp) || IsCjk(prev)) && !NoBreakBefore(cp));
    if (fresh)
      units.push_back({i, i + 1, i + 1});
    else
      cur->end = cur->spaceEnd = i + 1;
    glueNext = NoBreakAfter(cp);
    prev = cp;
  }

  // Greedy lines over glyph ranges.
  std::vector<std::pair<size_t, size_t>> ranges;
  size_t lineBegin = 0, lineEnd = 0;
  float x = 0;
  bool empty = true;
  // Closes the line at lineEnd and opens the next at nextBegin; glyphs between the two appear on
  // neither.
  auto endLine = [&](size_t nextBegin) {
    ranges.push_back({lineBegin, lineEnd});
    lineBegin = lineEnd = nextBegin;
    x = 0;
    empty = true;
  };
  for (const Unit& u : units) {
    if (u.newline) {
      // Runs even when the line is empty, so "a\n\nb" keeps its blank middle line.
      endLine(u.spaceEnd);
      continue;
    }
    float body = width(u.begin, u.end);
    // A unit that fits exactly stays, and the empty test avoids a blank line before a unit that is
    // itself too wide.
    if (maxWidth > 0 && !empty && x + body > maxWidth) endLine(u.begin);
    if (maxWidth > 0 && body > maxWidth) {
      // Too wide for any line: break it between characters, one at least per line.
      for (size_t g = u.begin; g < u.end; ++g) {
        float gw = width(g, g + 1);
        // With maxWidth 10 and glyphs 4 wide, "abcde" becomes "ab", "cd", "e". A glyph wider than
        // the line still gets placed, as an empty line is never ended here.
        if (!empty && x + gw > maxWidth) endLine(g);
        x += gw;
        lineEnd = g + 1;
        empty = false;
      }
    } else {
      x += body;
      lineEnd = u.end;
      empty = empty && u.end == u.begin;
    }
    // Spaces count towards the next unit on this line only; a wrapped line drops them.
    if (u.spaceEnd > u.end) {
      float sw = width(u.end, u.spaceEnd);
      if (maxWidth > 0 && x + sw > maxWidth && !empty) {
        endLine(u.spaceEnd);
        continue;
      }
      x += sw;
      lineEnd = u.spaceEnd;
      empty = false;
    }
  }
  // The last line is still open here. "a\n" therefore gives two lines, the second without runs,
  // while no glyphs give no lines.
  if (!glyphs.empty()) ranges.push_back({lineBegin, lineEnd});

  std::vector<TextLine> lines;
  for (auto [a, b] : ranges) {
    // Trailing spaces of a line never show and never count.
    while (b > a && IsSpace(glyphs[b - 1].cp)) --b;
    TextLine line;
    while (a < b) {
      size_t e = a;
      while (e < b && glyphs[e].span == glyphs[a].span) ++e;
      const TextSpan& sp = spans[glyphs[a].span];
      const Glyph& last = glyphs[e - 1];
      // x is the width of the runs before this one: runs 30 and 20 wide start at 0 and 30.
      TextRun run{sp.text.substr(glyphs[a].begin, last.begin + last.size - glyphs[a].begin), sp.hasColor, sp.color,
                  line.width, 0};
      run.width = measure(run.text);
      line.width += run.width;
      line.runs.push_back(std::move(run));
      a = e;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace engine
