/*
 * Checks how a rect's anchors, pivot, position, size, scale and parents combine into a rectangle
 * in canvas units, with y pointing up and the origin at the lower-left. Most tests build small
 * trees with the fixture's Child helper and compare CanvasRect with numbers worked out by hand.
 * Others cover point hits at the edges, summed rotation and loading the same fields from a
 * template. Rects are read straight after fields or scales change, with no frame run in between,
 * so the results must reflect the current values.
 */
#include "platform/ui/RectTransform.h"

#include <string>

#include "UiFixture.h"
#include "platform/core/Template.h"
#include "platform/ui/Image.h"

namespace engine::test {
namespace {

class RectTransformTest : public UiFixture {};

// Size is the parent's size times (anchorMax - anchorMin), plus size. The pivot point lies between
// the anchors in proportion to the pivot, moved by pos, and the lower-left corner is that point
// minus pivot times size. For "top bar" the size is 1440 x 200 and the pivot point is (720, 2560),
// so the corner is (720 - 720, 2560 - 200) = (0, 2360).
struct PlacementCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, pos, size;
  Rect expected;
};

// On the 1440 x 2560 reference canvas.
const PlacementCase kPlacements[] = {
    {"centred default", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {670, 1230, 100, 100}},
    {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}, {10, 20, 200, 50}},
    {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 100}, {1330, 2440, 100, 100}},
    {"popup moved up", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 390}, {800, 600}, {320, 1370, 800, 600}},
    {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1440, 2560}},
    {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30, 1400, 2500}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 2360, 1440, 200}},
    {"bottom half, pivot at a corner", {0, 0}, {1, 0.5f}, {0, 0}, {5, 5}, {-10, 0}, {5, 5, 1430, 1280}},
    {"pivot off-centre on a point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 40}, {620, 1280, 100, 40}},
};

