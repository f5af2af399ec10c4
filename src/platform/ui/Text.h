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

  /// Lays the text out and draws it into the node's rect.
  void Draw(RenderContext& rc) override;
  /// The lines of the last draw, in pixels of that draw (tests, layout code).
  const std::vector<TextLine>& LastLines() const { return cache.lines; }

  /// Reads text, fontSize, color, alignment, bold, lineSpacing and raycastTarget.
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
  Cache cache;
};

}  // namespace engine
