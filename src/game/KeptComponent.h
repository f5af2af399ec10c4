#pragma once
// A component that a frame hook asks its node for again and again (the camera's
// gestures, a person's path agent), kept in a weak handle once found, so the
// search by type runs only when the component changes. The kept one is used
// while it is alive and still on the node asked about; once it is destroyed
// (or the node asked about is another) the node is searched again. A component
// of the type added while the kept one lives is not seen: the kept one stays
// the first of its type, as a search would find it.
#include "platform/core/Handle.h"
#include "platform/core/Node.h"

/// The first component of type T on a node, found once and kept while it lives there.
template <class T>
class KeptComponent {
 public:
  /// The first live T on the node (nullptr for none, or for no node).
  T* On(const engine::Node* node) const {
    if (T* kept = seen.Get(); kept && node && kept->GetNode() == node) return kept;
    return Search(node);
  }

 private:
  // Out of line, so the kept answer above stays a few instructions wherever it is inlined.
  [[gnu::noinline]] T* Search(const engine::Node* node) const {
    if (!node) return nullptr;
    T* found = node->GetComponent<T>();
    seen = found ? found->template Self<T>() : engine::Handle<T>();
    return found;
  }

  mutable engine::Handle<T> seen;
};
