#include "platform/store/PrefStore.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <limits>

#include "platform/log/Log.h"
#include "platform/store/Files.h"
#include "platform/store/PrefFile.h"
#include "platform/store/WalFile.h"

namespace engine {
namespace {

constexpr const char* kTypeNames[] = {"int", "float", "string"};

// Runs a statement; on failure `why` says which and how.
bool Exec(sqlite3* db, const char* sql, std::string& why) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
  why = std::string(sql) + ": " + (err ? err : "?");
  sqlite3_free(err);
  return false;
}

std::string ColumnString(sqlite3_stmt* stmt, int col) {
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, col))) : "";
}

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

PrefStore::~PrefStore() {
  Close();
}

PrefStore& PrefStore::Shared() {
  static PrefStore store;
  return store;
}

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
      if (journalKeptAside && !Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", ignored))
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
      sqlite3_step(mode) == SQLITE_ROW && ColumnString(mode, 0) != "wal")
    Log::Error("PrefStore: " + dbPath + " could not switch to WAL mode");
  sqlite3_finalize(mode);
  if (!Exec(db, "PRAGMA synchronous=NORMAL", why) || !Exec(db, PrefFile::kCreateSql, why)) return false;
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
    std::string key = ColumnString(stmt, 0);
    std::string type = ColumnString(stmt, 1);
    int kind = sqlite3_column_type(stmt, 2);
    if (type == kTypeNames[0] && kind == SQLITE_INTEGER && sqlite3_column_int64(stmt, 2) >= INT_MIN &&
        sqlite3_column_int64(stmt, 2) <= INT_MAX) {
      mirror[key] = static_cast<int>(sqlite3_column_int64(stmt, 2));
    } else if (type == kTypeNames[1] && (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER)) {
      mirror[key] = static_cast<float>(sqlite3_column_double(stmt, 2));
    } else if (type == kTypeNames[1] && kind == SQLITE_NULL) {
      // SQLite keeps a NaN as NULL.
      mirror[key] = std::numeric_limits<float>::quiet_NaN();
    } else if (type == kTypeNames[2] && kind == SQLITE_TEXT) {
      mirror[key] = ColumnString(stmt, 2);
    } else {
      Log::Error("PrefStore: " + dbPath + ": skipped key \"" + key + "\" with an unreadable " + type + " value");
    }
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) why = sqlite3_errmsg(db);
  return rc == SQLITE_DONE;
}

void PrefStore::FinalizeStatements() {
  for (sqlite3_stmt** s : {&upsertStmt, &deleteStmt, &deleteAllStmt, &beginStmt, &commitStmt}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
}

void PrefStore::Close() {
  // What a batch has written so far is kept, as it would be without the batch.
  CommitBatch();
  if (writeFailed && db && !readOnly && !RetryPendingWrites())
    Log::Error("PrefStore: closing " + dbPath + " with " + std::to_string(PendingWrites()) +
               " changes that could not be written; they are lost");
  FinalizeStatements();
  if (db) sqlite3_close(db);
  db = nullptr;
}

bool PrefStore::RequireDb(const char* what) {
  if (db && !readOnly) return true;
  if (!memoryOnlyLogged) {
    memoryOnlyLogged = true;
    Log::Error(std::string("PrefStore: ") + what + " without an open file; preferences are kept " + "in memory only");
  }
  return false;
}

bool PrefStore::Step(sqlite3_stmt* stmt, const char* what, const std::string& key) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc == SQLITE_DONE) return true;
  // A full disk fails every write after the first: one line says so for the
  // session. Later writes are still tried, so space made meanwhile is used.
  if (!writeFailed)
    Log::Error(std::string("PrefStore: ") + what + (key.empty() ? "" : " \"" + key + "\"") + " failed on " + dbPath +
               ": " + sqlite3_errstr(rc) + "; changes are kept in memory and written again once the file takes them");
  return false;
}

void PrefStore::MarkPending(const std::string& key) {
  pendingKeys.insert(key);
}

