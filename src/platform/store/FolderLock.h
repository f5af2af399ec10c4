#pragma once
// One game at a time on a data folder: an exclusive lock (flock) on a lock
// file in the folder, held while the game runs. The kernel drops the lock when
// the process ends, by exit or by a crash, so a killed game never leaves the
// folder locked; the file itself stays and holds the last holder's process id.
#include <string>

namespace engine {

/// An exclusive advisory lock on `<folder>/malltower.lock`.
class FolderLock {
 public:
  /// What Acquire found.
  enum class Result {
    Taken,        ///< the lock is this process's until Release
    Busy,         ///< another process holds it
    Unavailable,  ///< no lock file can be made (a read-only folder); nothing is held
  };

  /// The lock file's name in the folder.
  static constexpr const char* kFileName = "malltower.lock";

  FolderLock() = default;
  /// Releases the lock.
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  /// Tries once to take the lock on the folder (created when missing), never waiting; `detail` says why
  /// when the result is not Taken (for Busy, with the holder's process id when the file tells it).
  Result Acquire(const std::string& folder, std::string& detail);
  /// Lets go of the lock (nothing when none is held).
  void Release();
  /// Whether this object holds a lock.
  bool Held() const { return fd >= 0; }

 private:
  int fd = -1;
};

}  // namespace engine
