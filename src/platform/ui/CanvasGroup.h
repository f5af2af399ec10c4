#pragma once
// A switch over a whole UI subtree: its alpha multiplies everything below, and
// it can make the subtree let pointer events through (blocksRaycasts false)
// or ignore them (interactable false). Groups nest: the first group with
// ignoreParentGroups stops the walk up.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"

namespace engine {

/// Alpha and pointer switches for a node and everything below it.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  /// Whether the controls below respond; false keeps them from acting, but they still catch the pointer.
  bool interactable = true;
  /// Whether the graphics below can be hit; false lets the pointer through to what lies underneath.
  bool blocksRaycasts = true;
  /// Whether this group ignores the groups above it.
  bool ignoreParentGroups = false;

  /// Whether the graphics of a node can be hit: no enabled group on it or above has blocksRaycasts false.
  static bool RaycastsReach(const Node* node);
  /// Whether the controls of a node may act: no enabled group on it or above has interactable false.
  static bool InteractableAt(const Node* node);
  /// Whether pointer events reach a node at all: both of the above.
  static bool PointerEventsReach(const Node* node);
  /// The product of the alphas of the enabled groups on the node and above it.
  static float AlphaAt(const Node* node);

  /// Reads alpha, interactable, blocksRaycasts and ignoreParentGroups.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;
};

}  // namespace engine
