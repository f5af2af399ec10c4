/*
 * Checks what opening a store does when the file at its path is not a sound preference database.
 * Each damage case first puts a bad file at the fixture's path, then PrefStore opens it; the bad
 * file must turn up unchanged under a "damaged" name while an empty store starts in its place.
 * Further tests cover the journal files that travel along, names already taken, sound files that
 * must stay put, and the check called directly on a SQLite connection. The fixture recognises
 * files set aside by the shape of their name.
 */
#include "platform/store/PrefFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

#include "platform/log/Log.h"
#include "platform/store/Files.h"
#include "platform/store/PrefStore.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// An empty text is not a number here, so a name ending in a bare "-" is not taken for a counted
// one.
bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "prefs.db.damaged-YYYYMMDD-HHMMSS", optionally followed by "-N".
bool IsSetAsideName(const std::string& name) {
  const std::string prefix = "prefs.db.damaged-";
  if (name.rfind(prefix, 0) != 0) return false;
  std::string_view rest = std::string_view(name).substr(prefix.size());
  // Eight digits, a dash and six digits make 15 characters. The length is tested first because the
  // index and the second substr need those characters to exist.
  if (rest.size() < 15 || !AllDigits(rest.substr(0, 8)) || rest[8] != '-' || !AllDigits(rest.substr(9, 6)))
    return false;
  rest.remove_prefix(15);
  // After the stamp, "" and "-2" pass, but "-wal" and "-shm" do not. Journals set aside are
  // therefore not counted as damaged stores of their own.
  return rest.empty() || (rest[0] == '-' && AllDigits(rest.substr(1)));
}

// The seed fixes the sequence, so a failing case fails with the same bytes on the next run. Each
// character keeps the low byte of one generated number.
std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(gen());
  return out;
}

// The members are public because the damage cases are lambdas outside the class that call them on
// the running test.
class PrefFileTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Parameterised test names hold a "/", which must not become a subfolder.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir = fs::temp_directory_path() / ("preffile-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "prefs.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Read(const std::string& p) const {
    std::string out;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(Files::ReadText(p, out)) << p;
    return out;
  }

  void RunSql(const char* sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  // A real store file spanning many pages, closed so that all of it is in the main file.
  void WriteRealStore() const {
    PrefStore store;
    ASSERT_TRUE(store.Open(path));
    // 400 values of 200 bytes take at least 80,000 bytes, about 20 pages of 4096, so there is a
    // third page to overwrite and half the file is a real loss.
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
    store.Close();
    // A remaining write-ahead log would mean that some values are not in the main file, and
    // damaging that file would then test something else.
    ASSERT_FALSE(Files::Exists(path + "-wal"));
  }

  void Truncate(size_t size) const { fs::resize_file(path, size); }

  std::vector<std::string> MovedAside() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
      if (IsSetAsideName(e.path().filename().string())) out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path dir;
  std::string path;
};

// One way to spoil the file at the fixture's path. The name becomes part of the test's name, so it
// has to be letters, digits or underscores and unique in the list.
struct DamageCase {
  const char* name;
  std::function<void(PrefFileTest&)> make;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it the struct would
// be shown as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedFileTest : public PrefFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsMovedAsideIntactAndAFreshStoreStarts) {
  GetParam().make(*this);
  // Taken after the damage and before the open, as the reference for the file set aside.
  const std::string damaged = Read(path);

  LogCapture log;
  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_TRUE(store.IsOpen());
  EXPECT_TRUE(store.Entries().empty());

  auto moved = MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary data.
  EXPECT_TRUE(Read(moved[0]) == damaged) << "the damaged bytes changed";
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains(path + " is damaged"));
  EXPECT_TRUE(log.Contains(moved[0]));

  // The fresh store is a working file of its own.
  store.SetInt("allMonetary", 42);
  store.Close();
  // The second open reads what the first one wrote. Still one file set aside afterwards means the
  // fresh store passes the check that the damaged one failed.
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("allMonetary"), 42);
  EXPECT_EQ(MovedAside().size(), 1u);
  EXPECT_TRUE(Read(moved[0]) == damaged) << "the damaged bytes changed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(DamageCase{"RandomBytes",
                                 [](PrefFileTest& f) { Files::WriteText(f.path, RandomBytes(4096, 7)); }},
                      DamageCase{"TextFile", [](PrefFileTest& f) { Files::WriteText(f.path, "allMonetary=5\n"); }},
                      DamageCase{"TruncatedToHalf",
                                 [](PrefFileTest& f) {
                                   f.WriteRealStore();
                                   f.Truncate(fs::file_size(f.path) / 2);
                                 }},
                      DamageCase{"TruncatedInsideTheHeader",
                                 [](PrefFileTest& f) {
                                   f.WriteRealStore();
                                   // SQLite's file header is 100 bytes long, so 60 bytes cut it in
                                   // the middle.
                                   f.Truncate(60);
                                 }},
                      DamageCase{"PageOverwritten",
                                 [](PrefFileTest& f) {
                                   f.WriteRealStore();
                                   std::string bytes = f.Read(f.path);
                                   // Bytes 8192 to 12287, the third page when pages are 4096
                                   // bytes. The header stays good and the length stays the same,
                                   // so the damage shows only to a check that looks past the first
                                   // page.
                                   bytes.replace(4096 * 2, 4096, RandomBytes(4096, 3));
                                   Files::WriteText(f.path, bytes);
                                 }},
                      DamageCase{"ForeignTableShape",
                                 [](PrefFileTest& f) {
                                   // From here on the files are valid SQLite databases whose
                                   // tables are not the store's; a check of the file format alone
                                   // would accept them.
                                   f.RunSql(
                                       "CREATE TABLE prefs(id INTEGER PRIMARY KEY, name TEXT);"
                                       "INSERT INTO prefs VALUES(1, 'x');");
                                 }},
                      DamageCase{"ExtraColumn",
                                 [](PrefFileTest& f) {
                                   f.RunSql(
                                       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
                                       "type TEXT NOT NULL, value, extra);");
                                 }},
                      DamageCase{"OtherProgramsDatabase",
                                 [](PrefFileTest& f) { f.RunSql("CREATE TABLE orders(id INTEGER, total REAL);"); }}),
    [](const ::testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.name); });

