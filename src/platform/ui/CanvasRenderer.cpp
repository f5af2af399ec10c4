/*
 * Draws the root canvases as one layer of the frame. For each canvas it sets the unit mapping,
 * then for each graphic the alpha and clip, because Draw takes these from the context.
 */
#include "platform/ui/CanvasRenderer.h"

#include <algorithm>
#include <vector>

#include "platform/render/FrameRenderer.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"

namespace engine {

namespace {
// Above anything else a game might draw over the world.
constexpr int kUiLayerOrder = 1000;
}  // namespace

void CanvasRenderer::DrawAll(RenderContext& rc) {
  std::vector<Canvas*> canvases = Canvas::RootCanvases();
  // The sort must be stable: RootCanvases returns creation order, and that order decides between
  // equal sortingOrder values.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Graphic*> graphics;
  for (Canvas* canvas : canvases) {
    if (!canvas->IsActiveAndEnabled()) continue;
    rc.SetCanvasMapping(canvas->ScreenArea(), canvas->ScaleFactor());
    graphics.clear();
    canvas->CollectGraphics(graphics);
    for (Graphic* g : graphics) {
      float alpha = CanvasGroup::AlphaAt(g->GetNode());
      // A fully faded graphic is skipped before its clip is computed.
      if (alpha <= 0) continue;
      rc.SetGroupAlpha(alpha);
      rc.SetCanvasClip(RectMask::ClipAt(g->GetNode()));
      g->Draw(rc);
    }
  }
  // Resets alpha and clip so that the last graphic's values do not carry over to whatever uses the
  // context next.
  rc.SetGroupAlpha(1);
  rc.SetCanvasClip(std::nullopt);
}

void CanvasRenderer::Install() {
  FrameRenderer::SetLayer("ui", kUiLayerOrder, &CanvasRenderer::DrawAll);
}

}  // namespace engine
