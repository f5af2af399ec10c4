/*
 * Tints a button's image grey and fades the texts below it, with the image's colour itself serving
 * as the record of the current state.
 */
#include "mall/AffordableLook.h"

#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// The grey a button the player cannot pay for is drawn in, and how much its label fades.
constexpr float kGrey = 0.55f;
constexpr float kLabelAlpha = 0.6f;

void FadeTexts(engine::Node* node, float alpha) {
  for (auto& child : node->Children()) {
    if (auto* t = child->GetComponent<engine::Text>()) t->color.a = alpha;
    FadeTexts(child.get(), alpha);
  }
}

}  // namespace

void ShowAffordable(engine::Node* button, bool affordable) {
  if (!button) return;
  auto* image = button->GetComponent<engine::Image>();
  if (!image) return;
  const float shade = affordable ? 1.f : kGrey;
  // A call that changes nothing stops here, without walking the subtree.
  if (image->color.r == shade && image->color.g == shade && image->color.b == shade) return;
  image->color = {shade, shade, shade, image->color.a};
  FadeTexts(button, affordable ? 1.f : kLabelAlpha);
}

bool LooksUnaffordable(const engine::Node* button) {
  auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
  // Red alone is enough, since ShowAffordable sets all three channels alike: 0.55 counts as
  // greyed, 1 does not.
  return image && image->color.r < 1.f;
}
