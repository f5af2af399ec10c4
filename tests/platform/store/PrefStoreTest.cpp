/*
 * Covers the preference store from plain values to crashes, damaged journals and a full disk. The
 * store answers reads from memory and commits writes to a SQLite file, so the tests look from two
 * sides: through the store's getters, and through a second connection that sees just what is
 * committed. Crashes are real, made by a forked child that kills itself. When writes fail, the
 * changes stay pending in memory and go to the file with a later write, Save or Close. Log
 * captures count the errors, because one lasting problem should be reported once.
 */
#include "platform/store/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/store/Files.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("prefstore-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "prefs.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  // Adds a test failure when the file cannot be read and returns what it got, so the comparison in
  // the caller still runs.
  static std::string ReadAll(const std::string& p) {
    std::string out;
    EXPECT_TRUE(Files::ReadText(p, out)) << p;
    return out;
  }

  // Runs SQL on a plain connection, as another program would have made the file.
  static void RunSql(const std::string& p, const char* sql) {
    // The connection is closed before returning, so the store that opens the file next finds no
    // other user of it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  // Files in the folder whose names mark a damaged store set aside.
  std::vector<std::string> MovedAside() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
      std::string name = e.path().filename().string();
      // Any name holding the mark counts, so the "-wal" and "-shm" files set aside with a store
      // are listed too.
      if (name.find(".damaged-") != std::string::npos) out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  // Makes the writes in a child process that opens the store and is then killed (no close, no
  // checkpoint, no destructors), as a crash would end the game.
  static void KilledAfter(const std::string& p, const std::function<void(PrefStore&)>& writes) {
    // The child must not return into the test runner, or the remaining tests would run twice; it
    // leaves by _exit or by the signal.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      PrefStore store;
      // Ends the child without a signal, so the parent's last check fails instead of the test
      // going on with a store that was never opened.
      if (!store.Open(p)) ::_exit(2);
      writes(store);
      ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Proves that the child got as far as being killed. The writes may raise the signal
    // themselves, which is how a test dies in the middle of a batch.
    ASSERT_TRUE(WIFSIGNALED(status));
  }

  // The integer a plain connection reads under the key now (what another program, or the
  // next run after a crash, would find); nullopt when the file holds no such key.
  static std::optional<long long> Committed(const std::string& p, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<long long> out;
    // Read-only, so looking at a file that does not exist does not create one.
    if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) out = sqlite3_column_int64(stmt, 0);
      }
      // A statement still alive would make the close below fail and leave the connection open.
      // Finalizing a null statement does nothing, which covers a failed prepare.
      sqlite3_finalize(stmt);
    }
    // Also runs after a failed open, since SQLite hands out a handle that needs closing even then.
    sqlite3_close(db);
    return out;
  }

  fs::path dir;
  std::string path;
};

TEST_F(PrefStoreTest, AbsentKeysGiveTheDefaults) {
  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetInt("missing", 5000), 5000);
  EXPECT_EQ(store.GetFloat("missing"), 0.0f);
  EXPECT_EQ(store.GetFloat("missing", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("missing"), "");
  EXPECT_EQ(store.GetString("missing", "name"), "name");
  EXPECT_FALSE(store.HasKey("missing"));
}

TEST_F(PrefStoreTest, ReadingWithAnotherTypeGivesTheDefault) {
  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  store.SetInt("i", 3);
  store.SetFloat("f", 0.5f);
  store.SetString("s", "12");
  EXPECT_EQ(store.GetInt("i", 7), 3);
  // No conversion between types, not even where it would lose nothing: the stored 3 is not read as
  // 3.0, nor the text "12" further down as 12.
  EXPECT_EQ(store.GetFloat("i", 7.5f), 7.5f);
  EXPECT_EQ(store.GetString("i", "d"), "d");
  EXPECT_EQ(store.GetFloat("f", 7.5f), 0.5f);
  EXPECT_EQ(store.GetInt("f", 7), 7);
  EXPECT_EQ(store.GetString("f", "d"), "d");
  EXPECT_EQ(store.GetString("s", "d"), "12");
  EXPECT_EQ(store.GetInt("s", 7), 7);
  EXPECT_EQ(store.GetFloat("s", 7.5f), 7.5f);
}

