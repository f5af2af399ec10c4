/*
 * Lays out a varying number of children in a grid, one table row per case, and compares the
 * resulting rectangles in canvas units. Each case builds a new parent and its cells, sets the
 * grid's fields and runs one frame, in which the layout takes place. Only then are the parent's
 * height and the cells' places read.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

class GridLayoutGroupTest : public test::UiTestScene {};

// The parent covers (0, 0, 340, 1000), padding 10 all round; 100 x 100 cells 10 apart: three fit across.
TEST_F(GridLayoutGroupTest, PlacesCellsForEachChildCount) {
  using G = GridLayoutGroup;
  struct Case {
    const char* name;
    int count;
    TextAnchor align;
    // Says which corner of the block of cells the first child takes; align places the block as a
    // whole inside the padding.
    G::Corner corner;
    G::Axis axis;
    G::Constraint constraint;
    // Counts only under a fixed constraint: the flexible cases also carry 2, yet put three cells
    // in a row.
    int constraintCount;
    bool fitHeight;
    std::vector<Vec2> expected;  // lower-left corner of each cell
    float parentHeight;
  };
  using A = TextAnchor;
  // The top row lies at 1000 - 10 - 100 = 890, and the next row or column is 110 further on. Two
  // centred cells are 210 wide in the 320 inside the padding, so they start at 10 + 110 / 2 = 65.
  // With five, the block is three wide and the short second row still starts at its left edge. A
  // fitted height is rows, gaps and padding: 2 x 100 + 10 + 20 = 230, or just the padding of 20
  // without children.
  std::vector<Case> cases = {
      {"none", 0, A::UpperLeft, G::Corner::UpperLeft, G::Axis::Horizontal, G::Constraint::Flexible, 2, false, {}, 1000},
      {"one",
       1,
       A::UpperLeft,
       G::Corner::UpperLeft,
       G::Axis::Horizontal,
       G::Constraint::Flexible,
       2,
       false,
       {{10, 890}},
       1000},
      {"a row and one",
       4,
       A::UpperLeft,
       G::Corner::UpperLeft,
       G::Axis::Horizontal,
       G::Constraint::Flexible,
       2,
       false,
       {{10, 890}, {120, 890}, {230, 890}, {10, 780}},
       1000},
      {"two centred",
       2,
       A::UpperCenter,
       G::Corner::UpperLeft,
       G::Axis::Horizontal,
       G::Constraint::Flexible,
       2,
       false,
       {{65, 890}, {175, 890}},
       1000},
      {"five centred",
       5,
       A::UpperCenter,
       G::Corner::UpperLeft,
       G::Axis::Horizontal,
       G::Constraint::Flexible,
       2,
       false,
       {{10, 890}, {120, 890}, {230, 890}, {10, 780}, {120, 780}},
       1000},
      {"two columns",
       3,
       A::UpperLeft,
       G::Corner::UpperLeft,
       G::Axis::Horizontal,
       G::Constraint::FixedColumnCount,
       2,
       false,
       {{10, 890}, {120, 890}, {10, 780}},
       1000},
      {"from the right",
       2,
       A::UpperLeft,
       G::Corner::UpperRight,
       G::Axis::Horizontal,
       G::Constraint::Flexible,
       2,
       false,
       {{120, 890}, {10, 890}},
       1000},
      {"from the bottom",
       4,
       A::UpperLeft,
       G::Corner::LowerLeft,
       G::Axis::Horizontal,
       G::Constraint::Flexible,
       2,
       false,
       {{10, 780}, {120, 780}, {230, 780}, {10, 890}},
       1000},
      {"columns first",
       4,
       A::UpperLeft,
       G::Corner::UpperLeft,
       G::Axis::Vertical,
       G::Constraint::FixedRowCount,
       2,
       false,
       {{10, 890}, {10, 780}, {120, 890}, {120, 780}},
       1000},
      {"fits its height",
       4,
       A::UpperLeft,
       G::Corner::UpperLeft,
       G::Axis::Horizontal,
       G::Constraint::Flexible,
       2,
       true,
       {{10, 120}, {120, 120}, {230, 120}, {10, 10}},
       230},
      {"fits nothing",
       0,
       A::UpperLeft,
       G::Corner::UpperLeft,
       G::Axis::Horizontal,
       G::Constraint::Flexible,
       2,
       true,
       {},
       20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest runs SetUp once per test, so the loop calls it again to begin each case anew.
    SetUp();
    Node* parent = Box(canvasNode, "Grid", {0, 0, 340, 1000}, false);
    std::vector<RectTransform*> kids;
    // The cells start at a place and size that no case expects, so the checks pass only if the
    // grid sets both.
    for (int i = 0; i < c.count; ++i)
      kids.push_back(Box(parent, "cell" + std::to_string(i), {5, 5, 30, 30}, false)->GetComponent<RectTransform>());
    auto* grid = parent->AddComponent<GridLayoutGroup>();
    grid->padding = {10, 10, 10, 10};
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    grid->childAlignment = c.align;
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    grid->constraint = c.constraint;
    grid->constraintCount = c.constraintCount;
    grid->fitHeight = c.fitHeight;
    Frame();
    // Without fitHeight the parent must keep its 1000.
    EXPECT_FLOAT_EQ(parent->GetComponent<RectTransform>()->CanvasRect().h, c.parentHeight);
    for (size_t i = 0; i < kids.size(); ++i) {
      Rect r = kids[i]->CanvasRect();
      EXPECT_NEAR(r.x, c.expected[i].x, 0.01f) << "cell " << i;
      EXPECT_NEAR(r.y, c.expected[i].y, 0.01f) << "cell " << i;
      EXPECT_NEAR(r.w, 100, 0.01f) << "cell " << i;
      EXPECT_NEAR(r.h, 100, 0.01f) << "cell " << i;
    }
  }
}

}  // namespace
}  // namespace engine
