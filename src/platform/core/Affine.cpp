#include "platform/core/Affine.h"

#include <cmath>

namespace engine {

namespace {
// Sine and cosine of an angle in degrees, exact at every multiple of 90 so that
// quarter turns keep sprites on whole pixels and positions comparable.
void SinCos(float deg, float& s, float& c) {
  if (deg == 0) {  // most nodes never turn: skip the remainder and the table below
    s = 0, c = 1;
    return;
  }
  double turns = std::fmod(static_cast<double>(deg), 360.0);
  if (turns < 0) turns += 360;
  if (turns == 0) {
    s = 0, c = 1;
  } else if (turns == 90) {
    s = 1, c = 0;
  } else if (turns == 180) {
    s = 0, c = -1;
  } else if (turns == 270) {
    s = -1, c = 0;
  } else {
    double r = turns * 3.14159265358979323846 / 180.0;
    s = static_cast<float>(std::sin(r));
    c = static_cast<float>(std::cos(r));
  }
}
}  // namespace

Affine Affine::FromTrs(Vec2 t, float rotationDeg, Vec2 scale) {
  float s, c;
  SinCos(rotationDeg, s, c);
  return {c * scale.x, s * scale.x, -s * scale.y, c * scale.y, t.x, t.y};
}

Affine Affine::Inverse() const {
  float det = Determinant();
  if (det == 0) return Identity();
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace engine
