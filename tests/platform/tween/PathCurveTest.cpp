#include "platform/tween/PathCurve.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PathCurveTest, LinearPathIsWalkedByLength) {
  PathCurve path({{0, 0, 0}, {10, 0, 0}, {10, 30, 0}});
  EXPECT_DOUBLE_EQ(path.Length(), 40);
  EXPECT_EQ(path.At(0), (Vec3{0, 0, 0}));
  EXPECT_EQ(path.At(0.25), (Vec3{10, 0, 0}));
  EXPECT_EQ(path.At(0.625), (Vec3{10, 15, 0}));
  EXPECT_EQ(path.At(1), (Vec3{10, 30, 0}));
  // Overshooting eases stay on the path.
  EXPECT_EQ(path.At(-0.2), (Vec3{0, 0, 0}));
  EXPECT_EQ(path.At(1.2), (Vec3{10, 30, 0}));
}

TEST(PathCurveTest, SinglePointAndEmptyPath) {
  EXPECT_EQ(PathCurve({{3, 4, 5}}).At(0.5), (Vec3{3, 4, 5}));
  EXPECT_EQ(PathCurve({}).At(0.5), (Vec3{0, 0, 0}));
  EXPECT_EQ(PathCurve({{1, 1, 1}, {1, 1, 1}}).At(0.5), (Vec3{1, 1, 1}));
}

TEST(PathCurveTest, CatmullRomPassesThroughItsPoints) {
  PathCurve curve({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}, PathType::CatmullRom, 20);
  EXPECT_GT(curve.Length(), 2 * std::sqrt(200.0));  // longer than the straight segments
  Vec3 mid = curve.At(0.5);                         // symmetric: half the length is the middle point
  EXPECT_NEAR(mid.x, 10, 1e-3);
  EXPECT_NEAR(mid.y, 10, 1e-3);
  EXPECT_EQ(curve.At(1), (Vec3{20, 0, 0}));
}

TEST(PathCurveTest, ResolutionRefinesTheMeasuredLength) {
  std::vector<Vec3> pts{{0, 0, 0}, {10, 10, 0}, {20, 0, 0}};
  double coarse = PathCurve(pts, PathType::CatmullRom, 1).Length();
  double fine = PathCurve(pts, PathType::CatmullRom, 50).Length();
  EXPECT_NEAR(coarse, 2 * std::sqrt(200.0), 1e-4);  // one piece per segment is the straight chord
  EXPECT_GT(fine, coarse);
}

}  // namespace
}  // namespace engine
