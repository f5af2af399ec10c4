#pragma once
// Text in a UI rect: UTF-8, Chinese and English, with <color=#RRGGBB> and
// <color=#RRGGBBAA> spans, wrapped inside the rect's width and aligned in it.
// fontSize is in canvas units; glyphs are rendered at the pixel size the
// screen needs, and the layout and glyph pictures are kept until something
// that changes them does.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace engine {

class Texture;

/// A UI text.
class Text : public Graphic {
 public:
  /// The text with optional colour markup.
  std::string text;
  /// Glyph size in canvas units.
  float fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  /// Multiplies the font's distance between lines.
  float lineSpacing = 1;
  /// Shrinks the glyphs, from fontSize down to resizeTextMinSize at most, until the text fits its rect
  /// (a long name in a short box); below that size it overflows as any text does.
  bool resizeTextForBestFit = false;
  /// The smallest glyph size best fit goes down to, in canvas units.
  float resizeTextMinSize = 10;

  /// Lays the text out and draws it into the node's rect.
  void Draw(RenderContext& rc) override;
  /// The lines of the last draw, in pixels of that draw (tests, layout code).
  const std::vector<TextLine>& LastLines() const { return cache.lines; }
  /// The canvas rect the laid-out lines cover when drawn at canvasScale pixels per canvas unit (lays the
  /// text out as a draw would, so it works headless too); zero size for an empty text or no font. It may
  /// stick out of the node's rect when the text does not fit it.
  Rect InkRect(float canvasScale);

  /// Reads text, fontSize, color, alignment, bold, lineSpacing, resizeTextForBestFit, resizeTextMinSize and
  /// raycastTarget.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;
  /// Writes the text for the developer dump.
  void Describe(nlohmann::json& out) const override;

 private:
  struct Cache {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    int widthPx = -1;
    std::vector<TextLine> lines;
    std::vector<std::vector<std::shared_ptr<Texture>>> glyphs;  // one picture per run
    int lineSkip = 0;
    int height = 0;
  };
  void Layout(int pixelSize, int widthPx);
  // Whether the laid-out lines fit a box of these pixels.
  bool FitsIn(int widthPx, float heightPx) const;
  // The size best fit chose, and what it chose it for.
  struct Fit {
    std::string text;
    int maxPx = 0, minPx = 0, widthPx = 0, heightPx = 0;
    bool bold = false;
    float lineSpacing = 0;
    int chosenPx = 0;
  };
  Fit fit;
  // Lays the text out for a scale; false when nothing would be drawn.
  bool LayoutFor(const Rect& r, float canvasScale);
  // Canvas units: distance between lines, one line's height, the block's height and top edge.
  struct Block {
    float step = 0;
    float lineH = 0;
    float height = 0;
    float top = 0;
  };
  Block BlockIn(const Rect& r, float canvasScale) const;
  Cache cache;
};

}  // namespace engine
