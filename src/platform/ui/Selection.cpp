/*
 * Holds one selected node for the process and tells the old and new nodes when it changes.
 */
#include "platform/ui/Selection.h"

#include "platform/core/Node.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"

namespace engine {

namespace {
Handle<Node>& Selected() {
  static Handle<Node> selected;
  return selected;
}
}  // namespace

Node* Selection::Current() {
  return Selected().Get();
}

void Selection::Set(Node* node) {
  Node* old = Selected().Get();
  if (old == node) return;
  // Stored before the handlers run, so they already see the new selection, and a nested Set from
  // OnDeselect is kept and suppresses the outer OnSelect.
  Selected() = node ? node->Self() : Handle<Node>();
  ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  // A deselect handler may have chosen another node already.
  if (Selected().Get() == node) ExecuteEvents::Execute<ISelectHandler>(node, [](ISelectHandler& h) { h.OnSelect(); });
}

void Selection::Reset() {
  Selected().Reset();
}

}  // namespace engine
