#pragma once
// The game clock's hour as the people and vehicles read it, without them knowing
// the clock: the game wires the hook when it registers its components. With no
// hook (tests without a clock) the hour reads as 0.
#include <functional>

/// The current hour of the game clock, 0 to 23.
struct GameClock {
  /// Returns the clock's hour; empty when no clock is wired.
  static inline std::function<int()> hourNow;
  /// The clock's hour folded into 0 to 23 (the midnight tick's 24 is 0); 0 without a hook.
  static int Hour() {
    if (!hourNow) return 0;
    int h = hourNow() % 24;
    return h < 0 ? h + 24 : h;
  }
};
