#pragma once
// The preference store: integers, floats and strings under string keys, kept
// in a SQLite file (one row per key, WAL mode) and mirrored in memory. Reads
// come from the mirror; every write goes to the mirror and is committed to the
// file at once, so a crash of the process loses nothing already written.
// Writes that belong together (a payment moving several figures) can be made
// inside a Batch: they are committed together when the outermost batch ends,
// in the same call that made them, so a crash keeps all of them or none, and
// the file pays for one commit instead of one per write.
// A file that can be read but not written (a read-only folder, a full disk)
// is opened read-only: its values show, it is never changed, and the session's
// writes stay in memory; CanSave() tells the game so it can tell the player.
// A write that fails later (the disk fills during play) keeps its key, and
// every later write, pending in memory; the pending keys are written again,
// all in one commit, once writes work again (tried at most once a second, and
// on Save and Close), and CanSave() turns true again.
// A damaged file, or a damaged write-ahead log, is kept aside under a name
// that says so; KeptAside() lists what was kept so the game can tell the player.
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Typed key-value preferences with defaults, persisted in SQLite.
class PrefStore {
 public:
  /// One stored value, as listed by Entries().
  struct Entry {
    /// The key.
    std::string key;
    /// Which of the three value fields holds the value.
    enum class Type { Int, Float, String } type;
    /// The value when type is Int.
    int i = 0;
    /// The value when type is Float.
    float f = 0;
    /// The value when type is String.
    std::string s;
  };

  /// Commits the writes made while it lives as one (a batch inside a batch joins it).
  class Batch {
   public:
    /// Starts a batch on the store.
    explicit Batch(PrefStore& store);
    /// Commits the writes when this is the outermost batch.
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PrefStore& store;
  };

  /// An empty store backed by no file until Open.
  PrefStore() = default;
  /// Closes the file.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  /// The store the application uses.
  static PrefStore& Shared();

  /// Opens (or creates) the file and loads it; a damaged file is moved aside first. False when
  /// writes cannot reach the file (then its values are still loaded when it can be read).
  bool Open(const std::string& path);
  /// Closes the file; the values stay readable in memory.
  void Close();
  /// Whether a file backs the store (perhaps read-only).
  bool IsOpen() const { return db != nullptr; }
  /// The file last given to Open; "" when the store was never opened.
  const std::string& Path() const { return openedPath; }
  /// Whether writes reach the file: false in memory, read-only, and once a write has failed.
  bool CanSave() const { return db && !readOnly && !writeFailed; }
  /// The open connection, or nullptr; for checks and tools (a test may limit its size).
  sqlite3* Handle() const { return db; }

  /// A file the last Open kept aside because it was damaged.
  struct KeptFile {
    /// Where the damaged file (or the copy of it) now is.
    std::string path;
    /// True when the whole store was moved aside (the game starts afresh); false when only a copy
    /// of a damaged write-ahead log was kept and the store goes on with what SQLite could replay.
    bool wholeStore = true;
  };
  /// What the last Open kept aside, in order; empty when every file was sound.
  const std::vector<KeptFile>& KeptAside() const { return keptAside; }
  /// Keys whose latest value or deletion has not reached the file yet (after a failed write).
  size_t PendingWrites() const { return pendingKeys.size() + (pendingDeleteAll ? 1 : 0); }
  /// Writes every pending key in one commit; true when nothing is left pending.
  bool RetryPendingWrites();
  /// The least time between two automatic retries of the pending keys (one second by default).
  void SetRetryInterval(std::chrono::milliseconds interval) { retryInterval = interval; }

  /// Stores an integer, replacing any earlier value of the key.
  void SetInt(const std::string& key, int value);
  /// Stores a float, replacing any earlier value of the key.
  void SetFloat(const std::string& key, float value);
  /// Stores a string, replacing any earlier value of the key.
  void SetString(const std::string& key, const std::string& value);
  /// The integer under the key, or `def` when it is absent or holds another type.
  int GetInt(const std::string& key, int def = 0) const;
  /// The float under the key, or `def` when it is absent or holds another type.
  float GetFloat(const std::string& key, float def = 0) const;
  /// The string under the key, or `def` when it is absent or holds another type.
  std::string GetString(const std::string& key, const std::string& def = "") const;
  /// Whether the key holds a value of any type.
  bool HasKey(const std::string& key) const;
  /// Removes the key.
  void DeleteKey(const std::string& key);
  /// Removes every key.
  void DeleteAll();
  /// Makes everything written so far durable on disk.
  void Save();
  /// Every value, sorted by key (for the state dump).
  std::vector<Entry> Entries() const;

 private:
  using Value = std::variant<int, float, std::string>;

  void Write(const std::string& key, Value value);
  void BeginBatch();
  void EndBatch();
  // Commits the open transaction of a batch, if any.
  void CommitBatch();
  bool OpenChecked(const std::string& path, std::string& why);
  bool OpenReadOnly(const std::string& path, std::string& note);
  bool CheckWritable(std::string& why);
  bool Prepare(std::string& why);
  bool LoadMirror(std::string& why);
  void FinalizeStatements();
  bool RequireDb(const char* what);
  bool Step(sqlite3_stmt* stmt, const char* what, const std::string& key);
  bool CheckJournal(const std::string& path, std::string& why);
  // Remembers that the key's current state (in the mirror) has not reached the file.
  void MarkPending(const std::string& key);
  // A write failed: the open batch's writes are lost from the file too, so they join the pending keys.
  void WriteFailed();
  // Retries the pending keys when the interval has passed and no batch is open.
  void MaybeRetry();
  bool StepKey(const std::string& key);
  void Persist(const std::string& key);

  sqlite3* db = nullptr;
  sqlite3_stmt* upsertStmt = nullptr;
  sqlite3_stmt* deleteStmt = nullptr;
  sqlite3_stmt* deleteAllStmt = nullptr;
  sqlite3_stmt* beginStmt = nullptr;
  sqlite3_stmt* commitStmt = nullptr;
  std::string dbPath;
  bool memoryOnlyLogged = false;
  std::string openedPath;
  bool readOnly = false;
  bool writeFailed = false;
  // Batches alive, and whether the outermost one holds a transaction open.
  int batchDepth = 0;
  bool inTransaction = false;
  std::map<std::string, Value, std::less<>> mirror;
  // Keys written in the open batch's transaction (and whether it deleted every key).
  std::set<std::string> batchKeys;
  bool batchDeleteAll = false;
  // Keys (and a deletion of every key) that have not reached the file since a write failed.
  std::set<std::string> pendingKeys;
  bool pendingDeleteAll = false;
  std::chrono::milliseconds retryInterval{1000};
  std::chrono::steady_clock::time_point lastRetry{};
  std::vector<KeptFile> keptAside;
};

}  // namespace engine
