// The preference store's opening: the checks of its file and its write-ahead
// log, setting a damaged one aside, and the read-only and in-memory fall-backs.
#include "platform/store/PrefStore.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <limits>

#include "platform/log/Log.h"
#include "platform/store/Files.h"
#include "platform/store/PrefFile.h"
#include "platform/store/PrefSql.h"
#include "platform/store/WalFile.h"

namespace engine {
namespace {

// Opens a connection and checks the file through it. The connection does no
// checkpoint on close, so a damaged file keeps its bytes; SQLite may rebuild
// the -shm index, which holds nothing but derived data.
PrefFile::State OpenAndCheck(const std::string& path, sqlite3*& out, std::string& reason) {
  // A file that is not SQLite's is judged before SQLite opens it, so that not
  // even the journal files beside it are touched.
  PrefFile::State state = PrefFile::CheckHeader(path, reason);
  if (state != PrefFile::State::Sound) return state;
  sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errstr(rc);
    sqlite3_close(handle);
    return PrefFile::State::Failed;
  }
  sqlite3_busy_timeout(handle, 250);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  state = PrefFile::Check(handle, reason);
  if (state != PrefFile::State::Sound) {
    sqlite3_close(handle);
    return state;
  }
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  out = handle;
  return state;
}

// "file:" URI of a path, for SQLite's URI parameters: everything but plain
// letters, digits and a few marks is percent-encoded.
std::string FileUri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
                 c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

// Whether the connection can read the preference table.
bool Readable(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  bool ok = sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW;
  sqlite3_finalize(stmt);
  return ok;
}

}  // namespace

bool PrefStore::Open(const std::string& path) {
  Close();
  mirror.clear();
  memoryOnlyLogged = false;
  readOnly = false;
  writeFailed = false;
  pendingKeys.clear();
  pendingDeleteAll = false;
  keptAside.clear();
  openedPath = path;
  std::string why;
  if (OpenChecked(path, why) && Prepare(why) && LoadMirror(why) && CheckWritable(why)) return true;
  Close();
  mirror.clear();
  // One line stands for the whole session: later writes stay in memory quietly.
  memoryOnlyLogged = true;
  // The player's progress still shows when the file can at least be read; it
  // is never written, moved or replaced then.
  std::string readWhy;
  if (OpenReadOnly(path, readWhy) && LoadMirror(readWhy)) {
    readOnly = true;
    FinalizeStatements();
    Log::Error("PrefStore: cannot write " + path + " (" + why + "); read its " + std::to_string(mirror.size()) +
               " values and left the file as it is" + readWhy + "; this session's changes are kept in memory only");
    return false;
  }
  Close();
  mirror.clear();
  Log::Error("PrefStore: cannot open " + path + " (" + why + "); preferences are kept in memory only");
  return false;
}

// A connection may read a file it cannot write (a read-only file, a folder
// where the journal's index cannot be made): taking the write lock tells.
bool PrefStore::CheckWritable(std::string& why) {
  if (sqlite3_db_readonly(db, "main") == 1) {
    why = "the file is read-only";
    return false;
  }
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return true;
  }
  int primary = rc & 0xff;
  if (primary != SQLITE_READONLY && primary != SQLITE_CANTOPEN && primary != SQLITE_IOERR) return true;
  why = std::string("cannot write: ") + sqlite3_errstr(rc);
  return false;
}

// A read-only connection: a plain one first (it sees the write-ahead log), else
// one that takes the file as unchangeable, for a folder where not even the
// shared-memory index can be made. On success `note` says what could not be seen.
bool PrefStore::OpenReadOnly(const std::string& path, std::string& note) {
  note.clear();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0) return false;
  dbPath = path;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK && Readable(db)) return true;
  Close();
  std::string uri = FileUri(path) + "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK && Readable(db)) {
    if (std::filesystem::file_size(path + "-wal", ec) > 0 && !ec)
      note = " (the latest changes in its write-ahead log could not be read)";
    return true;
  }
  Close();
  return false;
}

