#include "persistence/BezierMath.h"

using engine::Vec3;

namespace {

// a * (1 - t) + b * t: exactly a at 0 and exactly b at 1, where a + (b - a) * t can round away from b.
Vec3 Mix(Vec3 a, Vec3 b, float t) {
  return a * (1 - t) + b * t;
}

}  // namespace

Vec3 BezierMath::Bezier_2(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
  const Vec3 a = Mix(p0, p1, t);
  const Vec3 b = Mix(p1, p2, t);
  return Mix(a, b, t);
}

void BezierMath::Bezier_2ref(Vec3& outValue, Vec3 p0, Vec3 p1, Vec3 p2, float t) {
  outValue = Bezier_2(p0, p1, p2, t);
}

Vec3 BezierMath::Bezier_3(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const Vec3 a = Mix(p0, p1, t);
  const Vec3 b = Mix(p1, p2, t);
  const Vec3 c = Mix(p2, p3, t);
  return Bezier_2(a, b, c, t);
}

void BezierMath::Bezier_3ref(Vec3& outValue, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  outValue = Bezier_3(p0, p1, p2, p3, t);
}
