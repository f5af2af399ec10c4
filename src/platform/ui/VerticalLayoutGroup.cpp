/*
 * Stacks the children in a column. LayoutNow adds up paddings, child heights and gaps, lets the
 * group fit its height to that total if asked, then shares out the remaining space by
 * childAlignment and places each child.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/core/ReadContext.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::LayoutNow() {
  RectTransform* own = Own();
  if (!own) return;
  std::vector<RectTransform*> children = Children();
  std::vector<Vec2> sizes;
  float total = padding.top + padding.bottom;
  for (RectTransform* c : children) {
    sizes.push_back(c->RectSize());
    total += sizes.back().y;
  }
  if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
  if (fitHeight) FitHeight(total);
  // Read after FitHeight, so that a height changed there counts in the alignment below.
  Vec2 size = own->RectSize();
  float innerW = size.x - padding.left - padding.right;
  // y runs down from the top edge. Height 200, paddings of 10, two children of 30 and spacing 20
  // total 100; centred, the children start at 10 + 100 * 0.5 = 60 and at 110.
  float y = padding.top + (size.y - total) * VerticalFraction(childAlignment);
  for (size_t i = 0; i < children.size(); ++i) {
    float w = childControlWidth ? innerW : sizes[i].x;
    float x = padding.left + (innerW - w) * HorizontalFraction(childAlignment);
    Place(children[i], x, y, w, sizes[i].y);
    y += sizes[i].y + spacing;
  }
}

void VerticalLayoutGroup::Read(const nlohmann::json& fields, ReadContext& ctx) {
  LayoutGroup::Read(fields, ctx);
  ctx.Get(fields, "spacing", spacing);
  ctx.Get(fields, "childControlWidth", childControlWidth);
}

}  // namespace engine