// A damaged file is moved aside and a fresh file is created in its place;
// a file that cannot be checked or moved is left exactly as it is.
bool PrefStore::OpenChecked(const std::string& path, std::string& why) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty() && !Files::EnsureDir(parent.string())) {
    why = "cannot create its folder";
    return false;
  }
  const size_t keptBefore = keptAside.size();
  if (!CheckJournal(path, why)) return false;
  const bool journalKeptAside = keptAside.size() > keptBefore;
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string reason;
    PrefFile::State state = OpenAndCheck(path, db, reason);
    if (state == PrefFile::State::Sound) {
      dbPath = path;
      // What SQLite could replay goes into the main file and the log starts
      // afresh, so the damaged frames left behind it are not read again.
      std::string ignored;
      if (journalKeptAside && !PrefSql::Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", ignored))
        Log::Error("PrefStore: could not fold the readable part of " + path + "-wal into the file: " + ignored);
      return true;
    }
    if (state == PrefFile::State::Failed) {
      why = "cannot check it: " + reason;
      return false;
    }
    std::string movedTo;
    if (!PrefFile::MoveAside(path, movedTo)) {
      why = "damaged (" + reason + ") and could not be moved aside, so it is left untouched";
      return false;
    }
    Log::Error("PrefStore: " + path + " is damaged (" + reason + "); moved it to " + movedTo +
               " and started a fresh store");
    keptAside.push_back({movedTo, true});
  }
  why = "still damaged after moving the old file aside";
  return false;
}

// SQLite drops a write-ahead log whose header or frames do not check out, and
// every change in it, without a word: such a log is copied aside first, with
// the file it belongs to, before SQLite replays what it can of it.
bool PrefStore::CheckJournal(const std::string& path, std::string& why) {
  // A log beside a missing or damaged file goes aside with the file.
  std::string ignored;
  if (!Files::Exists(path) || PrefFile::CheckHeader(path, ignored) != PrefFile::State::Sound) return true;
  bool unreadable = false;
  WalFile::Verdict verdict = WalFile::Check(path + "-wal", unreadable);
  if (unreadable) {
    why = "cannot read its write-ahead log";
    return false;
  }
  if (verdict.sound) return true;
  std::string copiedTo;
  if (!PrefFile::CopyAside(path, copiedTo)) {
    why = "damaged (" + verdict.reason + ") and could not be kept aside, so it is left untouched";
    return false;
  }
  Log::Error("PrefStore: " + path + " is damaged (" + verdict.reason + "); kept it and its log as " + copiedTo +
             " and " + copiedTo + "-wal, and went on with the changes that can be read");
  keptAside.push_back({copiedTo, false});
  return true;
}

bool PrefStore::Prepare(std::string& why) {
  // WAL with synchronous=NORMAL commits without waiting for the disk: a crash
  // of the process loses nothing, a power cut at most the latest writes.
  sqlite3_stmt* mode = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
      sqlite3_step(mode) == SQLITE_ROW && PrefSql::ColumnString(mode, 0) != "wal")
    Log::Error("PrefStore: " + dbPath + " could not switch to WAL mode");
  sqlite3_finalize(mode);
  if (!PrefSql::Exec(db, "PRAGMA synchronous=NORMAL", why) || !PrefSql::Exec(db, PrefFile::kCreateSql, why))
    return false;
  const char* upsert =
      "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
  bool ok =
      sqlite3_prepare_v3(db, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsertStmt, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &deleteStmt, nullptr) ==
          SQLITE_OK &&
      sqlite3_prepare_v3(db, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &deleteAllStmt, nullptr) ==
          SQLITE_OK &&
      sqlite3_prepare_v3(db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &beginStmt, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v3(db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commitStmt, nullptr) == SQLITE_OK;
  if (!ok) why = std::string("cannot prepare statements: ") + sqlite3_errmsg(db);
  return ok;
}

// Fills the mirror from the table. A row the store could not have written
// (unknown type, value of the wrong kind) is skipped and named in the log.
bool PrefStore::LoadMirror(std::string& why) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
    why = sqlite3_errmsg(db);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::string key = PrefSql::ColumnString(stmt, 0);
    std::string type = PrefSql::ColumnString(stmt, 1);
    int kind = sqlite3_column_type(stmt, 2);
    if (type == PrefSql::kTypeNames[0] && kind == SQLITE_INTEGER && sqlite3_column_int64(stmt, 2) >= INT_MIN &&
        sqlite3_column_int64(stmt, 2) <= INT_MAX) {
      mirror[key] = static_cast<int>(sqlite3_column_int64(stmt, 2));
    } else if (type == PrefSql::kTypeNames[1] && (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER)) {
      mirror[key] = static_cast<float>(sqlite3_column_double(stmt, 2));
    } else if (type == PrefSql::kTypeNames[1] && kind == SQLITE_NULL) {
      // SQLite keeps a NaN as NULL.
      mirror[key] = std::numeric_limits<float>::quiet_NaN();
    } else if (type == PrefSql::kTypeNames[2] && kind == SQLITE_TEXT) {
      mirror[key] = PrefSql::ColumnString(stmt, 2);
    } else {
      Log::Error("PrefStore: " + dbPath + ": skipped key \"" + key + "\" with an unreadable " + type + " value");
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) why = sqlite3_errmsg(db);
  return rc == SQLITE_DONE;
}

}  // namespace engine
