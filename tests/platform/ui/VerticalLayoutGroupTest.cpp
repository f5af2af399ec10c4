/*
 * These tests check where a vertical layout group puts its children and how tall it makes its
 * parent. Each table case builds a parent with deliberately misplaced children, adds the group,
 * runs one frame and compares the resulting canvas rects. The parent's lower-left corner is at the
 * canvas origin, so the expected rects read the same in both spaces, with y running up. A last
 * test separates the per-frame layout, which respects the enabled flag, from an explicit call.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

class VerticalLayoutGroupTest : public test::UiTestScene {};

// The parent covers (0, 0, 400, 1000); padding left 10, right 20, top 30, bottom 40; spacing 5.
TEST_F(VerticalLayoutGroupTest, PlacesActiveChildrenInAColumn) {
  struct Case {
    const char* name;
    std::vector<Vec2> sizes;
    TextAnchor align;
    bool controlWidth;
    bool fitHeight;
    int inactive;  // index of a child switched off, or -1
    std::vector<Rect> expected;
    float parentHeight;
  };
  using A = TextAnchor;
  // From the top, the first child's lower edge is 1000 - 30 - 50 = 920 and the next is 920 - 5 -
  // 50 = 865. Lower right gives x = 400 - 20 - 100 = 280, with the last child resting on the
  // bottom padding at 40. In the middle case two children take 105 of the 930 free units, leaving
  // 412.5 below them, so the lower one sits at 452.5. Fitting three gives 30 + 150 + 10 + 40 =
  // 230, and fitting none leaves just the padding, 70.
  std::vector<Case> cases = {
      {"none", {}, A::UpperLeft, false, false, -1, {}, 1000},
      {"three from the top",
       {{100, 50}, {100, 50}, {100, 50}},
       A::UpperLeft,
       false,
       false,
       -1,
       {{10, 920, 100, 50}, {10, 865, 100, 50}, {10, 810, 100, 50}},
       1000},
      {"heights differ",
       {{100, 50}, {100, 80}},
       A::UpperLeft,
       false,
       false,
       -1,
       {{10, 920, 100, 50}, {10, 835, 100, 80}},
       1000},
      {"centred", {{100, 50}}, A::UpperCenter, false, false, -1, {{145, 920, 100, 50}}, 1000},
      {"lower right",
       {{100, 50}, {100, 50}},
       A::LowerRight,
       false,
       false,
       -1,
       {{280, 95, 100, 50}, {280, 40, 100, 50}},
       1000},
      {"middle",
       {{100, 50}, {100, 50}},
       A::MiddleLeft,
       false,
       false,
       -1,
       {{10, 507.5f, 100, 50}, {10, 452.5f, 100, 50}},
       1000},
      {"stretched to the width", {{100, 50}}, A::UpperLeft, true, false, -1, {{10, 920, 370, 50}}, 1000},
      {"inactive child skipped",
       {{100, 50}, {100, 50}, {100, 50}},
       A::UpperLeft,
       false,
       false,
       1,
       {{10, 920, 100, 50}, {0, 0, 0, 0}, {10, 865, 100, 50}},
       1000},
      {"fits its height",
       {{100, 50}, {100, 50}, {100, 50}},
       A::UpperLeft,
       false,
       true,
       -1,
       {{10, 150, 100, 50}, {10, 95, 100, 50}, {10, 40, 100, 50}},
       230},
      {"fits nothing", {}, A::UpperLeft, false, true, -1, {}, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is set up again for each case, so no parent or layout of an earlier case remains
    // in the world.
    SetUp();
    Node* parent = Box(canvasNode, "List", {0, 0, 400, 1000}, false);
    std::vector<RectTransform*> kids;
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      // Children start anywhere, anchored anyhow: the layout decides.
      Node* k = Box(parent, "item" + std::to_string(i), {33, 77, c.sizes[i].x, c.sizes[i].y}, false);
      // Inactive children are listed too, which keeps kids, sizes and expected on the same index.
      kids.push_back(k->GetComponent<RectTransform>());
      if (static_cast<int>(i) == c.inactive) k->SetActive(false);
    }
    auto* layout = parent->AddComponent<VerticalLayoutGroup>();
    layout->padding = {10, 20, 30, 40};
    layout->spacing = 5;
    layout->childAlignment = c.align;
    layout->childControlWidth = c.controlWidth;
    layout->fitHeight = c.fitHeight;
    // The fields set above take effect here: the frame runs the layout.
    Frame();
    EXPECT_FLOAT_EQ(parent->GetComponent<RectTransform>()->CanvasRect().h, c.parentHeight);
    for (size_t i = 0; i < kids.size(); ++i) {
      // The layout gives a switched-off child no slot and no spacing, so its rect carries no
      // expectation.
      if (static_cast<int>(i) == c.inactive) continue;
      Rect r = kids[i]->CanvasRect();
      Rect e = c.expected[i];
      EXPECT_NEAR(r.x, e.x, 0.01f) << "child " << i;
      EXPECT_NEAR(r.y, e.y, 0.01f) << "child " << i;
      EXPECT_NEAR(r.w, e.w, 0.01f) << "child " << i;
      EXPECT_NEAR(r.h, e.h, 0.01f) << "child " << i;
    }
  }
}

TEST_F(VerticalLayoutGroupTest, DisabledLayoutLeavesChildrenWhereTheyAre) {
  Node* parent = Box(canvasNode, "List", {0, 0, 400, 1000}, false);
  Node* k = Box(parent, "item", {33, 77, 100, 50}, false);
  auto* layout = parent->AddComponent<VerticalLayoutGroup>();
  layout->SetEnabled(false);
  Frame();
  EXPECT_FLOAT_EQ(k->GetComponent<RectTransform>()->CanvasRect().x, 33);
  // An explicit call lays out even while the component is disabled. With no padding set here, the
  // child moves from x 33 to the parent's left edge at 0.
  layout->LayoutNow();
  EXPECT_FLOAT_EQ(k->GetComponent<RectTransform>()->CanvasRect().x, 0);
}

}  // namespace
}  // namespace engine
