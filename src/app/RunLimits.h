#pragma once
// Bounds on the engine time a run may be asked to last, so that a mistyped
// number (a wait of 1e300 seconds) is refused instead of running for ever.

/// The longest `--seconds` or script `wait`: seven days of engine time.
inline constexpr double kMaxRunSeconds = 7.0 * 24 * 3600;