TEST_F(PrefStoreTest, ANewTypeReplacesTheOldValue) {
  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  store.SetInt("k", 1);
  store.SetString("k", "text");
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k"), "text");
  store.Close();
  // The same answers after reopening show that the row in the file changed its type along with the
  // value in memory.
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k"), "text");
}

TEST_F(PrefStoreTest, ValuesSurviveCloseAndOpen) {
  // The explicit length keeps the NUL and the "b" behind it, so the stored text has to travel with
  // its length.
  const std::string nul("a\0b", 3);
  const std::string chinese = "\xe4\xb8\xad\xe6\x96\x87";
  const std::string longText(20000, 'x');
  {
    PrefStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("max", INT_MAX);
    store.SetInt("min", INT_MIN);
    store.SetInt("allMonetary", 5000);
    store.SetFloat("music_on", 0.5f);
    // One third has no exact binary form, yet the value read back is compared for equality: the
    // way through the file may not round a float.
    store.SetFloat("third", 1.0f / 3.0f);
    // SQLite turns a NaN bound as a double into NULL, so the store needs to recognise this value
    // when it reads it back.
    store.SetFloat("nan", std::nanf(""));
    store.SetString("empty", "");
    store.SetString("nul", nul);
    store.SetString(chinese, chinese);
    store.SetString("long", longText);
    store.Close();
  }
  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("max"), INT_MAX);
  EXPECT_EQ(store.GetInt("min"), INT_MIN);
  EXPECT_EQ(store.GetInt("allMonetary"), 5000);
  EXPECT_EQ(store.GetFloat("music_on"), 0.5f);
  EXPECT_EQ(store.GetFloat("third"), 1.0f / 3.0f);
  // The default is an ordinary number, so a lost key would give 1 and fail.
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
  EXPECT_TRUE(store.HasKey("empty"));
  // The default "d" tells a stored empty text from a key that is absent.
  EXPECT_EQ(store.GetString("empty", "d"), "");
  EXPECT_EQ(store.GetString("nul"), nul);
  EXPECT_EQ(store.GetString(chinese), chinese);
  EXPECT_EQ(store.GetString("long"), longText);
}

TEST_F(PrefStoreTest, AWriteSurvivesAKilledProcess) {
  // Nothing closes the store in the child, so the values must have been committed by the setters
  // themselves.
  KilledAfter(path, [](PrefStore& store) {
    store.SetInt("GameTime_Hours", 13);
    store.SetString("usedCDKeyStr", ",abc");
  });
  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("GameTime_Hours"), 13);
  EXPECT_EQ(store.GetString("usedCDKeyStr"), ",abc");
}

TEST_F(PrefStoreTest, ABatchCommitsItsWritesTogetherWhenTheOutermostBatchEnds) {
  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  store.SetInt("alone", 1);
  {
    PrefStore::Batch outer(store);
    store.SetInt("gold", 10);
    {
      // The end of this inner batch commits nothing; the checks behind it still find the old state
      // in the file.
      PrefStore::Batch inner(store);
      store.SetInt("ledger", 20);
      store.DeleteKey("alone");
    }
    // Reads see the batch at once; the file sees nothing of it until the outer batch ends.
    EXPECT_EQ(store.GetInt("gold"), 10);
    // The store and the file disagree on purpose here: the store no longer has "alone", while the
    // second connection still reads 1 for it.
    EXPECT_EQ(store.GetInt("ledger"), 20);
    EXPECT_FALSE(store.HasKey("alone"));
    EXPECT_EQ(Committed(path, "alone"), 1);
    EXPECT_EQ(Committed(path, "gold"), std::nullopt);
    EXPECT_EQ(Committed(path, "ledger"), std::nullopt);
  }
  EXPECT_EQ(Committed(path, "gold"), 10);
  EXPECT_EQ(Committed(path, "ledger"), 20);
  EXPECT_EQ(Committed(path, "alone"), std::nullopt);
  // Writes after the batch commit one by one again.
  store.SetInt("gold", 11);
  EXPECT_EQ(Committed(path, "gold"), 11);
  EXPECT_TRUE(store.CanSave());
}

