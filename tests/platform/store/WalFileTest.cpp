// A damaged write-ahead log beside a sound store: SQLite would drop it, and every change in it,
// without a word, so the store keeps a copy aside, says so, and goes on with what can be read.
#include "platform/store/WalFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/store/Files.h"
#include "platform/store/PrefFile.h"
#include "platform/store/PrefStore.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

constexpr size_t kHeader = 32, kFrameHeader = 24, kPage = 4096, kFrame = kFrameHeader + kPage;

void Exec(sqlite3* db, const char* sql) {
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
}

// Leaves the store as a killed game would: "base" in the main file, then three commits in the log
// ("gold" 14000, "plot3" "HotPot", "gold" 14500), one frame each.
void MakeStoreWithLog(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  Exec(db, "PRAGMA page_size=4096; PRAGMA journal_mode=WAL;");
  Exec(db, PrefFile::kCreateSql);
  Exec(db, "INSERT INTO prefs VALUES('base', 'int', 1)");
  Exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA wal_autocheckpoint=0;");
  Exec(db, "INSERT INTO prefs VALUES('gold', 'int', 14000)");
  Exec(db, "INSERT INTO prefs VALUES('plot3', 'string', 'HotPot')");
  Exec(db, "UPDATE prefs SET value = 14500 WHERE key = 'gold'");
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(db);
}

std::string Read(const std::string& p) {
  std::string out;
  EXPECT_TRUE(Files::ReadText(p, out)) << p;
  return out;
}

class WalFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir = fs::temp_directory_path() / ("walfile-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "prefs.db").string();
    wal = path + "-wal";
  }
  void TearDown() override { fs::remove_all(dir); }

  // Builds the store afresh, then lets the case change its log.
  void Prepare(const std::function<void(std::string&)>& change) {
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    MakeStoreWithLog(path);
    std::string bytes = Read(wal);
    ASSERT_EQ(bytes.size(), kHeader + 3 * kFrame);
    change(bytes);
    ASSERT_TRUE(Files::WriteText(wal, bytes));
  }

  std::vector<std::string> KeptFiles() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path dir;
  std::string path, wal;
};

void Flip(std::string& b, size_t at) {
  b[at] = static_cast<char>(b[at] ^ 0x04);
}

struct DamageCase {
  const char* name;
  std::function<void(std::string&)> change;
};

TEST_F(WalFileTest, ADamagedLogIsKeptAsideSaidAndTheRestReadOn) {
  const DamageCase cases[] = {
      {"zeroed", [](std::string& b) { std::fill(b.begin(), b.end(), '\0'); }},
      {"garbage",
       [](std::string& b) {
         std::mt19937 gen(7);
         for (char& c : b) c = static_cast<char>(gen());
       }},
      {"cut inside its header", [](std::string& b) { b.resize(20); }},
      {"magic", [](std::string& b) { Flip(b, 3); }},
      {"format version", [](std::string& b) { Flip(b, 7); }},
      {"page size", [](std::string& b) { Flip(b, 10); }},
      {"checkpoint sequence", [](std::string& b) { Flip(b, 15); }},
      {"header salt", [](std::string& b) { Flip(b, 17); }},
      {"header checksum", [](std::string& b) { Flip(b, 30); }},
      {"first frame's page", [](std::string& b) { Flip(b, kHeader + kFrameHeader + 200); }},
      {"first frame's commit mark", [](std::string& b) { Flip(b, kHeader + 7); }},
      {"first frame's salt", [](std::string& b) { Flip(b, kHeader + 9); }},
      {"second frame's page number", [](std::string& b) { Flip(b, kHeader + kFrame + 3); }},
      {"last frame's checksum", [](std::string& b) { Flip(b, kHeader + 2 * kFrame + 22); }},
      {"last frame's page", [](std::string& b) { Flip(b, kHeader + 2 * kFrame + kFrameHeader + 4000); }},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.change);
    const std::string damaged = Read(wal);
    const std::string mainBefore = Read(path);
    {
      LogCapture log;
      PrefStore store;
      ASSERT_TRUE(store.Open(path));
      EXPECT_EQ(log.Errors(), 1);
      EXPECT_TRUE(log.Contains("write-ahead log"));
      ASSERT_EQ(store.KeptAside().size(), 1u);
      EXPECT_FALSE(store.KeptAside()[0].wholeStore);
      // The pair as it was on disk, for whoever recovers the lost changes.
      const std::string kept = store.KeptAside()[0].path;
      EXPECT_EQ(KeptFiles(), (std::vector<std::string>{kept, kept + "-wal"}));
      EXPECT_TRUE(Read(kept + "-wal") == damaged);
      EXPECT_TRUE(Read(kept) == mainBefore);
      // The main file's values stay; the game goes on and saves.
      EXPECT_EQ(store.GetInt("base"), 1);
      EXPECT_TRUE(store.CanSave());
      store.SetInt("after", 2);
    }
    // The next start finds a sound store and keeps nothing more aside.
    LogCapture log;
    PrefStore again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_TRUE(again.KeptAside().empty());
    EXPECT_EQ(again.GetInt("after"), 2);
    EXPECT_EQ(KeptFiles().size(), 2u);
  }
}

