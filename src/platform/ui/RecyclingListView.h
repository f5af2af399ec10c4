#pragma once
// A long vertical list that keeps only the items in view alive. It sits on a
// ScrollRect's node and lays items of one height out from the top of the
// scroll content; item nodes that scroll out of view are reused for the items
// that come in, and the bind callback fills a node for its new index. Item
// nodes come from a template (itemTemplate, a resource path) or a factory.
// At most ceil(view height / (itemHeight + spacing)) + 1 item nodes exist.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"

namespace engine {

class ScrollRect;

/// A recycling vertical list on a scroll view.
class RecyclingListView : public Component {
 public:
  /// Makes one item node under parent.
  using Factory = std::function<Node*(Node* parent)>;
  /// Fills an item node for the item at index.
  using Binder = std::function<void(Node* item, int index)>;

  /// Template path of an item ("Prefabs/ShopItem"), used when no factory is set.
  std::string itemTemplate;
  /// Height of every item in content units; 0 takes the first item node's own height.
  float itemHeight = 0;
  /// Gap between items.
  float spacing = 0;
  float paddingTop = 0;
  float paddingBottom = 0;

  /// Sets the factory used instead of itemTemplate.
  void SetFactory(Factory f) { factory = std::move(f); }
  /// Sets the bind callback.
  void SetBinder(Binder b) { binder = std::move(b); }
  /// Sets the number of items; the content is resized and the items in view are bound again.
  void SetCount(int count);
  /// Number of items.
  int Count() const { return count; }
  /// Binds every item in view again (the data changed).
  void Refresh();
  /// Scrolls so that item index is at the top of the view (as far as the content allows).
  void ScrollToIndex(int index);
  /// Item nodes alive, in view or waiting for reuse.
  int ItemNodeCount() const { return static_cast<int>(items.size()); }
  /// The node showing item index, or nullptr when it is not in view.
  Node* ItemNode(int index) const;

  /// Reads itemTemplate, itemHeight, spacing, paddingTop and paddingBottom.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;

 protected:
  void LateUpdate() override { Update(false); }

 private:
  struct Item {
    Handle<Node> node;
    int index = -1;
  };
  ScrollRect* Scroll() const;
  Node* Make(Node* content);
  bool MeasureItem(Node* content);
  void ResizeContent();
  void Update(bool rebindAll);
  float Stride() const { return itemHeight + spacing; }

  Factory factory;
  Binder binder;
  int count = 0;
  std::vector<Item> items;
  bool failed = false;         // the template could not be made; reported once
  bool rebindPending = false;  // a rebind asked for while the view had no size
};

}  // namespace engine
