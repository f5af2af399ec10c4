#pragma once
// A column: children one under the other from the top, spacing apart, each
// keeping its height; with childControlWidth they are stretched to the padded
// width, otherwise they keep their width and childAlignment places them.
#include <nlohmann/json_fwd.hpp>

#include "platform/ui/LayoutGroup.h"

namespace engine {

/// Lays the children out in a column.
class VerticalLayoutGroup : public LayoutGroup {
 public:
  /// Gap between two children, canvas units.
  float spacing = 0;
  /// Stretches every child to the padded width.
  bool childControlWidth = false;

  /// Places the children now.
  void LayoutNow() override;
  /// Reads spacing, childControlWidth and the LayoutGroup fields.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;
};

}  // namespace engine
