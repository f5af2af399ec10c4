#pragma once
// Sums and products of the game's stored figures (gold, incomes, prices) that
// stay inside an int. A value read back from the store may be anything an int
// holds, so where the game adds to one it saturates at the limits instead of
// wrapping, which for an int is undefined behaviour.
#include <climits>
#include <cstdint>

/// Saturating int arithmetic.
class Saturating {
 public:
  /// The value, held to the int range.
  static constexpr int Clamp(int64_t v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }
  /// a + b, held to the int range.
  static constexpr int Add(int a, int b) { return Clamp(int64_t{a} + b); }
  /// a - b, held to the int range.
  static constexpr int Sub(int a, int b) { return Clamp(int64_t{a} - b); }
  /// a × b, held to the int range.
  static constexpr int Mul(int a, int b) { return Clamp(int64_t{a} * b); }
};