TEST_F(RectTransformTest, PlacesAnchorsPivotsAndStretches) {
  for (const auto& c : kPlacements) {
    // The boxes stay under the canvas as siblings from one case to the next; placement depends on
    // the parent alone, so they don't disturb each other.
    auto* rt = Child(canvasNode, c.name, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    EXPECT_TRUE(RectNear(rt->CanvasRect(), c.expected)) << c.name;
  }
}

// The canvas node's rect comes from the canvas's referenceSize, so its own size and position
// fields are ignored, and a new reference size shows at the next read.
TEST_F(RectTransformTest, CanvasNodeCoversTheReferenceWhateverItsFields) {
  auto* rt = canvasNode->GetComponent<RectTransform>();
  rt->sizeDelta = {5, 5};
  rt->anchoredPosition = {300, 300};
  EXPECT_TRUE(RectNear(rt->CanvasRect(), {0, 0, 1440, 2560}));
  canvas->referenceSize = {1000, 500};
  EXPECT_TRUE(RectNear(rt->CanvasRect(), {0, 0, 1000, 500}));
}

TEST_F(RectTransformTest, NestedRectsLayOutInsideTheirParent) {
  auto* panel = Child(canvasNode, "Panel", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300});
  // Stretched over the 400 x 300 panel and 20 smaller each way, it is 380 x 280 about the panel's
  // centre (300, 350), which puts its corner at (110, 210).
  auto* inner = Child(panel->GetNode(), "Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  auto* dot = Child(inner->GetNode(), "Dot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  // Inner's upper-right corner is (490, 490), so a 30 x 30 box pinned there by its own upper-right
  // pivot starts at (460, 460).
  auto* corner = Child(inner->GetNode(), "Corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {30, 30});
  EXPECT_TRUE(RectNear(inner->CanvasRect(), {110, 210, 380, 280}));
  EXPECT_TRUE(RectNear(dot->CanvasRect(), {295, 345, 10, 10}));
  EXPECT_TRUE(RectNear(corner->CanvasRect(), {460, 460, 30, 30}));
  EXPECT_EQ(inner->ParentRect(), panel);
}

TEST_F(RectTransformTest, ScaleActsAboutThePivotAndOnEverythingBelow) {
  auto* box = Child(canvasNode, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  // The pivot (720, 1280) stays put while 200 grows to 400, so the box now starts at (520, 1080).
  box->GetNode()->SetLocalScale({2, 2, 1});
  auto* badge = Child(box->GetNode(), "Badge", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  auto* fill = Child(box->GetNode(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  EXPECT_TRUE(RectNear(box->CanvasRect(), {520, 1080, 400, 400}));
  // The badge is laid out as 50 x 50 in the unscaled box and then doubled with it: 100 x 100
  // ending at the box's scaled corner (920, 1480).
  EXPECT_TRUE(RectNear(badge->CanvasRect(), {820, 1380, 100, 100}));
  EXPECT_TRUE(RectNear(fill->CanvasRect(), {520, 1080, 400, 400}));
  // Children lay out in the unscaled size.
  EXPECT_EQ(box->RectSize(), (Vec2{200, 200}));

  // With the pivot in the lower-left corner that corner doesn't move; only width 50 * 3 and height
  // 20 * 0.5 change.
  auto* corner = Child(canvasNode, "Corner", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 20});
  corner->GetNode()->SetLocalScale({3, 0.5f, 1});
  EXPECT_TRUE(RectNear(corner->CanvasRect(), {100, 100, 150, 10}));
}

TEST_F(RectTransformTest, MirroredScaleStillGivesAPositiveRect) {
  auto* rt = Child(canvasNode, "Flip", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 20});
  // Mirroring about the left edge at x = 100 turns 100..150 into 50..100. The result must keep a
  // positive width of 50 rather than start at 100 with -50.
  rt->GetNode()->SetLocalScale({-1, 1, 1});
  EXPECT_TRUE(RectNear(rt->CanvasRect(), {50, 100, 50, 20}));
}

TEST_F(RectTransformTest, PlainNodesInBetweenAreSkipped) {
  auto* panel = Child(canvasNode, "Panel", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
  Node* holder = Node::Create("Holder");
  holder->SetParent(panel->GetNode());
  // The holder has no RectTransform, so its position must not count: the leaf stretches over the
  // panel as if it were the direct parent.
  holder->SetLocalPosition({999, 999, 0});
  auto* leaf = Child(holder, "Leaf", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  EXPECT_TRUE(RectNear(leaf->CanvasRect(), {100, 100, 200, 200}));
}

TEST_F(RectTransformTest, ContainsPointsInsideItsRectOnly) {
  auto* rt = Child(canvasNode, "Button", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 50});
  EXPECT_TRUE(rt->ContainsCanvasPoint({100, 100}));
  EXPECT_TRUE(rt->ContainsCanvasPoint({200, 125}));
  EXPECT_FALSE(rt->ContainsCanvasPoint({99, 120}));
  // The rect's top is at 100 + 50 = 150, so 151 is just outside.
  EXPECT_FALSE(rt->ContainsCanvasPoint({150, 151}));
}

// Edges count as inside, on all four sides, wherever the pivot and the scale put them. The rect below is
// 100 x 40 at (200, 300) with pivot (0.25, 0.75), scaled by (2, 0.5): x 150..350, y 285..305; mirrored in x by
// a scale of (-2, 0.5) it covers x 50..250.
TEST_F(RectTransformTest, HitRectEdgesWithPivotAndScale) {
  struct Case {
    const char* name;
    float scaleX;
    Vec2 p;
    bool inside;
  };
  // With scale 2 the width is 200 and a quarter of it lies left of the pivot: 200 - 50 = 150. With
  // -2 that quarter lies on the right, so the right edge is 200 + 50 = 250. Unscaled, the right
  // edge would be at 275, so the hit at 275.01 shows that the scale is taken into account.
  const Case cases[] = {
      {"left edge", 2, {150, 295}, true},
      {"just left of it", 2, {149.99f, 295}, false},
      {"right edge", 2, {350, 295}, true},
      {"just right of it", 2, {350.01f, 295}, false},
      {"bottom edge", 2, {250, 285}, true},
      {"just below it", 2, {250, 284.99f}, false},
      {"top edge", 2, {250, 305}, true},
      {"just above it", 2, {250, 305.01f}, false},
      {"lower-left corner", 2, {150, 285}, true},
      {"just past the corner", 2, {149.99f, 284.99f}, false},
      {"upper-right corner", 2, {350, 305}, true},
      {"the unscaled rect's right edge", 2, {275.01f, 295}, true},
      {"mirrored: left edge", -2, {50, 295}, true},
      {"mirrored: just left of it", -2, {49.99f, 295}, false},
      {"mirrored: right edge", -2, {250, 295}, true},
      {"mirrored: just right of it", -2, {250.01f, 295}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* rt = Child(canvasNode, "Button", {0, 0}, {0, 0}, {0.25f, 0.75f}, {200, 300}, {100, 40});
    rt->GetNode()->SetLocalScale({c.scaleX, 0.5f, 1});
    auto* image = rt->GetNode()->AddComponent<Image>();
    EXPECT_EQ(rt->ContainsCanvasPoint(c.p), c.inside);
    // The image's hit test has to agree with the rect's own answer, edges included.
    EXPECT_EQ(image->HitTest(c.p), c.inside);
    // Each case builds its own node and removes it here, so no earlier button or scale is left
    // under the canvas.
    DestroyImmediate(rt->GetNode());
  }
}

TEST_F(RectTransformTest, AddsRotationsOfTheRectsAbove) {
  auto* a = Child(canvasNode, "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto* b = Child(a->GetNode(), "B", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  // WithZ replaces only the z angle. The two turns are given in degrees and add up along the
  // parent chain: 30 + 15 = 45.
  a->GetNode()->SetLocalRotation(a->GetNode()->LocalRotation().WithZ(30));
  b->GetNode()->SetLocalRotation(b->GetNode()->LocalRotation().WithZ(15));
  EXPECT_FLOAT_EQ(b->CanvasRotation(), 45);
}

TEST_F(RectTransformTest, ReadsItsFieldsFromATemplate) {
  std::string error;
  auto t = Template::FromText(R"({"name": "Popup", "components": [{"type": "RectTransform",
      "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -40],
      "sizeDelta": [-100, 300]}]})",
                              "Prefabs/Popup.json", &error);
  ASSERT_TRUE(t) << error;
  Node* n = t->Instantiate(canvasNode, &error);
  ASSERT_TRUE(n) << error;
  auto* rt = n->GetComponent<RectTransform>();
  ASSERT_TRUE(rt);
  EXPECT_EQ(rt->anchorMin, (Vec2{0, 1}));
  EXPECT_EQ(rt->anchorMax, (Vec2{1, 1}));
  EXPECT_EQ(rt->pivot, (Vec2{0.5f, 1}));
  EXPECT_EQ(rt->anchoredPosition, (Vec2{0, -40}));
  EXPECT_EQ(rt->sizeDelta, (Vec2{-100, 300}));
  // The width is 1440 - 100 = 1340, centred at 720, so x = 50. The top edge is 40 below the canvas
  // top at 2520, and 300 down from there gives y = 2220.
  EXPECT_TRUE(RectNear(rt->CanvasRect(), {50, 2220, 1340, 300}));
}

TEST_F(RectTransformTest, ABadFieldFailsTheTemplateNamingTheFile) {
  std::string error;
  auto t = Template::FromText(R"({"name": "Bad", "components": [{"type": "RectTransform", "sizeDelta": "big"}]})",
                              "Prefabs/Bad.json", &error);
  // The bad value may be rejected while parsing or while instantiating; the test accepts either,
  // as long as no node results and the message names the file and the field.
  Node* n = t ? t->Instantiate(canvasNode, &error) : nullptr;
  EXPECT_FALSE(n);
  EXPECT_NE(error.find("Prefabs/Bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find("sizeDelta"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::test