TEST_F(WalFileTest, ALogThatLosesNoCommitIsReadAsItIs) {
  const DamageCase cases[] = {
      {"as a killed game leaves it", [](std::string&) {}},
      // A game killed inside a transaction: a frame of this log's salts, no commit, a broken chain.
      {"a transaction cut short",
       [](std::string& b) {
         std::string frame = b.substr(kHeader, kFrame);
         std::fill(frame.begin() + 4, frame.begin() + 8, '\0');
         b += frame;
       }},
      // A power cut in the middle of the last frame: SQLite never promised that commit.
      {"cut inside its last frame", [](std::string& b) { b.resize(b.size() - 100); }},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.change);
    LogCapture log;
    PrefStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_TRUE(store.KeptAside().empty());
    EXPECT_TRUE(KeptFiles().empty());
    EXPECT_EQ(store.GetString("plot3"), "HotPot");
  }
}

// After a checkpoint SQLite starts the log over with new salts, and the older frames behind the
// new ones are left in the file: they belong to no commit SQLite would replay.
TEST_F(WalFileTest, OlderFramesBehindARestartedLogAreNoDamage) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  Exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;");
  Exec(db, PrefFile::kCreateSql);
  for (int i = 0; i < 20; ++i) Exec(db, ("INSERT INTO prefs VALUES('k" + std::to_string(i) + "', 'int', 1)").c_str());
  Exec(db, "PRAGMA wal_checkpoint(RESTART)");
  Exec(db, "INSERT INTO prefs VALUES('gold', 'int', 77)");
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(db);
  bool unreadable = false;
  WalFile::Verdict v = WalFile::Check(wal, unreadable);
  EXPECT_FALSE(unreadable);
  EXPECT_TRUE(v.sound) << v.reason;
  EXPECT_GT(fs::file_size(wal), kHeader + 2 * (kFrameHeader + 4096));
  LogCapture log;
  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_EQ(store.GetInt("gold"), 77);
  EXPECT_EQ(store.GetInt("k19"), 1);
}

// What a plain SQLite connection reads from a copy of the store, as the next start would.
std::string Replayed(const fs::path& from, const fs::path& scratch) {
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  fs::copy_file(from / "prefs.db", scratch / "prefs.db");
  fs::copy_file(from / "prefs.db-wal", scratch / "prefs.db-wal");
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open((scratch / "prefs.db").c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key || '=' || value FROM prefs ORDER BY key", -1, &stmt, nullptr) == SQLITE_OK)
      while (sqlite3_step(stmt) == SQLITE_ROW)
        out += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) + std::string(";");
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return out;
}

// One byte of the log changed at random, many times over: whenever the check calls the log sound,
// SQLite replays every commit of it; a change that costs a commit is always caught.
TEST_F(WalFileTest, NoChangedByteLosesACommitUnseen) {
  const fs::path scratch = dir / "scratch";
  MakeStoreWithLog(path);
  const std::string whole = Replayed(dir, scratch);
  ASSERT_NE(whole.find("gold=14500"), std::string::npos) << whole;
  const std::string original = Read(wal);
  std::mt19937 gen(2027);
  int caught = 0;
  for (int round = 0; round < 300; ++round) {
    std::string bytes = original;
    const size_t at = gen() % bytes.size();
    bytes[at] = static_cast<char>(bytes[at] ^ (1 + gen() % 255));
    ASSERT_TRUE(Files::WriteText(wal, bytes));
    bool unreadable = false;
    WalFile::Verdict v = WalFile::Check(wal, unreadable);
    ASSERT_FALSE(unreadable);
    if (v.sound)
      EXPECT_EQ(Replayed(dir, scratch), whole) << "byte " << at << " changed, and the check saw nothing";
    else
      ++caught;
  }
  // Every byte is covered by a checksum or a check, so nearly every change is damage.
  EXPECT_GT(caught, 250);
}

TEST_F(WalFileTest, TheCheckAgreesWithWhatSqliteReplays) {
  MakeStoreWithLog(path);
  bool unreadable = false;
  WalFile::Verdict v = WalFile::Check(wal, unreadable);
  EXPECT_TRUE(v.sound) << v.reason;
  EXPECT_EQ(v.committedFrames, 3);
  // Flipping the third frame: SQLite keeps the first two commits, and the check names the loss.
  std::string bytes = Read(wal);
  Flip(bytes, kHeader + 2 * kFrame + kFrameHeader + 10);
  ASSERT_TRUE(Files::WriteText(wal, bytes));
  v = WalFile::Check(wal, unreadable);
  EXPECT_FALSE(v.sound);
  EXPECT_EQ(v.committedFrames, 2);
  EXPECT_NE(v.reason.find("frame 3 of 3"), std::string::npos) << v.reason;
  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("gold"), 14000);
  EXPECT_EQ(store.GetString("plot3"), "HotPot");
}

}  // namespace
}  // namespace engine
