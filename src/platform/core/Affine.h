#pragma once
// A 2D affine transform: the matrix
//   | a  c  tx |
//   | b  d  ty |
//   | 0  0  1  |
// mapping (x, y) to (a x + c y + tx, b x + d y + ty). A node's local transform is
// translate * rotate * scale, so a point is scaled first, then turned, then moved.
#include "platform/core/Math.h"

namespace engine {

/// A 2D affine transform (rotation, scale, shear and translation).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  /// The transform that changes nothing.
  static constexpr Affine Identity() { return {}; }
  /// Translate * rotate (degrees, counter-clockwise) * scale; multiples of 90 degrees turn exactly.
  static Affine FromTrs(Vec2 translation, float rotationDeg, Vec2 scale);

  /// This transform applied after o (this * o).
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  /// The determinant of the linear part (zero when a scale is zero).
  float Determinant() const { return a * d - b * c; }
  /// Whether the transform can be undone (its determinant is not zero).
  bool Invertible() const { return Determinant() != 0; }
  /// The inverse; the identity when the transform is not invertible.
  Affine Inverse() const;
  /// A point through the transform.
  Vec2 TransformPoint(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// A direction through the transform (no translation).
  Vec2 TransformVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// The translation part.
  Vec2 Translation() const { return {tx, ty}; }
  /// Whether every entry is equal.
  constexpr bool operator==(const Affine&) const = default;
};

}  // namespace engine
