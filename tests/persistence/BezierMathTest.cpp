/*
 * Holds the curve functions to exact end points, to the Bernstein polynomials written out here as
 * a second way to the same result, and to equality between the returning and the writing forms.
 */
#include "persistence/BezierMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vec3;

// The tolerance is absolute and applies to each axis, which suits the small coordinates used with
// it.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// Bernstein form, evaluated independently of the interpolation the code uses.
Vec3 Quadratic(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
  const float u = 1 - t;
  return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

Vec3 Cubic(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

TEST(BezierMathTest, EndsAreTheFirstAndLastPoints) {
  const Vec3 p0{1, 2, 3}, p1{-4, 5, 0}, p2{7, -8, 9}, p3{0.5f, 0.25f, -1};
  EXPECT_EQ(BezierMath::Bezier_2(p0, p1, p2, 0), p0);
  EXPECT_EQ(BezierMath::Bezier_2(p0, p1, p2, 1), p2);
  EXPECT_EQ(BezierMath::Bezier_3(p0, p1, p2, p3, 0), p0);
  EXPECT_EQ(BezierMath::Bezier_3(p0, p1, p2, p3, 1), p3);
}

TEST(BezierMathTest, EndsAreExactWhereFloatRoundingWouldMissThem) {
  // Far-apart points: a + (b - a) rounds away from b, a * 0 + b * 1 does not.
  const Vec3 far{1e8f, -3e7f, 0.1f}, nearEnd{0.1f, 0.3f, 1e8f}, mid{-7e7f, 0.7f, 3.3f};
  // EXPECT_EQ is deliberate here: a tolerance would hide the rounding this test is about.
  EXPECT_EQ(BezierMath::Bezier_2(far, mid, nearEnd, 1), nearEnd);
  EXPECT_EQ(BezierMath::Bezier_2(nearEnd, mid, far, 0), nearEnd);
  EXPECT_EQ(BezierMath::Bezier_3(far, mid, far, nearEnd, 1), nearEnd);
  EXPECT_EQ(BezierMath::Bezier_3(nearEnd, far, mid, far, 0), nearEnd);
}

TEST(BezierMathTest, MatchesTheBernsteinForm) {
  const Vec3 p0{0, 0, 0}, p1{2, 4, -1}, p2{6, 1, 3}, p3{-2, 8, 5};
  // The last two values lie outside 0 to 1, so the curve must continue past its ends instead of
  // being clamped.
  for (float t : {0.1f, 0.25f, 0.5f, 0.8f, 0.99f, -0.5f, 1.5f}) {
    ExpectNear(BezierMath::Bezier_2(p0, p1, p2, t), Quadratic(p0, p1, p2, t));
    ExpectNear(BezierMath::Bezier_3(p0, p1, p2, p3, t), Cubic(p0, p1, p2, p3, t));
  }
  // Worked by hand: 0.25 * p0 + 0.5 * (1, 2, 0) + 0.25 * (2, 0, 0) = (1, 1, 0).
  ExpectNear(BezierMath::Bezier_2({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f), {1, 1, 0});
}

TEST(BezierMathTest, RefVariantsWriteTheSamePoint) {
  const Vec3 p0{1, 1, 1}, p1{3, -2, 0}, p2{5, 4, 2}, p3{9, 0, -3};
  for (float t : {0.0f, 0.3f, 0.7f, 1.0f}) {
    // The 99s match no expected point, so a function that fails to write is noticed.
    Vec3 out{99, 99, 99};
    BezierMath::Bezier_2ref(out, p0, p1, p2, t);
    EXPECT_EQ(out, BezierMath::Bezier_2(p0, p1, p2, t));
    out = {99, 99, 99};
    BezierMath::Bezier_3ref(out, p0, p1, p2, p3, t);
    EXPECT_EQ(out, BezierMath::Bezier_3(p0, p1, p2, p3, t));
  }
}

}  // namespace
