#pragma once
// The game's random numbers: one generator seeded once at start (--seed), so a
// headless run with a seed repeats exactly.
#include <random>

/// Shared pseudo-random generator of the game.
class GameRandom {
 public:
  /// Reseeds the generator.
  static void Seed(unsigned seed) { Engine().seed(seed); }
  /// A whole number in [min, max) (min when the range is empty).
  static int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Engine());
  }
  /// A number in [0, 1).
  static float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()); }
  /// The generator itself.
  static std::mt19937& Engine() {
    static std::mt19937 engine(12345u);
    return engine;
  }
};
