#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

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
  };
  for (const auto& p : points) {
    SCOPED_TRACE(std::string(EaseName(p.ease)));
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5);
  }
}

TEST(EaseTest, NamesFollowTheEnum) {
  EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
  EXPECT_EQ(EaseName(Ease::InOutBounce), "InOutBounce");
  EXPECT_EQ(EaseName(Ease::Linear), "Linear");
}

}  // namespace
}  // namespace engine
