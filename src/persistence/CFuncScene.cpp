// CFunc's scene-graph operations, apart from the pure conversions.
#include "persistence/CFunc.h"

#include "platform/core/Node.h"

void CFunc::ClearChildObejct(engine::Node* node) {
  if (!node) return;
  while (node->ChildCount() > 0) engine::DestroyImmediate(node->Child(0));
}
