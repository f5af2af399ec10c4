/*
 * Shared helpers for layouts: they collect the children to place, position them from the top-left
 * corner and adjust the node's own height. Place and FitHeight only write RectTransform fields;
 * rects are worked out from those when asked for.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/core/JsonText.h"
#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::Own() const {
  return GetNode()->GetComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (auto& child : GetNode()->Children())
    if (child->ActiveSelf() && !child->IsDestroyed())
      if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}

// Adds the difference to sizeDelta.y, so it works with stretched anchors too: needing 300 where
// the rect is 200 high adds 100.
void LayoutGroup::FitHeight(float h) const {
  RectTransform* own = Own();
  // The height is the anchor span's share of the parent plus sizeDelta.y, so adjust the latter.
  if (own) own->sizeDelta.y += h - own->RectSize().y;
}

// Callers measure y downwards while the rect's y points up, hence the minus sign. The pivot is
// what gets positioned: x 10 and width 100 with pivot 0.5 give 60, and y 20 with height 40 gives
// -40.
void LayoutGroup::Place(RectTransform* child, float x, float y, float w, float h) {
  child->anchorMin = child->anchorMax = {0, 1};
  child->sizeDelta = {w, h};
  child->anchoredPosition = {x + w * child->pivot.x, -(y + h * (1 - child->pivot.y))};
}

void LayoutGroup::Read(const nlohmann::json& fields, ReadContext& ctx) {
  if (auto it = fields.find("padding"); it != fields.end()) {
    const nlohmann::json& p = *it;
    bool ok = true;
    // The range is checked on the double before it is narrowed to float.
    if (p.is_number() && FitsFloat(p.get<double>())) {
      float all = p.get<float>();
      padding = {all, all, all, all};
    } else if (p.is_array() && p.size() == 4 && std::all_of(p.begin(), p.end(), [](const nlohmann::json& v) {
                 return v.is_number() && FitsFloat(v.get<double>());
               })) {
      padding = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>()};
    } else if (p.is_object()) {
      ctx.Get(p, "left", padding.left);
      ctx.Get(p, "right", padding.right);
      ctx.Get(p, "top", padding.top);
      ctx.Get(p, "bottom", padding.bottom);
    } else {
      ok = false;
    }
    if (!ok) ctx.Fail("", "'padding' must be a number, [left, right, top, bottom] or {\"left\": ...}");
  }
  std::string align;
  ctx.Get(fields, "childAlignment", align);
  if (!align.empty()) {
    if (auto a = ParseTextAnchor(align))
      childAlignment = *a;
    else
      ctx.Fail("", "'childAlignment' must be a TextAnchor name like \"UpperLeft\", not \"" + align + "\"");
  }
  ctx.Get(fields, "fitHeight", fitHeight);
}

}  // namespace engine
