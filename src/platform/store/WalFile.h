#pragma once
// Reads a SQLite write-ahead log the way SQLite's recovery does, before SQLite
// opens it: SQLite quietly drops a log whose header or frames do not check out,
// and with it every change the log holds, so the store looks first and keeps a
// damaged log aside.
#include <cstdint>
#include <string>

namespace engine {

/// Header and frame checks of a write-ahead log (magic, version, page size, salts, checksums).
class WalFile {
 public:
  /// What the check found.
  struct Verdict {
    /// False when SQLite would drop changes the log holds.
    bool sound = true;
    /// What is wrong, when not sound.
    std::string reason;
    /// Frames that would be replayed (up to the last sound commit).
    int64_t committedFrames = 0;
  };

  /// Checks the log at the path; a missing or empty log is sound. `unreadable` is set (and the
  /// verdict sound) when the file cannot be read at all.
  static Verdict Check(const std::string& walPath, bool& unreadable);
};

}  // namespace engine