TEST_F(PrefStoreTest, AProcessKilledInsideABatchKeepsNoneOfItAndOneKilledAfterKeepsAll) {
  for (bool killInside : {true, false}) {
    SCOPED_TRACE(killInside ? "killed inside" : "killed after");
    fs::remove_all(dir);
    fs::create_directories(dir);
    KilledAfter(path, [killInside](PrefStore& store) {
      // Written ahead of the batch and so committed by itself; it has to be there in both rounds.
      store.SetInt("before", 1);
      PrefStore::Batch batch(store);
      store.SetInt("gold", 10);
      store.SetInt("ledger", 20);
      // In the first round the batch object is still alive when the signal comes. In the second it
      // is destroyed as the lambda returns, which commits, and KilledAfter sends the signal after
      // that.
      if (killInside) ::raise(SIGKILL);
    });
    PrefStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("before"), 1);
    EXPECT_EQ(store.HasKey("gold"), !killInside);
    EXPECT_EQ(store.HasKey("ledger"), !killInside);
    EXPECT_EQ(store.GetInt("ledger"), killInside ? 0 : 20);
  }
}

TEST_F(PrefStoreTest, ClosingInsideABatchKeepsWhatItWrote) {
  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  {
    PrefStore::Batch batch(store);
    store.SetInt("gold", 10);
    // Close commits the open batch. The batch object outlives the connection, so its own end must
    // cope with a store that has no file any more.
    store.Close();
    store.SetInt("afterClose", 1);  // in memory only now
  }
  EXPECT_EQ(Committed(path, "gold"), 10);
  EXPECT_EQ(Committed(path, "afterClose"), std::nullopt);
  // A store with no file batches in memory.
  PrefStore memory;
  {
    PrefStore::Batch batch(memory);
    memory.SetInt("gold", 3);
  }
  EXPECT_EQ(memory.GetInt("gold"), 3);
}

TEST_F(PrefStoreTest, DeletesArePersisted) {
  {
    PrefStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "3");
    store.DeleteKey("a");
    // Deleting a key that was never set is no error and must not disturb its neighbours.
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    store.Close();
  }
  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("b"), 2);
  store.DeleteAll();
  EXPECT_TRUE(store.Entries().empty());
  store.SetInt("after", 9);
  store.Close();
  ASSERT_TRUE(store.Open(path));
  // Exactly one entry after reopening: DeleteAll emptied the file as well as the memory, and the
  // store could be written to afterwards.
  ASSERT_EQ(store.Entries().size(), 1u);
  EXPECT_EQ(store.GetInt("after"), 9);
}

TEST_F(PrefStoreTest, EntriesAreSortedAndTyped) {
  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  store.SetString("b", "two");
  store.SetFloat("c", 2.5f);
  store.SetInt("a", 1);
  // Written in the order b, c, a and returned by key. The type tells which of the fields i, s and
  // f holds the value.
  auto entries = store.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "a");
  EXPECT_EQ(entries[0].type, PrefStore::Entry::Type::Int);
  EXPECT_EQ(entries[0].i, 1);
  EXPECT_EQ(entries[1].key, "b");
  EXPECT_EQ(entries[1].type, PrefStore::Entry::Type::String);
  EXPECT_EQ(entries[1].s, "two");
  EXPECT_EQ(entries[2].key, "c");
  EXPECT_EQ(entries[2].type, PrefStore::Entry::Type::Float);
  EXPECT_EQ(entries[2].f, 2.5f);
}

TEST_F(PrefStoreTest, SaveKeepsTheStoreUsable) {
  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  store.SetInt("completedAction", 1);
  LogCapture log;
  store.Save();
  store.SetInt("after", 2);
  EXPECT_EQ(log.Errors(), 0);
  store.Close();
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("completedAction"), 1);
  EXPECT_EQ(store.GetInt("after"), 2);
}

TEST_F(PrefStoreTest, OpeningAnotherFileShowsOnlyItsValues) {
  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  store.SetInt("first", 1);
  // No Close before this: opening another path drops the first file's values from memory, and they
  // are found again when the first path is reopened below.
  ASSERT_TRUE(store.Open((dir / "other.db").string()));
  EXPECT_FALSE(store.HasKey("first"));
  store.SetInt("second", 2);
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("first"), 1);
  EXPECT_FALSE(store.HasKey("second"));
}

TEST_F(PrefStoreTest, WithoutAFileTheStoreWorksInMemoryAndLogsOnce) {
  LogCapture log;
  PrefStore store;
  EXPECT_FALSE(store.IsOpen());
  store.SetInt("a", 1);
  store.SetFloat("b", 2.0f);
  store.SetString("c", "3");
  store.DeleteKey("b");
  store.Save();
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetString("c"), "3");
  // Three sets, a deletion and a save all lack a file, and the log still holds a single error.
  EXPECT_EQ(log.Errors(), 1);
}

