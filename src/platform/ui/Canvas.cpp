/*
 * Keeps the list of awake canvases and converts between canvas units and screen pixels. Awake
 * enters a canvas in a shared registry, from which Main and RootCanvases pick those without a
 * canvas above them; OnDestroy or the destructor takes it out again. The conversions rest on
 * ScaleFactor and ScreenArea, which read the screen size on each call, so a resize needs no update
 * here.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"

namespace engine {

namespace {
// Live canvases in creation order; entries leave in OnDestroy.
std::vector<Canvas*>& Registry() {
  // Holds plain pointers that own nothing, so a canvas has to leave the list before its memory
  // goes.
  static std::vector<Canvas*> canvases;
  return canvases;
}

void Collect(const Node* node, std::vector<Graphic*>& out) {
  if (!node->ActiveSelf()) return;
  // The node's own graphics go in before its children's, which puts parents behind children when
  // drawn in list order.
  for (auto& c : node->Components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled() && !g->IsDestroyed()) out.push_back(g);
  for (auto& child : node->Children()) Collect(child.get(), out);
}
}  // namespace

void Canvas::Awake() {
  // The flag keeps a second Awake from listing the canvas twice.
  if (!registered) Registry().push_back(this);
  registered = true;
}

void Canvas::OnDestroy() {
  Unlist();
}

void Canvas::Unlist() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  registered = false;
}

// A canvas freed without its OnDestroy hook (never awoken, world reset) must not stay listed.
Canvas::~Canvas() {
  if (registered) Unlist();
}

Canvas* Canvas::Main() {
  for (Canvas* c : Registry())
    if (!c->IsDestroyed() && c->IsActiveAndEnabled() && !c->IsNested()) return c;
  return nullptr;
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (!c->IsDestroyed() && !c->IsNested()) out.push_back(c);
  return out;
}

bool Canvas::IsNested() const {
  for (Node* n = GetNode() ? GetNode()->Parent() : nullptr; n; n = n->Parent())
    if (n->GetComponent<Canvas>()) return true;
  return false;
}

float Canvas::ScaleFactor() const {
  if (referenceSize.x <= 0 || referenceSize.y <= 0) return 1;
  // The smaller ratio wins so that both sides fit: 1080 x 2400 pixels for 1440 x 2560 units gives
  // min(0.75, 0.9375) = 0.75.
  return std::min(static_cast<float>(Screen::Width()) / referenceSize.x,
                  static_cast<float>(Screen::Height()) / referenceSize.y);
}

Rect Canvas::ScreenArea() const {
  float s = ScaleFactor();
  float w = referenceSize.x * s;
  float h = referenceSize.y * s;
  // Half of the leftover goes on each side: at 1080 x 2400 the area is 1080 x 1920 and starts at y
  // = 240.
  return {(static_cast<float>(Screen::Width()) - w) * 0.5f, (static_cast<float>(Screen::Height()) - h) * 0.5f, w, h};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPx) const {
  Rect area = ScreenArea();
  float s = ScaleFactor();
  // Measuring from the area's bottom edge flips y: with that area, pixel y 2160 becomes 0 and
  // pixel y 240 becomes 2560.
  return {(screenPx.x - area.x) / s, (area.y + area.h - screenPx.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPt) const {
  Rect area = ScreenArea();
  float s = ScaleFactor();
  return {area.x + canvasPt.x * s, area.y + area.h - canvasPt.y * s};
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
  // The walk does not stop at nested canvases, so their graphics are listed with the root's.
  if (GetNode()) Collect(GetNode(), out);
}

void Canvas::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "referenceSize", referenceSize);
  ctx.Get(fields, "sortingOrder", sortingOrder);
}

}  // namespace engine
