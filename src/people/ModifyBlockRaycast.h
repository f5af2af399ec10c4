#pragma once
// The tutorial overlay's touch filter: the overlay takes every touch except
// those inside the highlight area, which reach what lies under it.
#include <nlohmann/json_fwd.hpp>

#include "platform/ui/RaycastPassArea.h"

/// Lets touches through the highlight area of the tutorial overlay.
class ModifyBlockRaycast : public engine::RaycastPassArea {
 public:
  /// The area through which touches pass (the same node as passArea).
  engine::Handle<engine::Node>& highLightArea = passArea;

  /// Reads highLightArea (a node path).
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;
};
