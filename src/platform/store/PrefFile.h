#pragma once
// Checks that a preference file is sound before the store trusts it, and moves
// a damaged one aside so that it is kept, untouched, for later inspection.
#include <string>

struct sqlite3;

namespace engine {

/// Soundness check and set-aside of the preference store's SQLite file.
class PrefFile {
 public:
  /// What the check found.
  enum class State {
    Sound,    ///< a preference database, or an empty one
    Damaged,  ///< not a database, failing its integrity check, or of a foreign shape
    Failed,   ///< could not be checked (locked, unreadable); the file must not be touched
  };

  /// The name of the one table and its expected columns.
  static constexpr const char* kTable = "prefs";
  /// The statement that creates the table in a fresh file.
  static constexpr const char* kCreateSql =
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
      "WITHOUT ROWID";

  /// Looks at the first bytes of the file before SQLite opens it (and perhaps its journals); a missing
  /// or empty file beside a write-ahead log with data is damaged (SQLite would drop the log).
  static State CheckHeader(const std::string& path, std::string& reason);
  /// Examines an open connection without writing to it; `reason` says what was wrong.
  static State Check(sqlite3* db, std::string& reason);
  /// Renames the file (and its -wal and -shm) to `<path>.damaged-YYYYMMDD-HHMMSS[-N]`,
  /// never replacing an existing file; `movedTo` receives the new name of the main file (the name the
  /// journals were given when the main file is missing).
  static bool MoveAside(const std::string& path, std::string& movedTo);
  /// Copies the file and its -wal, as they are, to `<path>.damaged-YYYYMMDD-HHMMSS[-N]` (and `-wal`),
  /// leaving the originals in place; `copiedTo` receives the name of the main file's copy.
  static bool CopyAside(const std::string& path, std::string& copiedTo);

 private:
  // The first `<path>.damaged-...` name taken by no file, nor by its -wal or -shm.
  static std::string FreeAsideName(const std::string& path, int& counter);
};

}  // namespace engine
