#pragma once
// Points on quadratic and cubic Bezier curves, evaluated by repeated linear interpolation
// (de Casteljau), which stays exact at the ends and well-behaved for t outside [0, 1].
#include "platform/core/Math.h"

/// Static Bezier evaluation on 3-component vectors.
class BezierMath {
 public:
  /// Point of the quadratic curve p0, p1, p2 at t.
  static engine::Vec3 Bezier_2(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t);
  /// Writes the point of the quadratic curve p0, p1, p2 at t into outValue.
  static void Bezier_2ref(engine::Vec3& outValue, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t);
  /// Point of the cubic curve p0, p1, p2, p3 at t.
  static engine::Vec3 Bezier_3(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t);
  /// Writes the point of the cubic curve p0, p1, p2, p3 at t into outValue.
  static void Bezier_3ref(engine::Vec3& outValue, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3,
                          float t);
};
