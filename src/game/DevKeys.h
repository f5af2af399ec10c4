#pragma once
// The developer's keys: Q records a video viewing and moves the clock to sunrise,
// W to nightfall, A runs the clock at triple pace, D at its normal pace. They are
// free gold in a player's hands, so they act only when a developer switches them
// on (--dev-keys, or "devKeys": true in settings.json); off by default.

/// The process-wide switch of the developer's keys.
class DevKeys {
 public:
  /// Whether the developer's keys act.
  static bool Enabled() { return enabled; }
  /// Switches them on or off (start-up, tests).
  static void SetEnabled(bool on) { enabled = on; }

 private:
  static inline bool enabled = false;
};
