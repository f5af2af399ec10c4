#include "app/ScreenDumpField.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Node.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace {

using engine::Rect;

// A canvas rect (lower-left origin, y up) in screen pixels (top-left origin, y down).
Rect ToScreen(const engine::Canvas& canvas, Rect r) {
  engine::Vec2 topLeft = canvas.CanvasToScreen({r.x, r.y + r.h});
  float s = canvas.ScaleFactor();
  return {topLeft.x, topLeft.y, r.w * s, r.h * s};
}

// What of r still shows past an opaque cover: r itself when the cover leaves no rectangle's worth of r
// behind (a hole in the middle, a corner), else the band of r the cover does not reach (empty when it
// covers r whole).
Rect Uncovered(Rect r, const Rect& cover) {
  constexpr float slack = 0.5f;
  if (cover.w <= 0 || cover.h <= 0) return r;
  const float r1 = r.x + r.w, b1 = r.y + r.h, c1 = cover.x + cover.w, d1 = cover.y + cover.h;
  const bool spansX = cover.x <= r.x + slack && c1 >= r1 - slack;
  const bool spansY = cover.y <= r.y + slack && d1 >= b1 - slack;
  if (spansX && spansY) return {r.x, r.y, 0, 0};
  if (spansY && cover.x <= r.x + slack && c1 > r.x) return {c1, r.y, std::max(0.f, r1 - c1), r.h};
  if (spansY && c1 >= r1 - slack && cover.x < r1) return {r.x, r.y, std::max(0.f, cover.x - r.x), r.h};
  if (spansX && cover.y <= r.y + slack && d1 > r.y) return {r.x, d1, r.w, std::max(0.f, b1 - d1)};
  if (spansX && d1 >= b1 - slack && cover.y < b1) return {r.x, r.y, r.w, std::max(0.f, cover.y - r.y)};
  return r;
}

// Where an opaque picture hides what lies under it, in screen pixels; nullopt for a picture that lets
// something show through (translucent, cut by a fill, fitted inside its rect).
std::optional<Rect> OpaqueArea(const engine::Canvas& canvas, const engine::Image& image) {
  const engine::Node* node = image.GetNode();
  if (image.color.a * engine::CanvasGroup::AlphaAt(node) < 0.99f) return std::nullopt;
  if (image.preserveAspect) return std::nullopt;
  if (image.fillMethod != engine::FillMethod::None && image.fillAmount < 1) return std::nullopt;
  auto* rt = image.GetRectTransform();
  if (!rt || rt->CanvasRotation() != 0) return std::nullopt;
  Rect r = rt->CanvasRect();
  if (auto clip = engine::RectMask::ClipAt(node)) r = engine::Intersect(r, *clip);
  return ToScreen(canvas, r);
}

std::string PlainText(const std::string& markup) {
  std::string plain;
  for (const auto& span : engine::TextLayout::Parse(markup)) plain += span.text;
  return plain;
}

nlohmann::json RectJson(const Rect& r) {
  auto round = [](float v) { return std::round(v * 10) / 10; };
  return {round(r.x), round(r.y), round(r.w), round(r.h)};
}

}  // namespace

std::vector<ScreenText> VisibleScreenTexts() {
  std::vector<engine::Canvas*> canvases = engine::Canvas::RootCanvases();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const engine::Canvas* a, const engine::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  const Rect screen{0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};

  // Every graphic in the order the frame draws them, with the canvas it is drawn on.
  struct Drawn {
    engine::Graphic* graphic;
    const engine::Canvas* canvas;
  };
  std::vector<Drawn> drawn;
  std::vector<engine::Graphic*> graphics;
  for (engine::Canvas* canvas : canvases) {
    if (!canvas->IsActiveAndEnabled()) continue;
    graphics.clear();
    canvas->CollectGraphics(graphics);
    for (engine::Graphic* g : graphics) drawn.push_back({g, canvas});
  }

  std::vector<ScreenText> out;
  std::vector<Rect> opaque(drawn.size());
  std::vector<bool> isOpaque(drawn.size(), false);
  for (size_t i = 0; i < drawn.size(); ++i)
    if (auto* image = dynamic_cast<engine::Image*>(drawn[i].graphic))
      if (auto area = OpaqueArea(*drawn[i].canvas, *image)) {
        opaque[i] = *area;
        isOpaque[i] = true;
      }

  for (size_t i = 0; i < drawn.size(); ++i) {
    auto* text = dynamic_cast<engine::Text*>(drawn[i].graphic);
    if (!text || text->text.empty()) continue;
    const engine::Node* node = text->GetNode();
    if (text->color.a * engine::CanvasGroup::AlphaAt(node) <= 0) continue;
    const engine::Canvas& canvas = *drawn[i].canvas;
    Rect inkCanvas = text->InkRect(canvas.ScaleFactor());
    if (inkCanvas.w <= 0 || inkCanvas.h <= 0) continue;
    Rect visible = inkCanvas;
    if (auto clip = engine::RectMask::ClipAt(node)) visible = engine::Intersect(visible, *clip);
    Rect rect = engine::Intersect(ToScreen(canvas, visible), screen);
    if (rect.w <= 0 || rect.h <= 0) continue;
    for (size_t j = i + 1; j < drawn.size() && rect.w > 0 && rect.h > 0; ++j)
      if (isOpaque[j]) rect = Uncovered(rect, opaque[j]);
    if (rect.w <= 0 || rect.h <= 0) continue;
    ScreenText t;
    t.text = PlainText(text->text);
    t.path = node->Path();
    t.rect = rect;
    t.box = ToScreen(canvas, text->GetRectTransform()->CanvasRect());
    t.ink = ToScreen(canvas, inkCanvas);
    t.element = text;
    out.push_back(std::move(t));
  }
  return out;
}

nlohmann::json ScreenDumpField() {
  nlohmann::json list = nlohmann::json::array();
  for (const ScreenText& t : VisibleScreenTexts())
    list.push_back({{"text", t.text}, {"rect", RectJson(t.rect)}, {"box", RectJson(t.box)}, {"path", t.path}});
  return list;
}
