#pragma once
// Text layout without a renderer: colour markup into spans, spans into lines.
//
// Markup: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>, nested or not; the
// innermost colour wins, an open span runs to the end, and anything that is
// not a well-formed tag (a bad colour, a stray </color>, a lone "<") is text.
//
// Wrapping is greedy inside a width: lines break after spaces and between CJK
// characters, never before closing punctuation (，。！？ ...) or after opening
// punctuation (（《“ ...); a word wider than the line is broken between
// characters; "\n" always breaks. Spaces at a wrapped line's end are dropped.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// A piece of text with one colour (or the text's own colour).
struct TextSpan {
  std::string text;
  bool hasColor = false;
  Color color;
  bool operator==(const TextSpan&) const = default;
};

/// A run of one line: text in one colour, at x from the line's start.
struct TextRun {
  std::string text;
  bool hasColor = false;
  Color color;
  float x = 0;
  float width = 0;
};

/// One laid-out line.
struct TextLine {
  std::vector<TextRun> runs;
  float width = 0;
  /// The line's text, runs joined.
  std::string Text() const;
};

/// Pure functions for parsing and wrapping text.
class TextLayout {
 public:
  /// Width of a UTF-8 string in the caller's units.
  using MeasureFn = std::function<float(std::string_view)>;

  /// Splits markup into spans; adjacent text in the same colour is one span.
  static std::vector<TextSpan> Parse(std::string_view markup);
  /// Lays spans out in lines no wider than maxWidth (maxWidth <= 0: break only at "\n").
  static std::vector<TextLine> Wrap(const std::vector<TextSpan>& spans, float maxWidth, const MeasureFn& measure);
  /// Whether a code point is a CJK character (a line may break on either side of it).
  static bool IsCjk(char32_t cp);
  /// Whether a line must not start with this code point.
  static bool NoBreakBefore(char32_t cp);
  /// Whether a line must not end with this code point.
  static bool NoBreakAfter(char32_t cp);
};

}  // namespace engine
