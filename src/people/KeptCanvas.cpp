/*
 * Answers repeated canvas lookups from a stored result. Of returns the stored canvas while
 * ChainHolds confirms the node's ancestry, and otherwise searches again and records both anew.
 */
#include "people/KeptCanvas.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/input/UiRaycaster.h"
#include "platform/ui/Canvas.h"

engine::Canvas* KeptCanvas::Of(const engine::Node* node) const {
  // Leaves the kept canvas and chain as they are, so a null query does not spoil the next real
  // one.
  if (!node) return engine::UiRaycaster::CanvasOf(nullptr);
  if (engine::Canvas* kept = canvas.Get(); kept && ChainHolds(node)) return kept;
  engine::Canvas* found = engine::UiRaycaster::CanvasOf(node);
  chain.clear();
  for (const engine::Node* n = node; n; n = n->Parent()) chain.emplace_back(n->shared_from_this());
  // Only a canvas on the chain is kept: the main canvas that stands in for none can change freely.
  const engine::Node* on = found ? found->GetNode() : nullptr;
  const bool onChain = on && std::any_of(chain.begin(), chain.end(),
                                         [on](const engine::Handle<const engine::Node>& k) { return k.Get() == on; });
  canvas = onChain ? found->Self<engine::Canvas>() : engine::Handle<engine::Canvas>();
  return found;
}

// Walks the live ancestry and the stored chain in step; a longer path or a different node fails
// inside the loop, a shorter path at the final test.
bool KeptCanvas::ChainHolds(const engine::Node* node) const {
  auto it = chain.begin();
  for (const engine::Node* n = node; n; n = n->Parent(), ++it)
    if (it == chain.end() || it->Get() != n) return false;
  return it == chain.end();
}