TEST_F(PrefStoreTest, AFailedOpenFallsBackToMemoryWithOneError) {
  // A file where the folder should be: the store cannot be created under it.
  ASSERT_TRUE(Files::WriteText((dir / "blocker").string(), "x"));
  LogCapture log;
  PrefStore store;
  EXPECT_FALSE(store.Open((dir / "blocker" / "prefs.db").string()));
  EXPECT_FALSE(store.IsOpen());
  store.SetInt("a", 1);
  store.SetInt("a", 2);
  EXPECT_EQ(store.GetInt("a"), 2);
  // The failed open has already reported the problem, so the writes that follow add nothing to the
  // count.
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("blocker"));
  EXPECT_EQ(ReadAll((dir / "blocker").string()), "x");
}

TEST_F(PrefStoreTest, UnreadableRowsAreSkippedAndNamed) {
  // Five rows, two of them readable. "four" is text under an int, 9999999999 is above INT_MAX
  // (2147483647) and "color" is no known type. The float row holds the integer 2, which is
  // accepted and read as 2.0.
  RunSql(path,
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
         "WITHOUT ROWID;"
         "INSERT INTO prefs VALUES('good', 'int', 4), ('textInt', 'int', 'four'),"
         "('huge', 'int', 9999999999), ('odd', 'color', 1), ('f', 'float', 2);");
  LogCapture log;
  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("good"), 4);
  EXPECT_EQ(store.GetFloat("f"), 2.0f);
  EXPECT_FALSE(store.HasKey("textInt"));
  EXPECT_FALSE(store.HasKey("huge"));
  EXPECT_FALSE(store.HasKey("odd"));
  EXPECT_EQ(log.Errors(), 3);
  EXPECT_TRUE(log.Contains("textInt"));
  // Bad rows do not make a damaged file: the table has the right shape, so it stays in use.
  EXPECT_TRUE(MovedAside().empty());
}

// ---- Damaged journals, read-only folders, full disks --------------------------

namespace {

// A write-ahead log holding committed values that were never copied into the main file.
std::string WalWithValues(const std::string& scratch) {
  // With automatic checkpoints off, the committed row stays in the log. The log is read while the
  // connection is open, because closing the last connection normally copies it into the main file
  // and deletes it; the option set before the close turns that copying off.
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(scratch.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
               "INSERT INTO prefs VALUES('gold', 'int', 1234);",
               nullptr, nullptr, nullptr);
  std::string wal;
  EXPECT_TRUE(Files::ReadText(scratch + "-wal", wal));
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(db);
  return wal;
}

}  // namespace

TEST_F(PrefStoreTest, AJournalWithoutItsDatabaseIsSetAsideWithIt) {
  const std::string wal = WalWithValues((dir / "scratch.db").string());
  ASSERT_GT(wal.size(), 0u);
  struct Case {
    const char* name;
    bool emptyMain;
  };
  for (const Case c : {Case{"missing database", false}, Case{"empty database", true}}) {
    SCOPED_TRACE(c.name);
    // Clears the files of the previous round, so the counts below belong to this case alone.
    for (const auto& f : MovedAside()) fs::remove(f);
    fs::remove(path);
    if (c.emptyMain) {
      ASSERT_TRUE(Files::WriteText(path, ""));
    }
    ASSERT_TRUE(Files::WriteText(path + "-wal", wal));
    ASSERT_TRUE(Files::WriteText(path + "-shm", std::string(32768, '\0')));
    LogCapture log;
    PrefStore store;
    EXPECT_TRUE(store.Open(path));
    EXPECT_TRUE(log.Contains("write-ahead log")) << c.name;
    EXPECT_EQ(log.Errors(), 1);
    // The log went aside whole, for whoever recovers it; the fresh store starts empty.
    auto moved = MovedAside();
    std::vector<std::string> walCopies;
    for (const auto& m : moved)
      if (m.ends_with("-wal")) walCopies.push_back(m);
    ASSERT_EQ(walCopies.size(), 1u);
    EXPECT_TRUE(ReadAll(walCopies[0]) == wal);
    // With an empty main file three files go aside: the database, its log and its index. With no
    // main file there are just the two journals.
    EXPECT_EQ(moved.size(), c.emptyMain ? 3u : 2u);
    EXPECT_FALSE(store.HasKey("gold"));
    store.SetInt("fresh", 1);
    store.Close();
  }
}

