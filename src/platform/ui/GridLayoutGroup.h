#pragma once
// A grid of equal cells, filled row by row (or column by column) from a
// corner. The number of columns follows the width unless a constraint fixes
// the columns or the rows; the block of cells sits in the padded rect by
// childAlignment.
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/ui/LayoutGroup.h"

namespace engine {

/// Lays the children out in a grid.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  /// Gaps between columns (x) and rows (y).
  Vec2 spacing{0, 0};
  /// The corner the first child goes to.
  Corner startCorner = Corner::UpperLeft;
  /// Horizontal fills a row before the next one; Vertical a column.
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  /// Columns or rows for the fixed constraints.
  int constraintCount = 2;

  /// Places the children now.
  void LayoutNow() override;
  /// Reads cellSize, spacing, startCorner, startAxis, constraint, constraintCount and the LayoutGroup fields.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;
};

}  // namespace engine
