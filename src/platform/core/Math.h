#pragma once
// Small value types shared by the whole engine: 2D and 3D vectors, colours and rectangles.
#include <cmath>

namespace engine {

/// A 2D point or direction.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  /// Length of the vector.
  float Length() const { return std::sqrt(x * x + y * y); }
};

/// A 3D point, direction or scale.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  /// The same vector with x (y, z) replaced.
  constexpr Vec3 WithX(float v) const { return {v, y, z}; }
  constexpr Vec3 WithY(float v) const { return {x, v, z}; }
  constexpr Vec3 WithZ(float v) const { return {x, y, v}; }
  /// Length of the vector.
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  /// Linear interpolation from a to b at t (not clamped).
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

/// An RGBA colour with components from 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  /// Linear interpolation of every component.
  static constexpr Color Lerp(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// An axis-aligned rectangle: position of the lower-left corner and size.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  /// Whether the point lies inside (edges included).
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

}  // namespace engine
