/*
 * Wraps marked-up text to a rect's width in pixels, aligns the resulting block in canvas units and
 * draws one texture per run. Drawing and ink measurement both go through LayoutFor, which picks a
 * pixel size and fills the shared cache through Layout; BlockIn then reads that cache, so it must
 * come after. Glyph textures are made in Draw alone, which lets measuring run without them.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/ReadContext.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"
#include "platform/resources/FontCache.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Returns early when the inputs match the cached ones, which also keeps the glyph pictures.
// lineSpacing is not compared because wrapping does not use it.
void Text::Layout(int pixelSize, int widthPx) {
  if (cache.text == text && cache.pixelSize == pixelSize && cache.bold == bold && cache.widthPx == widthPx) return;
  FontCache& fonts = FontCache::Shared();
  // Keeps the text with its carriage returns, so that the comparison above matches on the next
  // call.
  cache.text = text;
  cache.pixelSize = pixelSize;
  cache.bold = bold;
  cache.widthPx = widthPx;
  std::string plain;
  plain.reserve(text.size());
  for (char c : text)
    if (c != '\r') plain += c;
  cache.lines = TextLayout::Wrap(TextLayout::Parse(plain), static_cast<float>(widthPx),
                                 [&](std::string_view s) { return fonts.Measure(s, pixelSize, bold); });
  // The glyph pictures are made by the first draw that needs them (a measurement needs none).
  cache.glyphs.clear();
  cache.lineSkip = fonts.LineSkip(pixelSize, bold);
  cache.height = fonts.Height(pixelSize, bold);
}

// Needs a layout with at least one line: size() - 1 is unsigned and would wrap around on an empty
// one.
bool Text::FitsIn(int widthPx, float heightPx) const {
  // The last line counts its full height, not a step: 3 lines with lineSkip 20, lineSpacing 1.5
  // and height 24 make 2 * 30 + 24 = 84 pixels.
  float blockH = static_cast<float>(cache.lineSkip) * lineSpacing * static_cast<float>(cache.lines.size() - 1) +
                 static_cast<float>(cache.height);
  if (blockH > heightPx + 0.5f) return false;
  for (const TextLine& line : cache.lines)
    if (line.width > static_cast<float>(widthPx)) return false;
  return true;
}

// Rejecting s <= 0 here also protects the callers, which divide by s once this has returned true.
bool Text::LayoutFor(const Rect& r, float s) {
  if (s <= 0 || text.empty()) return false;
  int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * s)));
  // A small tolerance keeps a text that exactly fits from wrapping by rounding.
  const int widthPx = std::max(1, static_cast<int>(std::ceil(r.w * s + 0.5f)));
  if (resizeTextForBestFit) {
    // The largest size from fontSize down to resizeTextMinSize at which the text fits its rect, found once
    // for each text, rect and scale.
    const int minPx = std::clamp(static_cast<int>(std::lround(resizeTextMinSize * s)), 1, pixelSize);
    const int heightPx = static_cast<int>(std::floor(r.h * s));
    // lineSpacing belongs to this key, unlike the layout's, because it changes the block's height
    // and so which size fits.
    Fit key{text, pixelSize, minPx, widthPx, heightPx, bold, lineSpacing, 0};
    if (fit.text != key.text || fit.maxPx != key.maxPx || fit.minPx != key.minPx || fit.widthPx != key.widthPx ||
        fit.heightPx != key.heightPx || fit.bold != key.bold || fit.lineSpacing != key.lineSpacing) {
      key.chosenPx = minPx;
      // With fontSize 14, resizeTextMinSize 10 and s = 2 this tries 28 down to 21; 20 is taken
      // untested when none of them fits.
      for (int px = pixelSize; px > minPx; --px) {
        Layout(px, widthPx);
        if (cache.lines.empty() || FitsIn(widthPx, static_cast<float>(heightPx))) {
          key.chosenPx = px;
          break;
        }
      }
      fit = key;
    }
    pixelSize = fit.chosenPx;
  }
  // After a search that found a fit, the cache already holds this size and the call returns at
  // once.
  Layout(pixelSize, widthPx);
  return !cache.lines.empty();
}

Text::Block Text::BlockIn(const Rect& r, float s) const {
  Block b;
  b.step = static_cast<float>(cache.lineSkip) * lineSpacing / s;
  b.lineH = static_cast<float>(cache.height) / s;
  b.height = b.step * static_cast<float>(cache.lines.size() - 1) + b.lineH;
  // A fraction of 0 puts the block's top at the rect's top, 1 its bottom at the rect's bottom. A
  // block of 40 in a rect of 100 at 0.5 starts 30 below the top; one taller than the rect sticks
  // out equally at both ends.
  b.top = r.y + r.h - (r.h - b.height) * VerticalFraction(alignment);
  return b;
}

// Shares the cache with Draw, so measuring at another scale can replace the lines and drop the
// glyph pictures.
Rect Text::InkRect(float s) {
  RectTransform* rt = GetRectTransform();
  if (!rt) return {};
  Rect r = rt->CanvasRect();
  if (!LayoutFor(r, s)) return {};
  Block b = BlockIn(r, s);
  float hx = HorizontalFraction(alignment);
  float left = r.x + r.w, right = r.x;
  for (const TextLine& line : cache.lines) {
    float lineW = line.width / s;
    left = std::min(left, r.x + (r.w - lineW) * hx);
    right = std::max(right, r.x + (r.w - lineW) * hx + lineW);
  }
  if (right < left) return {};
  return {left, b.top - b.height, right - left, b.height};
}

void Text::Draw(RenderContext& rc) {
  RectTransform* rt = GetRectTransform();
  if (!rt || text.empty() || color.a * rc.GroupAlpha() <= 0) return;
  Rect r = rt->CanvasRect();
  float s = rc.CanvasScale();
  if (!LayoutFor(r, s)) return;
  Block b = BlockIn(r, s);
  float hx = HorizontalFraction(alignment);
  // Layout clears the pictures whenever it lays out anew, so a differing count means they must be
  // made for the current lines.
  if (cache.glyphs.size() != cache.lines.size()) {
    FontCache& fonts = FontCache::Shared();
    cache.glyphs.clear();
    for (auto& line : cache.lines) {
      auto& pics = cache.glyphs.emplace_back();
      for (auto& run : line.runs) pics.push_back(fonts.RenderRun(run.text, cache.pixelSize, cache.bold));
    }
  }
  for (size_t i = 0; i < cache.lines.size(); ++i) {
    const TextLine& line = cache.lines[i];
    float lineW = line.width / s;
    Vec2 origin = rc.SnapCanvasPoint({r.x + (r.w - lineW) * hx, b.top - b.step * static_cast<float>(i)});
    for (size_t k = 0; k < line.runs.size(); ++k) {
      const auto& pic = cache.glyphs[i][k];
      if (!pic) continue;
      const TextRun& run = line.runs[k];
      // A run's own colour replaces the text's, but its alpha is still multiplied by the text's,
      // so fading the text fades coloured spans too.
      Color c = run.hasColor ? Color{run.color.r, run.color.g, run.color.b, run.color.a * color.a} : color;
      float w = static_cast<float>(pic->Width()) / s;
      float h = static_cast<float>(pic->Height()) / s;
      // y points up and origin is the line's top left, hence the picture's lower edge at origin.y
      // - h.
      rc.DrawTexture(*pic, {0, 0, 1, 1}, {origin.x + run.x / s, origin.y - h, w, h}, c);
    }
  }
}

void Text::Read(const nlohmann::json& fields, ReadContext& ctx) {
  Graphic::Read(fields, ctx);
  ctx.Get(fields, "text", text);
  ctx.Get(fields, "fontSize", fontSize);
  ctx.Get(fields, "bold", bold);
  ctx.Get(fields, "lineSpacing", lineSpacing);
  ctx.Get(fields, "resizeTextForBestFit", resizeTextForBestFit);
  ctx.Get(fields, "resizeTextMinSize", resizeTextMinSize);
  std::string anchor;
  ctx.Get(fields, "alignment", anchor);
  // An empty or unknown name leaves alignment as it was; only the unknown one is reported.
  if (!anchor.empty()) {
    if (auto a = ParseTextAnchor(anchor))
      alignment = *a;
    else
      ctx.Fail("", "'alignment' must be a TextAnchor name like \"MiddleCenter\", not \"" + anchor + "\"");
  }
}

void Text::Describe(nlohmann::json& out) const {
  out["text"] = text;
}

}  // namespace engine