// A store that can be read but not written is no damaged store. Its values are loaded, changes
// live in memory, and the file must come out byte for byte as it was, with nothing set aside.
TEST_F(PrefStoreTest, AStoreThatCannotBeWrittenIsReadAndNeverReplaced) {
  struct Case {
    const char* name;
    std::function<void()> block;
    std::function<void()> unblock;
  };
  const std::string shm = path + "-shm";
  const std::string wal = path + "-wal";
  // A folder at the journal's path stops SQLite from creating the file there, and this works for
  // the superuser too.
  std::vector<Case> cases = {
      {"shared-memory index cannot be made", [&] { fs::create_directory(shm); }, [&] { fs::remove(shm); }},
      {"journal cannot be made", [&] { fs::create_directory(wal); }, [&] { fs::remove(wal); }},
  };
  // The superuser ignores permissions, so the folder's mode only means something to others.
  if (::geteuid() != 0)
    cases.push_back({"read-only folder", [&] { fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec); },
                     [&] { fs::permissions(dir, fs::perms::owner_all); }});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(path);
    {
      PrefStore first;
      ASSERT_TRUE(first.Open(path));
      first.SetInt("gold", 1234);
      first.SetString("name", "Ann");
    }
    // All values are in the main file now, so the bytes read next are the whole store, and the
    // journal paths are free to be blocked.
    ASSERT_FALSE(Files::Exists(wal));
    const std::string before = ReadAll(path);
    c.block();
    {
      LogCapture log;
      PrefStore store;
      // False means that changes will not reach the file; the values were loaded all the same, as
      // the reads below show.
      EXPECT_FALSE(store.Open(path));
      EXPECT_FALSE(store.CanSave());
      EXPECT_EQ(store.GetInt("gold"), 1234);
      EXPECT_EQ(store.GetString("name"), "Ann");
      store.SetInt("gold", 99);
      store.DeleteKey("name");
      store.Save();
      EXPECT_EQ(store.GetInt("gold"), 99);
      EXPECT_FALSE(store.HasKey("name"));
      // The checks between block and unblock are EXPECTs, so a failure does not skip the
      // unblocking. An ASSERT would return early and leave TearDown a folder it may not be able to
      // empty.
      EXPECT_EQ(log.Errors(), 1);
      EXPECT_TRUE(log.Contains("kept in memory only"));
    }
    c.unblock();
    EXPECT_TRUE(ReadAll(path) == before);
    EXPECT_TRUE(MovedAside().empty());
    PrefStore again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_TRUE(again.CanSave());
    // The changed 99 lived in memory and ended with that store; the file still has the value from
    // before.
    EXPECT_EQ(again.GetInt("gold"), 1234);
  }
}