TEST_F(PrefFileTest, JournalFilesGoAlongWithTheDamagedFile) {
  const std::string main = RandomBytes(8192, 1);
  const std::string wal = RandomBytes(5000, 2);
  const std::string shm = RandomBytes(32768, 3);
  ASSERT_TRUE(Files::WriteText(path, main));
  ASSERT_TRUE(Files::WriteText(path + "-wal", wal));
  ASSERT_TRUE(Files::WriteText(path + "-shm", shm));

  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  auto moved = MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_TRUE(Read(moved[0]) == main);
  // The suffix comes after the whole new name, so SQLite would still find the journals as
  // belonging to the moved file.
  EXPECT_TRUE(Read(moved[0] + "-wal") == wal);
  EXPECT_TRUE(Read(moved[0] + "-shm") == shm);
  // The fresh store may have made a "-shm" of its own, so the file may exist, but not with the old
  // bytes.
  EXPECT_FALSE(Files::Exists(path + "-shm") && Read(path + "-shm") == shm);
  store.SetInt("a", 1);
  EXPECT_EQ(store.GetInt("a"), 1);
}

TEST_F(PrefFileTest, ANameAlreadyTakenIsNeverOverwritten) {
  // Occupy the names for this second and the next, so the move must count on.
  std::time_t now = std::time(nullptr);
  std::vector<std::string> decoys;
  for (std::time_t t : {now, now + 1}) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    decoys.push_back(path + ".damaged-" + stamp);
    // Each decoy holds its own path, which shows an overwritten decoy as well as two that changed
    // places.
    ASSERT_TRUE(Files::WriteText(decoys.back(), "decoy " + decoys.back()));
  }
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(Files::WriteText(path, "damaged round " + std::to_string(round)));
    PrefStore store;
    ASSERT_TRUE(store.Open(path));
  }
  for (const auto& d : decoys) EXPECT_EQ(Read(d), "decoy " + d);
  auto moved = MovedAside();
  // Two decoys and three damaged files. A move onto a taken name would lower the count, and the
  // loop below finds each round's text exactly once.
  ASSERT_EQ(moved.size(), 5u);
  std::vector<std::string> contents;
  for (const auto& m : moved) contents.push_back(Read(m));
  for (int round = 0; round < 3; ++round)
    EXPECT_EQ(std::count(contents.begin(), contents.end(), "damaged round " + std::to_string(round)), 1);
}

TEST_F(PrefFileTest, SoundFilesAreLeftAlone) {
  {
    PrefStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("a", 1);
  }
  // An empty file is what a fresh database looks like to SQLite.
  const std::string empty = (dir / "empty.db").string();
  ASSERT_TRUE(Files::WriteText(empty, ""));
  LogCapture log;
  PrefStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("a"), 1);
  // Opening a second path on an open store switches files, so one capture covers both opens.
  ASSERT_TRUE(store.Open(empty));
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_TRUE(MovedAside().empty());
}

TEST_F(PrefFileTest, CheckTellsWhatIsWrong) {
  ASSERT_TRUE(Files::WriteText(path, RandomBytes(2048, 9)));
  sqlite3* db = nullptr;
  // SQLite opens lazily: this succeeds even on random bytes, and the trouble appears once Check
  // makes it read the file.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  std::string reason;
  EXPECT_EQ(PrefFile::Check(db, reason), PrefFile::State::Damaged);
  EXPECT_NE(reason.find("not a database"), std::string::npos) << reason;
  sqlite3_close(db);
}

}  // namespace
}  // namespace engine
