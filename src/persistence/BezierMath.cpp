#include "persistence/BezierMath.h"

using engine::Vec3;

Vec3 BezierMath::Bezier_2(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
  const Vec3 a = Vec3::Lerp(p0, p1, t);
  const Vec3 b = Vec3::Lerp(p1, p2, t);
  return Vec3::Lerp(a, b, t);
}

void BezierMath::Bezier_2ref(Vec3& outValue, Vec3 p0, Vec3 p1, Vec3 p2, float t) {
  outValue = Bezier_2(p0, p1, p2, t);
}

Vec3 BezierMath::Bezier_3(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const Vec3 a = Vec3::Lerp(p0, p1, t);
  const Vec3 b = Vec3::Lerp(p1, p2, t);
  const Vec3 c = Vec3::Lerp(p2, p3, t);
  return Bezier_2(a, b, c, t);
}

void BezierMath::Bezier_3ref(Vec3& outValue, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  outValue = Bezier_3(p0, p1, p2, p3, t);
}