// The page limit goes through Handle() because SQLite keeps it per connection, so setting it from
// another one would not affect the store. A limit of 1 is below the present size, and SQLite then
// uses the present size as the limit.
TEST_F(PrefStoreTest, AFullDiskKeepsTheValuesInMemoryAndWritesThemAllOnceThereIsRoom) {
  // The same with the writes one by one and inside a batch, which must leave no transaction open.
  for (bool batched : {false, true}) {
    SCOPED_TRACE(batched ? "in a batch" : "one by one");
    fs::remove_all(dir);
    fs::create_directories(dir);
    PrefStore store;
    // With no waiting time each write may retry at once, so the test needs no sleep.
    store.SetRetryInterval(std::chrono::milliseconds(0));
    ASSERT_TRUE(store.Open(path));
    store.SetInt("gold", 1);
    store.SetInt("gems", 7);
    // The file may not grow by a single page from here on, as on a full disk.
    ASSERT_EQ(sqlite3_exec(store.Handle(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    const std::string big(4000, 'x');
    {
      // The optional lets one block serve both rounds: the batch is made when wanted and ends at
      // the closing brace, where its commit runs into the limit.
      std::optional<PrefStore::Batch> batch;
      if (batched) batch.emplace(store);
      store.SetInt("gold", 2);  // fits, but belongs with the writes that do not
      // 40 values of a little over 4000 bytes come to more than 160,000 bytes, far beyond the room
      // left in the file.
      for (int i = 0; i < 40; ++i) store.SetString("note" + std::to_string(i), big + std::to_string(i));
      store.DeleteKey("gems");
    }
    EXPECT_FALSE(store.CanSave());
    EXPECT_GT(store.PendingWrites(), 0u);
    // The 42 changes above give one error, whether they fail singly or as one batch.
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains("full"));
    for (int i = 0; i < 40; ++i) EXPECT_EQ(store.GetString("note" + std::to_string(i)), big + std::to_string(i));
    EXPECT_EQ(store.GetInt("gold"), 2);
    // While the disk is full, writes stay pending and say nothing more.
    store.SetInt("gold", 3);
    EXPECT_FALSE(store.CanSave());
    EXPECT_EQ(log.Errors(), 1);
    // Space made meanwhile: the next write takes every kept change along, in one commit.
    ASSERT_EQ(sqlite3_exec(store.Handle(), "PRAGMA max_page_count = 100000", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("later", 5);
    EXPECT_TRUE(store.CanSave());
    EXPECT_EQ(store.PendingWrites(), 0u);
    EXPECT_EQ(Committed(path, "later"), 5);
    EXPECT_EQ(Committed(path, "gold"), 3);
    // A deletion is kept as a pending change like any write; otherwise "gems" would come back from
    // the file.
    EXPECT_EQ(Committed(path, "gems"), std::nullopt);
    store.Close();
    PrefStore again;
    ASSERT_TRUE(again.Open(path));
    for (int i = 0; i < 40; ++i) EXPECT_EQ(again.GetString("note" + std::to_string(i)), big + std::to_string(i));
    EXPECT_FALSE(again.HasKey("gems"));
  }
}

// The waiting time keeps its default here, so an ordinary write soon after a failure stays in
// memory. Each case then names an action that does not wait for it.
TEST_F(PrefStoreTest, KeptChangesAreRetriedOnSaveAndCloseAndAtMostOnceAnInterval) {
  struct Case {
    const char* name;
    std::function<void(PrefStore&)> retry;
  };
  const Case cases[] = {
      {"save", [](PrefStore& s) { s.Save(); }},
      {"close", [](PrefStore& s) { s.Close(); }},
      {"a deletion of every key",
       [](PrefStore& s) {
         s.DeleteAll();
         s.SetInt("gold", 9);
         // The deletion and the write before it fall within the waiting time and need not reach
         // the file, so the retry is asked for outright.
         s.RetryPendingWrites();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    PrefStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("old", 1);
    ASSERT_EQ(sqlite3_exec(store.Handle(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    // 9000 bytes do not fit in one page of 4096, so the write needs new pages and hits the limit.
    store.SetString("note", std::string(9000, 'n'));
    store.SetInt("gold", 9);
    ASSERT_FALSE(store.CanSave());
    ASSERT_EQ(sqlite3_exec(store.Handle(), "PRAGMA max_page_count = 100000", nullptr, nullptr, nullptr), SQLITE_OK);
    // Within the interval (a second by default) a write does not retry.
    store.SetInt("gold", 9);
    EXPECT_FALSE(store.CanSave());
    EXPECT_EQ(Committed(path, "gold"), std::nullopt);
    c.retry(store);
    EXPECT_EQ(Committed(path, "gold"), 9);
    // The key written before the trouble is still in the file, except after DeleteAll, which must
    // carry over to the file together with the "gold" set behind it.
    EXPECT_EQ(Committed(path, "old"),
              c.name == std::string("a deletion of every key") ? std::nullopt : std::optional<long long>(1));
  }
}

TEST_F(PrefStoreTest, AProcessKilledWhileWritesFailLeavesTheLastWrittenValues) {
  KilledAfter(path, [](PrefStore& store) {
    store.SetInt("gold", 10);
    sqlite3_exec(store.Handle(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
    store.SetString("note", std::string(9000, 'n'));
    // This would fit in the file by itself, but an earlier change is still pending, so it waits
    // with that one. The file keeps 10, the state of the last commit, and not a mix of newer and
    // missing values.
    store.SetInt("gold", 20);
  });
  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  // The limit ended with the child's connection, so the reopened store can write again.
  EXPECT_TRUE(store.CanSave());
  EXPECT_EQ(store.GetInt("gold"), 10);
  EXPECT_FALSE(store.HasKey("note"));
}

}  // namespace
}  // namespace engine
