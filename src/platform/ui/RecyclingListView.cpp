#include "platform/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Template.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace engine {

ScrollRect* RecyclingListView::Scroll() const {
  return GetNode()->GetComponent<ScrollRect>();
}

Node* RecyclingListView::Make(Node* content) {
  if (failed) return nullptr;
  Node* n = nullptr;
  std::string error;
  if (factory) {
    n = factory(content);
    if (!n) error = "the factory made no node";
  } else if (itemTemplate.empty()) {
    error = "no itemTemplate and no factory";
  } else if (auto t = Template::Load(itemTemplate, &error)) {
    n = t->Instantiate(content, &error);
  }
  if (n && !n->GetComponent<RectTransform>()) {
    error = "an item node has no RectTransform";
    DestroyImmediate(n);
    n = nullptr;
  }
  if (!n) {
    failed = true;
    Log::Error("RecyclingListView " + GetNode()->Path() + ": cannot make an item: " + error);
  }
  return n;
}

// Without an itemHeight the first item node tells it.
bool RecyclingListView::MeasureItem(Node* content) {
  if (itemHeight > 0) return true;
  if (items.empty()) {
    Node* n = Make(content);
    if (!n) return false;
    n->SetActive(false);
    items.push_back({n->Self(), -1});
  }
  Node* first = items.front().node.Get();
  itemHeight = first ? first->GetComponent<RectTransform>()->RectSize().y : 0;
  if (itemHeight > 0) return true;
  if (!failed) Log::Error("RecyclingListView " + GetNode()->Path() + ": items have no height");
  failed = true;
  return false;
}

void RecyclingListView::ResizeContent() {
  ScrollRect* scroll = Scroll();
  RectTransform* rt = scroll && scroll->content ? scroll->content->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  float h = paddingTop + paddingBottom + (count > 0 ? static_cast<float>(count) * Stride() - spacing : 0);
  rt->sizeDelta.y += h - rt->RectSize().y;
}

void RecyclingListView::SetCount(int n) {
  count = std::max(0, n);
  // A shorter list may end above the view: bring it back before choosing what is in view.
  ScrollRect* scroll = Scroll();
  Node* content = scroll ? scroll->content.Get() : nullptr;
  if (content && (count == 0 || MeasureItem(content))) {
    ResizeContent();
    scroll->Clamp();
  }
  Update(true);
}

void RecyclingListView::Refresh() {
  Update(true);
}

void RecyclingListView::ScrollToIndex(int index) {
  ScrollRect* scroll = Scroll();
  Node* content = scroll ? scroll->content.Get() : nullptr;
  RectTransform* rt = content ? content->GetComponent<RectTransform>() : nullptr;
  if (!rt || count == 0 || !MeasureItem(content)) return;
  ResizeContent();
  index = std::clamp(index, 0, count - 1);
  // The content's top must sit this far (content units) above the view's top.
  float want = paddingTop + static_cast<float>(index) * Stride();
  Rect c = rt->CanvasRect();
  Rect v = scroll->ViewRect();
  float perUnit = rt->RectSize().y > 0 ? c.h / rt->RectSize().y : 1;
  float now = ((c.y + c.h) - (v.y + v.h)) / perUnit;
  rt->anchoredPosition.y += (want - now) * content->LocalScale().y;
  scroll->StopMovement();
  scroll->Clamp();
  Update(false);
}

Node* RecyclingListView::ItemNode(int index) const {
  for (const Item& it : items)
    if (it.index == index && it.index >= 0) return it.node.Get();
  return nullptr;
}

void RecyclingListView::Update(bool rebindAll) {
  ScrollRect* scroll = Scroll();
  Node* content = scroll ? scroll->content.Get() : nullptr;
  RectTransform* rt = content ? content->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  std::erase_if(items, [](const Item& it) { return !it.node; });
  if (count > 0 && !MeasureItem(content)) return;
  ResizeContent();
  int first = 0, last = -1;
  if (count > 0) {
    // The slice of the content (content units from its top) that the view shows.
    Rect c = rt->CanvasRect();
    Rect v = scroll->ViewRect();
    float perUnit = rt->RectSize().y > 0 ? c.h / rt->RectSize().y : 1;
    // A view scaled to nothing (a window growing in from scale 0) shows no item: wait until it has a size,
    // then bind everything in view.
    if (!(perUnit > 0) || !std::isfinite(perUnit)) {
      rebindPending = rebindPending || rebindAll;
      return;
    }
    rebindAll = rebindAll || rebindPending;
    rebindPending = false;
    float top = ((c.y + c.h) - (v.y + v.h)) / perUnit;
    float bottom = top + v.h / perUnit;
    first = std::max(0, static_cast<int>(std::floor((top - paddingTop) / Stride())));
    // An item that only touches the view's bottom edge is not in view.
    last = std::min(count - 1, static_cast<int>(std::ceil((bottom - paddingTop) / Stride() - 1e-4f)) - 1);
  }
  // Room for every item in view, so that the pointers below stay valid.
  items.reserve(items.size() + static_cast<size_t>(std::max(0, last - first + 1)));
  std::vector<Item*> spare;
  for (Item& it : items) {
    if (it.index < first || it.index > last) it.index = -1;
    if (it.index < 0) spare.push_back(&it);
  }
  std::vector<std::pair<Handle<Node>, int>> toBind;
  for (int i = first; i <= last; ++i) {
    Item* item = nullptr;
    for (Item& it : items)
      if (it.index == i) item = &it;
    bool fresh = item == nullptr;
    if (fresh) {
      if (!spare.empty()) {
        item = spare.back();
        spare.pop_back();
      } else if (Node* n = Make(content)) {
        items.push_back({n->Self(), -1});
        item = &items.back();
      } else {
        break;
      }
      item->index = i;
    }
    Node* n = item->node.Get();
    auto* irt = n->GetComponent<RectTransform>();
    irt->anchorMin.y = irt->anchorMax.y = 1;
    irt->pivot.y = 1;
    irt->sizeDelta.y = itemHeight;
    irt->anchoredPosition.y = -(paddingTop + static_cast<float>(i) * Stride());
    if (!n->ActiveSelf()) n->SetActive(true);
    if (fresh || rebindAll) toBind.push_back({n->Self(), i});
  }
  for (Item* it : spare)
    if (Node* n = it->node.Get(); n && n->ActiveSelf()) n->SetActive(false);
  // Binding last: a binder may do anything, the bookkeeping above is complete by now.
  if (binder)
    for (auto& [h, i] : toBind)
      if (Node* n = h.Get()) binder(n, i);
}

void RecyclingListView::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "itemTemplate", itemTemplate);
  ctx.Get(fields, "itemHeight", itemHeight);
  ctx.Get(fields, "spacing", spacing);
  ctx.Get(fields, "paddingTop", paddingTop);
  ctx.Get(fields, "paddingBottom", paddingBottom);
}

}  // namespace engine
