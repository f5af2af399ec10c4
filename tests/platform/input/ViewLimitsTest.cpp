// The range a view's centre may take inside a bounds box, at several sizes and aspects.
#include "platform/input/ViewLimits.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The view reaches `size` up and down from its centre and `size * aspect` to each side. Size 5 at
// aspect 0.5 keeps x 2.5 and y 5 from the edges. Each axis is handled alone: one the view does not
// fit in shrinks to the box's middle.
TEST(ViewLimitsTest, TheViewStaysInsideTheBoxOrIsCentredOnIt) {
  struct Case {
    const char* name;
    Rect box;
    float size, aspect;
    ViewLimits want;
  };
  const Rect box{0, 0, 20, 40};  // centre (10, 20)
  // Rects are x, y, width, height: the box at 100 is 50 wide and the view's half width is 11.25,
  // giving 111.25 to 138.75.
  const Case cases[] = {
      {"small view: half its size in from each edge", box, 5, 0.5f, {2.5f, 17.5f, 5, 35, true}},
      {"view exactly as wide as the box", box, 20, 0.5f, {10, 10, 20, 20, true}},
      {"view wider than the box, shorter", box, 15, 1.0f, {10, 10, 15, 25, true}},
      {"view larger than the box both ways", box, 30, 1.0f, {10, 10, 20, 20, true}},
      {"a box away from the origin", {100, -50, 50, 90}, 20, 0.5625f, {111.25f, 138.75f, -30, 20, true}},
      {"a box of zero size clamps nothing", {5, 5, 0, 0}, 5, 1.0f, {0, 0, 0, 0, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewLimits l = ViewLimits::Of(c.box, c.size, c.aspect);
    EXPECT_EQ(l.active, c.want.active);
    EXPECT_FLOAT_EQ(l.xMin, c.want.xMin);
    EXPECT_FLOAT_EQ(l.xMax, c.want.xMax);
    EXPECT_FLOAT_EQ(l.yMin, c.want.yMin);
    EXPECT_FLOAT_EQ(l.yMax, c.want.yMax);
  }
}

TEST(ViewLimitsTest, ClampMovesOnlyWhatIsOutside) {
  ViewLimits l = ViewLimits::Of({0, 0, 20, 40}, 5, 0.5f);
  EXPECT_EQ(l.Clamp({10, 20}), (Vec2{10, 20}));
  EXPECT_EQ(l.Clamp({-100, 100}), (Vec2{2.5f, 35}));
  EXPECT_EQ(l.Clamp({100, -100}), (Vec2{17.5f, 5}));
  // An empty box leaves the limits at zero but inactive, so Clamp must return the point unchanged
  // instead of pulling it to (0, 0).
  ViewLimits none = ViewLimits::Of({0, 0, 0, 0}, 5, 0.5f);
  EXPECT_EQ(none.Clamp({-100, 100}), (Vec2{-100, 100}));
}

}  // namespace
}  // namespace engine
