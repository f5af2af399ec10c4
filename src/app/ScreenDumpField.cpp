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

bool Covers(const Rect& outer, const Rect& inner) {
  constexpr float slack = 0.5f;
  return outer.w > 0 && outer.h > 0 && outer.x <= inner.x + slack && outer.y <= inner.y + slack &&
         outer.x + outer.w >= inner.x + inner.w - slack && outer.y + outer.h >= inner.y + inner.h - slack;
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
    bool hidden = false;
    for (size_t j = i + 1; j < drawn.size() && !hidden; ++j) hidden = isOpaque[j] && Covers(opaque[j], rect);
    if (hidden) continue;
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