void PrefStore::WriteFailed() {
  writeFailed = true;
  lastRetry = std::chrono::steady_clock::now();
  if (!inTransaction) return;
  // SQLite may have rolled the batch back already; otherwise it is rolled back
  // here, so that the file keeps the whole batch or none of it.
  inTransaction = false;
  std::string ignored;
  if (db && !sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK", ignored);
  pendingKeys.insert(batchKeys.begin(), batchKeys.end());
  pendingDeleteAll = pendingDeleteAll || batchDeleteAll;
  batchKeys.clear();
  batchDeleteAll = false;
}

void PrefStore::MaybeRetry() {
  if (!writeFailed || batchDepth > 0) return;
  if (std::chrono::steady_clock::now() - lastRetry < retryInterval) return;
  RetryPendingWrites();
}

// Writes the key's state as the mirror holds it: its value, or its absence.
bool PrefStore::StepKey(const std::string& key) {
  auto it = mirror.find(key);
  if (it == mirror.end()) {
    sqlite3_bind_text(deleteStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Step(deleteStmt, "deleting", key);
  }
  const Value& value = it->second;
  sqlite3_bind_text(upsertStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(upsertStmt, 2, kTypeNames[value.index()], -1, SQLITE_STATIC);
  if (auto* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsertStmt, 3, *i);
  } else if (auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(upsertStmt, 3, *f);
  } else {
    const std::string& str = std::get<std::string>(value);
    sqlite3_bind_text(upsertStmt, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
  }
  return Step(upsertStmt, "writing", key);
}

bool PrefStore::RetryPendingWrites() {
  if (!writeFailed) return true;
  if (!db || readOnly || inTransaction) return false;
  lastRetry = std::chrono::steady_clock::now();
  int rc = sqlite3_step(beginStmt);
  sqlite3_reset(beginStmt);
  if (rc != SQLITE_DONE) return false;
  bool ok = !pendingDeleteAll || Step(deleteAllStmt, "deleting every key", {});
  for (auto it = pendingKeys.begin(); ok && it != pendingKeys.end(); ++it) ok = StepKey(*it);
  if (ok) {
    rc = sqlite3_step(commitStmt);
    sqlite3_reset(commitStmt);
    ok = rc == SQLITE_DONE;
  }
  std::string ignored;
  if (!ok) {
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK", ignored);
    return false;
  }
  Log::Info("PrefStore: writes reach " + dbPath + " again; wrote the " + std::to_string(PendingWrites()) +
            " changes kept in memory");
  pendingKeys.clear();
  pendingDeleteAll = false;
  writeFailed = false;
  return true;
}

PrefStore::Batch::Batch(PrefStore& s) : store(s) {
  store.BeginBatch();
}

PrefStore::Batch::~Batch() {
  store.EndBatch();
}

void PrefStore::BeginBatch() {
  // While writes fail they only gather in memory, to be retried as one.
  if (batchDepth++ > 0 || !db || readOnly || writeFailed) return;
  // Without a transaction the writes simply commit one by one.
  int rc = sqlite3_step(beginStmt);
  sqlite3_reset(beginStmt);
  if (rc == SQLITE_DONE)
    inTransaction = true;
  else
    Log::Error("PrefStore: cannot start a batch on " + dbPath + " (" + sqlite3_errstr(rc) +
               "); its writes commit one by one");
}

void PrefStore::EndBatch() {
  if (batchDepth == 0) return;
  if (--batchDepth > 0) return;
  CommitBatch();
  MaybeRetry();
}

void PrefStore::CommitBatch() {
  if (!inTransaction) return;
  int rc = db && !sqlite3_get_autocommit(db) ? sqlite3_step(commitStmt) : SQLITE_ABORT;
  if (db) sqlite3_reset(commitStmt);
  if (rc == SQLITE_DONE) {
    inTransaction = false;
    batchKeys.clear();
    batchDeleteAll = false;
    return;
  }
  if (!writeFailed)
    Log::Error("PrefStore: committing a batch failed on " + dbPath + ": " + sqlite3_errstr(rc) +
               "; changes are kept in memory and written again once the file takes them");
  WriteFailed();
}

void PrefStore::Write(const std::string& key, Value value) {
  mirror.insert_or_assign(key, std::move(value));
  Persist(key);
}

// Sends the key's state in the mirror to the file, or keeps it pending while writes fail.
void PrefStore::Persist(const std::string& key) {
  if (!RequireDb("a write")) return;
  if (writeFailed) {
    MarkPending(key);
    MaybeRetry();
  } else if (StepKey(key)) {
    if (inTransaction) batchKeys.insert(key);
  } else {
    MarkPending(key);
    WriteFailed();
  }
}

void PrefStore::SetInt(const std::string& key, int value) {
  Write(key, value);
}
void PrefStore::SetFloat(const std::string& key, float value) {
  Write(key, value);
}
void PrefStore::SetString(const std::string& key, const std::string& value) {
  Write(key, value);
}

int PrefStore::GetInt(const std::string& key, int def) const {
  auto it = mirror.find(key);
  const int* v = it == mirror.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : def;
}

float PrefStore::GetFloat(const std::string& key, float def) const {
  auto it = mirror.find(key);
  const float* v = it == mirror.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
  auto it = mirror.find(key);
  const std::string* v = it == mirror.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

bool PrefStore::HasKey(const std::string& key) const {
  return mirror.count(key) != 0;
}

void PrefStore::DeleteKey(const std::string& key) {
  mirror.erase(key);
  Persist(key);
}

void PrefStore::DeleteAll() {
  mirror.clear();
  if (!RequireDb("a delete")) return;
  pendingKeys.clear();
  if (writeFailed) {
    pendingDeleteAll = true;
    MaybeRetry();
  } else if (Step(deleteAllStmt, "deleting every key", {})) {
    if (inTransaction) batchDeleteAll = true;
  } else {
    pendingDeleteAll = true;
    WriteFailed();
  }
}

void PrefStore::Save() {
  // Commits are already in the log; a checkpoint syncs it and the main file.
  std::string why;
  if (RequireDb("a save") && RetryPendingWrites() && !Exec(db, "PRAGMA wal_checkpoint(PASSIVE)", why))
    Log::Error("PrefStore: saving " + dbPath + " failed: " + why);
}

std::vector<PrefStore::Entry> PrefStore::Entries() const {
  std::vector<Entry> out;
  out.reserve(mirror.size());
  for (const auto& [key, value] : mirror) {
    Entry e{key, static_cast<Entry::Type>(value.index())};
    if (auto* i = std::get_if<int>(&value)) e.i = *i;
    if (auto* f = std::get_if<float>(&value)) e.f = *f;
    if (auto* s = std::get_if<std::string>(&value)) e.s = *s;
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace engine
