/*
 * Arranges the children in a grid of equal cells. LayoutNow settles the columns and rows from the
 * constraint or the free space, works out how many of them the children occupy, aligns that block
 * inside the padding, then turns each child's index into a cell and passes it to Place. Offsets
 * count from the upper-left corner with y growing downwards. Height fitting has to happen before
 * alignment, because it can change the space being aligned in.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ReadContext.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
int CeilDiv(int a, int b) {
  // Rounds up: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines. Zero children give 0, which
  // the callers raise to 1.
  return b > 0 ? (a + b - 1) / b : a;
}

// Reads an enumerator by name; records a failure naming the choices when it is none of them.
template <class E, size_t N>
void GetEnum(const nlohmann::json& fields, const char* key, E& out, const std::pair<const char*, E> (&names)[N],
             ReadContext& ctx) {
  std::string name;
  ctx.Get(fields, key, name);
  // With no name read, out keeps the value it had.
  if (name.empty()) return;
  std::string choices;
  for (auto& [n, v] : names) {
    if (name == n) {
      out = v;
      return;
    }
    choices += std::string(choices.empty() ? "" : ", ") + "\"" + n + "\"";
  }
  ctx.Fail("", std::string("'") + key + "' must be one of " + choices + ", not \"" + name + "\"");
}
}  // namespace

void GridLayoutGroup::LayoutNow() {
  RectTransform* own = Own();
  if (!own) return;
  std::vector<RectTransform*> children = Children();
  int n = static_cast<int>(children.size());
  Vec2 size = own->RectSize();
  float innerW = size.x - padding.left - padding.right;
  float innerH = size.y - padding.top - padding.bottom;
  int cols = 1, rows = 1;
  // At least 1, since the count is used as a divisor below.
  int fixed = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    cols = fixed;
    rows = std::max(1, CeilDiv(n, cols));
  } else if (constraint == Constraint::FixedRowCount) {
    rows = fixed;
    cols = std::max(1, CeilDiv(n, rows));
  } else {
    // As many cells as fit; the small allowance keeps an exact fit from losing a cell to rounding.
    cols = std::max(1, static_cast<int>(std::floor((innerW + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    // A row of cells has one gap fewer than cells, so one gap is added before dividing by cell
    // plus gap: height 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3.
    rows = std::max(1, static_cast<int>(std::floor((innerH + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
  }
  // Cells filled along the start axis before the next line begins.
  int perLine = startAxis == Axis::Horizontal ? cols : rows;
  int usedX = 0, usedY = 0;
  if (startAxis == Axis::Horizontal) {
    usedX = std::clamp(cols, 1, std::max(1, n));
    // When the height follows the content, the rows that fit now must not limit the count: 7
    // children at 3 per line use 3 rows even if only 2 fit at present.
    usedY = fitHeight ? std::max(1, CeilDiv(n, perLine)) : std::clamp(rows, 1, std::max(1, CeilDiv(n, perLine)));
  } else {
    usedY = std::clamp(rows, 1, std::max(1, n));
    usedX = std::clamp(cols, 1, std::max(1, CeilDiv(n, perLine)));
  }
  float needW = static_cast<float>(usedX) * cellSize.x + static_cast<float>(usedX - 1) * spacing.x;
  float needH = static_cast<float>(usedY) * cellSize.y + static_cast<float>(usedY - 1) * spacing.y;
  if (fitHeight) {
    // Without children the height is the padding alone, although needH still holds one cell.
    FitHeight(padding.top + padding.bottom + (n > 0 ? needH : 0));
    // Read the size again, as fitting may have changed it and startY depends on it.
    innerH = own->RectSize().y - padding.top - padding.bottom;
  }
  // The fraction shares out the spare width: 500 inside, 320 needed and a fraction of 0.5 move the
  // block 90 to the right. If the cells need more than there is, the offset turns negative.
  float startX = padding.left + (innerW - needW) * HorizontalFraction(childAlignment);
  float startY = padding.top + (innerH - needH) * VerticalFraction(childAlignment);
  bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    // With 3 per line along the horizontal axis, child 5 lands at x = 2, y = 1.
    int x = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
    int y = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
    // Mirrors within the occupied cells, not the whole grid, so the block stays where the
    // alignment put it; with 3 columns used, x = 2 becomes 0.
    if (fromRight) x = usedX - 1 - x;
    if (fromBottom) y = usedY - 1 - y;
    Place(children[static_cast<size_t>(i)], startX + static_cast<float>(x) * (cellSize.x + spacing.x),
          startY + static_cast<float>(y) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

void GridLayoutGroup::Read(const nlohmann::json& fields, ReadContext& ctx) {
  LayoutGroup::Read(fields, ctx);
  ctx.Get(fields, "cellSize", cellSize);
  ctx.Get(fields, "spacing", spacing);
  ctx.Get(fields, "constraintCount", constraintCount);
  // The order of these tables is also the order in which a failure message lists the choices.
  static const std::pair<const char*, Corner> corners[] = {{"UpperLeft", Corner::UpperLeft},
                                                           {"UpperRight", Corner::UpperRight},
                                                           {"LowerLeft", Corner::LowerLeft},
                                                           {"LowerRight", Corner::LowerRight}};
  static const std::pair<const char*, Axis> axes[] = {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}};
  static const std::pair<const char*, Constraint> constraints[] = {{"Flexible", Constraint::Flexible},
                                                                   {"FixedColumnCount", Constraint::FixedColumnCount},
                                                                   {"FixedRowCount", Constraint::FixedRowCount}};
  GetEnum(fields, "startCorner", startCorner, corners, ctx);
  GetEnum(fields, "startAxis", startAxis, axes, ctx);
  GetEnum(fields, "constraint", constraint, constraints, ctx);
}

}  // namespace engine
