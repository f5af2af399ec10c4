/*
 * Walks the root canvases and their graphics in drawing order and lets each graphic that passes
 * overwrite the previous hit, so the answer is known only after the full walk. Tests on the
 * graphic itself come first; the filter check, which climbs the parents, runs only for graphics
 * under the point.
 */
#include "platform/input/UiRaycaster.h"

#include <algorithm>
#include <vector>

#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace engine {

UiRaycaster::Hit UiRaycaster::Raycast(Vec2 screen) {
  std::vector<Canvas*> canvases = Canvas::RootCanvases();
  // Stable, so canvases with equal sortingOrder keep the order RootCanvases() gave them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  Hit hit;
  std::vector<Graphic*> graphics;
  for (Canvas* canvas : canvases) {
    if (!canvas->IsActiveAndEnabled()) continue;
    Vec2 p = canvas->ScreenToCanvas(screen);
    graphics.clear();
    canvas->CollectGraphics(graphics);
    for (Graphic* g : graphics) {
      Node* n = g->GetNode();
      // A node queued for destruction is gone for the pointer already, like an inactive one.
      if (!g->IsActiveAndEnabled() || n->DestroyQueued() || !g->HitTest(p)) continue;
      if (!CanvasGroup::RaycastsReach(n) || !FiltersAllow(n, p)) continue;
      hit = {n, g, canvas};
    }
  }
  return hit;
}

// Each filter is asked about the node that was hit, not the node it sits on; inactive filters have
// no say.
bool UiRaycaster::FiltersAllow(const Node* node, Vec2 p) {
  for (const Node* n = node; n; n = n->Parent())
    for (auto& c : n->Components())
      if (auto* f = dynamic_cast<const IRaycastFilter*>(c.get()); f && c->IsActiveAndEnabled())
        if (!f->IsRaycastLocationValid(p, node)) return false;
  return true;
}

Canvas* UiRaycaster::CanvasOf(const Node* node) {
  Canvas* found = nullptr;
  // The climb goes on after a match, so an outer canvas replaces a nested one.
  for (const Node* n = node; n; n = n->Parent())
    if (auto* c = n->GetComponent<Canvas>()) found = c;
  return found ? found : Canvas::Main();
}

}  // namespace engine
