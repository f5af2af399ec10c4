/*
 * Checks the easing functions at their ends, at hand-computed points in between, and by name. One
 * list of eases drives the loops, and one table of points serves twice: first to check each curve
 * against its own values, then to prove that the table can tell the curves apart. The second pass
 * matters because several curves share values at single points.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// The loops below see only what is listed here, so an ease added to the enum is tested once it is
// added to this list too.
constexpr Ease kAll[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
  for (Ease e : kAll) {
    SCOPED_TRACE(std::string(EaseName(e)));
    // The comparison is exact, which a bare formula may miss: an exponential 2^(10(t-1)) gives
    // about 0.001 at 0. Times outside 0 to 1 are held to the end values.
    EXPECT_EQ(EaseValue(e, 0), 0.0);
    EXPECT_EQ(EaseValue(e, 1), 1.0);
    EXPECT_EQ(EaseValue(e, -0.5), 0.0);
    EXPECT_EQ(EaseValue(e, 1.5), 1.0);
  }
}

// Penner's curves worked out by hand, so a curve wired to the wrong name shows.
struct Point {
  Ease ease;
  double t;
  double expected;
};

TEST(EaseTest, CurvesMatchPennersFormulas) {
  const Point points[] = {
      {Ease::Linear, 0.3, 0.3},
      {Ease::InSine, 0.5, 0.2928932},
      {Ease::OutSine, 0.5, 0.7071068},
      {Ease::InOutSine, 0.25, 0.1464466},
      {Ease::InQuad, 0.5, 0.25},
      {Ease::OutQuad, 0.5, 0.75},
      {Ease::InOutQuad, 0.25, 0.125},
      {Ease::InCubic, 0.5, 0.125},
      {Ease::OutCubic, 0.5, 0.875},
      {Ease::InOutCubic, 0.25, 0.0625},
      {Ease::InQuart, 0.5, 0.0625},
      {Ease::OutQuart, 0.5, 0.9375},
      {Ease::InOutQuart, 0.25, 0.03125},
      {Ease::InQuint, 0.5, 0.03125},
      {Ease::OutQuint, 0.5, 0.96875},
      {Ease::InOutQuint, 0.25, 0.015625},
      {Ease::InExpo, 0.5, 0.03125},
      {Ease::OutExpo, 0.5, 0.96875},
      {Ease::InOutExpo, 0.25, 0.015625},
      {Ease::InCirc, 0.5, 0.1339746},
      {Ease::OutCirc, 0.5, 0.8660254},
      {Ease::InOutCirc, 0.25, 0.0669873},
      {Ease::InElastic, 0.5, -0.015625},
      {Ease::OutElastic, 0.5, 1.015625},
      {Ease::InOutElastic, 0.25, 0.0119694},
      {Ease::InBack, 0.5, -0.0876975},
      {Ease::OutBack, 0.5, 1.0876975},
      {Ease::InOutBack, 0.25, -0.0996818},
      {Ease::InBounce, 0.5, 0.234375},
      {Ease::OutBounce, 0.5, 0.765625},
      {Ease::InOutBounce, 0.25, 0.1171875},
      // Quint and Expo meet at the points above (0.5^5 = 2^-5); these tell them apart.
      {Ease::InQuint, 0.25, 0.0009765625},
      {Ease::InExpo, 0.25, 0.0055242717},
      {Ease::OutQuint, 0.75, 0.9990234375},
      {Ease::OutExpo, 0.75, 0.9944757283},
      {Ease::InOutQuint, 0.1, 0.00016},
      {Ease::InOutExpo, 0.1, 0.001953125},
      {Ease::InOutQuint, 0.8, 0.99488},
      {Ease::InOutExpo, 0.8, 0.9921875},
      {Ease::InOutCubic, 0.75, 0.9375},  // InQuad also gives 0.0625 at 0.25
  };
  for (const auto& p : points) {
    SCOPED_TRACE(std::string(EaseName(p.ease)));
    // The expected values are mostly rounded to seven decimals, so the tolerance leaves room for
    // that rounding.
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5);
  }
  // Every other curve misses at least one of a curve's points, so two curves swapped cannot pass.
  for (Ease e : kAll)
    for (Ease other : kAll) {
      if (other == e) continue;
      // A difference counts only above 1e-4, ten times the tolerance used above, so a curve told
      // apart here would surely fail there. For example, InQuad matches InOutCubic at 0.25 with
      // 0.0625, but at 0.75 it gives 0.5625 against 0.9375.
      bool told = false;
      for (const auto& p : points)
        if (p.ease == e && std::abs(EaseValue(other, p.t) - p.expected) > 1e-4) told = true;
      EXPECT_TRUE(told) << EaseName(other) << " passes for " << EaseName(e);
    }
}

TEST(EaseTest, NamesFollowTheEnum) {
  EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
  EXPECT_EQ(EaseName(Ease::InOutBounce), "InOutBounce");
  EXPECT_EQ(EaseName(Ease::Linear), "Linear");
}

}  // namespace
}  // namespace engine
