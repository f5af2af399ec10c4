/*
 * Keeps the mirror and the SQLite table in step after opening. A change alters the mirror first,
 * then Persist has StepKey copy that key's current state to the file, so a retry needs only key
 * names, not old values. The first failure sets writeFailed; from then on changes gather as
 * pending keys until RetryPendingWrites puts them all through in one transaction. Batches hold one
 * transaction open across several writes and remember its keys, so that a rollback can turn them
 * into pending ones.
 */
#include "platform/store/PrefStore.h"

#include <sqlite3.h>

#include "platform/log/Log.h"
#include "platform/store/PrefSql.h"

namespace engine {

PrefStore::~PrefStore() {
  Close();
}

PrefStore& PrefStore::Shared() {
  static PrefStore store;
  return store;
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
  // Comes after CommitBatch because a failed commit sets writeFailed and adds the batch's keys to
  // the pending ones. This last attempt ignores the retry interval.
  if (writeFailed && db && !readOnly && !RetryPendingWrites())
    Log::Error("PrefStore: closing " + dbPath + " with " + std::to_string(PendingWrites()) +
               " changes that could not be written; they are lost");
  // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while prepared
  // statements remain. Finalizing a null pointer does nothing, so closing twice is harmless.
  FinalizeStatements();
  if (db) sqlite3_close(db);
  db = nullptr;
}

bool PrefStore::RequireDb(const char* what) {
  if (db && !readOnly) return true;
  // Logged once until the next Open; when Open falls back to memory it sets this flag itself,
  // having already logged the reason.
  if (!memoryOnlyLogged) {
    memoryOnlyLogged = true;
    Log::Error(std::string("PrefStore: ") + what + " without an open file; preferences are kept " + "in memory only");
  }
  return false;
}

bool PrefStore::Step(sqlite3_stmt* stmt, const char* what, const std::string& key) {
  int rc = sqlite3_step(stmt);
  // The reset lets the statement be bound and run again; the result was taken from sqlite3_step
  // beforehand. Callers set writeFailed after this returns, so the first failure still gets its
  // log line.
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
  // Counts the failure as an attempt, so the first automatic retry waits a full interval.
  lastRetry = std::chrono::steady_clock::now();
  if (!inTransaction) return;
  // SQLite may have rolled the batch back already; otherwise it is rolled back
  // here, so that the file keeps the whole batch or none of it.
  inTransaction = false;
  std::string ignored;
  // Autocommit is off only while a transaction is open, so a zero here means SQLite has not rolled
  // back by itself.
  if (db && !sqlite3_get_autocommit(db)) PrefSql::Exec(db, "ROLLBACK", ignored);
  // If a batch wrote a and b and then c fails, Persist has marked c already and this adds a and b,
  // leaving three keys pending.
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
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the bytes must outlive the
    // step; key and mirror value both do, as Step runs before this method returns.
    sqlite3_bind_text(deleteStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Step(deleteStmt, "deleting", key);
  }
  const Value& value = it->second;
  sqlite3_bind_text(upsertStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  // The variant's index picks the type name, so the order of Value's alternatives must match
  // kTypeNames: a float has index 1 and is stored as "float".
  sqlite3_bind_text(upsertStmt, 2, PrefSql::kTypeNames[value.index()], -1, SQLITE_STATIC);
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
  // A transaction cannot be started inside another, so an open batch has to end first.
  if (!db || readOnly || inTransaction) return false;
  lastRetry = std::chrono::steady_clock::now();
  int rc = sqlite3_step(beginStmt);
  sqlite3_reset(beginStmt);
  if (rc != SQLITE_DONE) return false;
  // The deletion must run before the keys. After DeleteAll and then SetInt("a", 5) while writes
  // fail, the table is emptied and a is written back; the other order would lose it.
  bool ok = !pendingDeleteAll || Step(deleteAllStmt, "deleting every key", {});
  for (auto it = pendingKeys.begin(); ok && it != pendingKeys.end(); ++it) ok = StepKey(*it);
  if (ok) {
    rc = sqlite3_step(commitStmt);
    sqlite3_reset(commitStmt);
    ok = rc == SQLITE_DONE;
  }
  std::string ignored;
  if (!ok) {
    // Pending keys stay untouched on failure, so the next attempt starts again from the full set.
    if (!sqlite3_get_autocommit(db)) PrefSql::Exec(db, "ROLLBACK", ignored);
    return false;
  }
  // The count is read before the sets are cleared, or it would say 0.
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
  // MaybeRetry does nothing while a batch is open, so changes gathered during this one get their
  // chance here, once the depth is 0.
  MaybeRetry();
}

void PrefStore::CommitBatch() {
  if (!inTransaction) return;
  // If SQLite has already ended the transaction there is nothing to commit; SQLITE_ABORT sends
  // that case down the failure path, where the batch's keys become pending.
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
  // The mirror must change before Persist, which reads the value back from it.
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
    // Only a successful write inside a transaction is noted, since a later rollback could still
    // undo it.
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
  // A type mismatch gives null as a missing key does; there is no conversion, so 3 stored with
  // SetInt reads as the default through GetFloat.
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
  // With the key gone from the mirror, StepKey takes its delete branch; a later retry does the
  // same.
  Persist(key);
}

void PrefStore::DeleteAll() {
  mirror.clear();
  if (!RequireDb("a delete")) return;
  // Earlier pending keys are covered by the deletion; keys set afterwards are added anew and
  // written after it.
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
  // Pending writes go first, regardless of the interval, and the checkpoint is skipped if they
  // still fail. With no failed write the retry returns true at once.
  if (RequireDb("a save") && RetryPendingWrites() && !PrefSql::Exec(db, "PRAGMA wal_checkpoint(PASSIVE)", why))
    Log::Error("PrefStore: saving " + dbPath + " failed: " + why);
}

std::vector<PrefStore::Entry> PrefStore::Entries() const {
  std::vector<Entry> out;
  out.reserve(mirror.size());
  for (const auto& [key, value] : mirror) {
    // The cast needs Entry::Type to list its kinds in the variant's order; the fields of the other
    // two types keep their defaults.
    Entry e{key, static_cast<Entry::Type>(value.index())};
    if (auto* i = std::get_if<int>(&value)) e.i = *i;
    if (auto* f = std::get_if<float>(&value)) e.f = *f;
    if (auto* s = std::get_if<std::string>(&value)) e.s = *s;
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace engine
