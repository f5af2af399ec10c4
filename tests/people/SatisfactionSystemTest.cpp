// The comment ledger: trimming to the newest thirty, the exact file text, the
// filtered lookups, reading damaged or hostile files without losing them, and
// when the file is written (a comment after a quiet spell at once, a stream of
// them once per interval, what is left on pause, focus loss, quit and destruction).
#include "people/SatisfactionSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"

namespace {

namespace fs = std::filesystem;

class SatisfactionSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    engine::Log::SetEcho(false);
    dir = fs::temp_directory_path() /
          ("malltower-ledger-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(dir);
    engine::Paths::SetDataDir(dir.string());
    engine::World::Get().Reset();
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::Paths::SetDataDir("");
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  /// A ledger component in the world, after its first frame.
  SatisfactionSystem* Boot() {
    engine::Node* n = engine::Node::Create("SatisfactionSystem");
    auto* s = n->AddComponent<SatisfactionSystem>();
    engine::World::Get().Step(1 / 60.f);
    return s;
  }
  /// Steps the world by about the given real seconds in frames of 1/60 s.
  static void Pass(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine::World::Get().Step(1 / 60.f);
  }
  /// The comments the file holds now (it must read without a problem).
  std::vector<SatisfactionData> OnDisk() const {
    auto parsed = SatisfactionSystem::Parse(ReadFile(dir / SatisfactionSystem::kFileName));
    EXPECT_TRUE(parsed.problems.empty());
    return parsed.records;
  }
  void WriteFile(const std::string& text) {
    std::ofstream(dir / SatisfactionSystem::kFileName, std::ios::binary) << text;
  }
  std::string ReadFile(const fs::path& p) const {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::vector<fs::path> KeptAside() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind(std::string(SatisfactionSystem::kFileName) + ".damaged-", 0) == 0)
        out.push_back(e.path());
    return out;
  }
  static std::string Record(const std::string& name, const std::string& say, const std::string& kind) {
    return "{\"CustomerName\":\"" + name + "\",\"NpcSaySomething\":\"" + say + "\",\"curCommentEnum\":" + kind + "}";
  }
  fs::path dir;
};

TEST_F(SatisfactionSystemTest, TheThirtyFirstCommentDropsTheOldestInTheLedgerAndTheFile) {
  SatisfactionSystem* s = Boot();
  for (int i = 1; i <= 31; ++i) {
    // A quiet spell before each comment, so each is written at once.
    Pass(SatisfactionSystem::kSaveInterval);
    s->GoodOrBadSatis(SatisfactionEnum::GoodComment, "say " + std::to_string(i),
                      "Customer" + std::to_string(i % 11 + 1));
    auto onDisk = SatisfactionSystem::Parse(ReadFile(dir / SatisfactionSystem::kFileName));
    ASSERT_TRUE(onDisk.problems.empty());
    ASSERT_EQ(onDisk.records.size(), static_cast<size_t>(std::min(i, 30)));
    EXPECT_EQ(onDisk.records, s->allSatisfactionDatas);
  }
  ASSERT_EQ(s->allSatisfactionDatas.size(), 30u);
  EXPECT_EQ(s->allSatisfactionDatas.front().NpcSaySomething, "say 2");
  EXPECT_EQ(s->allSatisfactionDatas.back().NpcSaySomething, "say 31");
}

TEST_F(SatisfactionSystemTest, TheFileIsOneLineOfObjectsInFieldOrderWithTextAsItIs) {
  SatisfactionSystem* s = Boot();
  s->GoodOrBadSatis(SatisfactionEnum::GoodComment, "汤底太香了，下次还来！", "Customer3");
  s->allSatisfactionDatas.emplace_back("Customer11", "Too \"loud\"", SatisfactionEnum::BadComment);
  s->Save();
  EXPECT_EQ(ReadFile(dir / SatisfactionSystem::kFileName),
            "[{\"CustomerName\":\"Customer3\",\"NpcSaySomething\":\"汤底太香了，下次还来！\",\"curCommentEnum\":1},"
            "{\"CustomerName\":\"Customer11\",\"NpcSaySomething\":\"Too \\\"loud\\\"\",\"curCommentEnum\":2}]");
  // Text that is not UTF-8 is written with replacement characters instead of failing the save.
  s->GoodOrBadSatis(SatisfactionEnum::GoodComment, std::string("bad \xff byte"), "Customer1");
  Pass(SatisfactionSystem::kSaveInterval);
  auto back = SatisfactionSystem::Parse(ReadFile(dir / SatisfactionSystem::kFileName));
  ASSERT_EQ(back.records.size(), 3u);
  EXPECT_EQ(back.records.back().NpcSaySomething, "bad \xEF\xBF\xBD byte");
}

TEST_F(SatisfactionSystemTest, ATwelveRecordFileLoadsOldestFirstAndFiltersByKind) {
  std::string text = "[";
  for (int i = 0; i < 12; ++i) {
    if (i) text += ",";
    // Every third comment is bad; the kind is written as a number or as its name.
    bool bad = i % 3 == 2;
    std::string kind = i % 2 ? (bad ? "\"BadComment\"" : "\"GoodComment\"") : (bad ? "2" : "1");
    text += Record("Customer" + std::to_string(i % 11 + 1), "line " + std::to_string(i), kind);
  }
  WriteFile(text + "]");
  engine::LogCapture log;
  SatisfactionSystem* s = Boot();
  EXPECT_EQ(log.Errors(), 0);
  ASSERT_EQ(s->GetGoodCommentCount(SatisfactionEnum::All), 12);
  EXPECT_EQ(s->GetGoodCommentCount(SatisfactionEnum::GoodComment), 8);
  EXPECT_EQ(s->GetGoodCommentCount(SatisfactionEnum::BadComment), 4);
  struct Case {
    SatisfactionEnum filter;
    int index;
    const char* line;  // nullptr: none
  };
  for (Case c : {Case{SatisfactionEnum::All, 0, "line 0"},
                 {SatisfactionEnum::All, 11, "line 11"},
                 {SatisfactionEnum::All, 12, nullptr},
                 {SatisfactionEnum::All, -1, nullptr},
                 {SatisfactionEnum::GoodComment, 2, "line 3"},
                 {SatisfactionEnum::BadComment, 0, "line 2"},
                 {SatisfactionEnum::BadComment, 3, "line 11"},
                 {SatisfactionEnum::BadComment, 4, nullptr},
                 {static_cast<SatisfactionEnum>(7), 0, nullptr}}) {
    auto d = s->GetItemDataByIndex(c.index, c.filter);
    if (!c.line) {
      EXPECT_FALSE(d) << c.index;
    } else {
      ASSERT_TRUE(d) << c.index;
      EXPECT_EQ(d->NpcSaySomething, c.line);
    }
  }
  // The first frame empties the ledger before loading: a second start does not double it.
  s->allSatisfactionDatas.clear();
  s->InitData();
  EXPECT_EQ(s->allSatisfactionDatas.size(), 12u);
}

TEST_F(SatisfactionSystemTest, ADamagedElementIsSkippedAndTheFileKeptAsideBeforeTheNextSave) {
  const std::string original = "[" + Record("Customer1", "first", "1") +
                               ",{\"CustomerName\":7,\"NpcSaySomething\":\"x\",\"curCommentEnum\":1}," +
                               Record("Customer2", "third", "2") + "]";
  WriteFile(original);
  engine::LogCapture log;
  SatisfactionSystem* s = Boot();
  ASSERT_EQ(s->allSatisfactionDatas.size(), 2u);
  EXPECT_EQ(s->allSatisfactionDatas[1].NpcSaySomething, "third");
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("element 1"));
  EXPECT_TRUE(log.Contains(SatisfactionSystem::kFileName));
  // Nothing moves until the ledger is written again, so a restart reads the same file.
  EXPECT_TRUE(KeptAside().empty());
  EXPECT_EQ(ReadFile(dir / SatisfactionSystem::kFileName), original);

  s->GoodOrBadSatis(SatisfactionEnum::GoodComment, "new", "Customer5");
  auto aside = KeptAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside.front()), original);
  auto now = SatisfactionSystem::Parse(ReadFile(dir / SatisfactionSystem::kFileName));
  EXPECT_TRUE(now.problems.empty());
  EXPECT_EQ(now.records.size(), 3u);
  // A sound file is not moved aside again.
  s->GoodOrBadSatis(SatisfactionEnum::GoodComment, "newer", "Customer5");
  EXPECT_EQ(KeptAside().size(), 1u);
}

TEST_F(SatisfactionSystemTest, HostileFilesGiveWhatIsSoundAndAreKeptAside) {
  const std::string good = Record("Customer1", "ok", "1");
  struct Case {
    const char* name;
    std::string text;
    size_t records;
  };
  const Case cases[] = {
      {"deep nesting", std::string(100000, '['), 0},
      {"nesting inside an element", "[" + good + ",{\"CustomerName\":" + std::string(300, '[') + "}]", 0},
      {"huge name", "[" + Record(std::string(SatisfactionSystem::kMaxTextBytes + 1, 'a'), "x", "1") + "," + good + "]",
       1},
      {"huge file", "[" + good + "," + std::string(SatisfactionSystem::kMaxFileBytes, ' ') + "]", 0},
      {"object root", "{\"CustomerName\":\"Customer1\"}", 0},
      {"number root", "42", 0},
      {"null element", "[null," + good + "]", 1},
      {"text kind unknown", "[" + Record("Customer1", "x", "\"Bogus\"") + "," + good + "]", 1},
      {"kind All", "[" + Record("Customer1", "x", "0") + "," + Record("Customer1", "x", "\"All\"") + "]", 0},
      {"kind out of range", "[" + Record("Customer1", "x", "3") + "," + good + "]", 1},
      {"kind not whole", "[" + Record("Customer1", "x", "1.5") + "," + good + "]", 1},
      {"kind too large", "[" + Record("Customer1", "x", "1e400") + "," + good + "]", 0},
      {"missing text", "[{\"CustomerName\":\"Customer1\",\"curCommentEnum\":1}," + good + "]", 1},
      {"truncated", "[" + good + ",{\"CustomerName\":\"Cus", 0},
      {"empty", "", 0},
      {"not UTF-8", "[{\"CustomerName\":\"\xff\",\"NpcSaySomething\":\"x\",\"curCommentEnum\":1}]", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World::Get().Reset();
    for (auto& p : KeptAside()) fs::remove(p);
    WriteFile(c.text);
    engine::LogCapture log;
    SatisfactionSystem* s = Boot();
    EXPECT_EQ(s->allSatisfactionDatas.size(), c.records);
    EXPECT_GE(log.Errors(), 1);
    EXPECT_TRUE(s->FileDamaged());
    s->GoodOrBadSatis(SatisfactionEnum::GoodComment, "after", "Customer2");
    ASSERT_EQ(KeptAside().size(), 1u);
    EXPECT_EQ(ReadFile(KeptAside().front()), c.text);
    EXPECT_EQ(SatisfactionSystem::Parse(ReadFile(dir / SatisfactionSystem::kFileName)).records.size(), c.records + 1);
  }
}

TEST_F(SatisfactionSystemTest, AFileOfMoreThanThirtyKeepsTheNewestAndNoFileMeansEmpty) {
  SatisfactionSystem* empty = Boot();
  EXPECT_TRUE(empty->allSatisfactionDatas.empty());
  EXPECT_FALSE(empty->FileDamaged());
  EXPECT_FALSE(engine::Files::Exists(SatisfactionSystem::FilePath()));

  std::string text = "[";
  for (int i = 0; i < 40; ++i) text += (i ? "," : "") + Record("Customer1", "n" + std::to_string(i), "1");
  WriteFile(text + "]");
  engine::World::Get().Reset();
  SatisfactionSystem* s = Boot();
  ASSERT_EQ(s->allSatisfactionDatas.size(), 30u);
  EXPECT_EQ(s->allSatisfactionDatas.front().NpcSaySomething, "n10");
  EXPECT_FALSE(s->FileDamaged());
}

TEST_F(SatisfactionSystemTest, AnUnreadableFileStartsEmptyAndIsMovedAsideBeforeWriting) {
  // A folder where the file should be cannot be read as text.
  fs::create_directories(dir / SatisfactionSystem::kFileName);
  engine::LogCapture log;
  SatisfactionSystem* s = Boot();
  EXPECT_TRUE(s->allSatisfactionDatas.empty());
  EXPECT_EQ(log.Errors(), 1);
  s->GoodOrBadSatis(SatisfactionEnum::GoodComment, "after", "Customer2");
  EXPECT_EQ(KeptAside().size(), 1u);
  EXPECT_EQ(SatisfactionSystem::Parse(ReadFile(dir / SatisfactionSystem::kFileName)).records.size(), 1u);
}

TEST_F(SatisfactionSystemTest, AStreamOfCommentsIsWrittenOncePerIntervalAndTheFileIsAlwaysWhole) {
  SatisfactionSystem* s = Boot();
  // Eight comments per interval for two and a half intervals; after every frame the file must
  // read whole and hold every comment made more than one interval ago.
  const int interval = static_cast<int>(SatisfactionSystem::kSaveInterval * 60);
  const int frames = interval * 5 / 2;
  const int period = interval / 8;
  const int lag = interval + 1;
  std::vector<size_t> ledgerAt;
  std::vector<SatisfactionData> last;
  int writes = 0;
  for (int f = 0; f < frames; ++f) {
    if (f % period == 0) s->GoodOrBadSatis(SatisfactionEnum::GoodComment, "n" + std::to_string(f), "Customer1");
    engine::World::Get().Step(1 / 60.f);
    ledgerAt.push_back(s->allSatisfactionDatas.size());
    std::vector<SatisfactionData> now = OnDisk();
    ASSERT_FALSE(now.empty()) << "the first comment is written at once (frame " << f << ")";
    ASSERT_LE(now.size(), s->allSatisfactionDatas.size());
    ASSERT_TRUE(std::equal(now.begin(), now.end(), s->allSatisfactionDatas.begin())) << "frame " << f;
    if (f >= lag) {
      ASSERT_GE(now.size(), ledgerAt[f - lag]) << "frame " << f;
    }
    if (now != last) ++writes;
    last = std::move(now);
  }
  ASSERT_EQ(s->allSatisfactionDatas.size(), 20u);
  // At the start and after one and two intervals; the comments after the last write wait for the next.
  EXPECT_EQ(writes, 3);
  EXPECT_TRUE(s->Unsaved());
  EXPECT_LT(OnDisk().size(), 20u);
}

TEST_F(SatisfactionSystemTest, WaitingCommentsAreWrittenOnPauseFocusLossQuitAndDestruction) {
  struct Case {
    const char* name;
    void (*end)();
  };
  const Case cases[] = {
      {"pause", [] { engine::World::Get().SendPause(true); }},
      {"focus loss", [] { engine::World::Get().SendFocus(false); }},
      {"quit", [] { engine::World::Get().SendQuit(); }},
      {"scene torn down", [] { engine::World::Get().Reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World::Get().Reset();
    fs::remove(dir / SatisfactionSystem::kFileName);
    SatisfactionSystem* s = Boot();
    s->GoodOrBadSatis(SatisfactionEnum::GoodComment, "first", "Customer1");
    Pass(1);
    s->GoodOrBadSatis(SatisfactionEnum::BadComment, "second", "Customer2");
    s->GoodOrBadSatis(SatisfactionEnum::GoodComment, "third", "Customer3");
    // What a crash now would leave: the whole ledger of the last write.
    ASSERT_EQ(OnDisk().size(), 1u);
    const std::vector<SatisfactionData> ledger = s->allSatisfactionDatas;
    c.end();
    EXPECT_EQ(OnDisk(), ledger);
    // A restart reads every comment back.
    engine::World::Get().Reset();
    SatisfactionSystem* again = Boot();
    EXPECT_EQ(again->allSatisfactionDatas, ledger);
    EXPECT_FALSE(again->Unsaved());
  }
}

TEST_F(SatisfactionSystemTest, AFailedWriteKeepsTheLastWholeFileAndIsTriedAgainAfterTheInterval) {
  SatisfactionSystem* s = Boot();
  s->GoodOrBadSatis(SatisfactionEnum::GoodComment, "kept", "Customer1");
  const std::string whole = ReadFile(dir / SatisfactionSystem::kFileName);
  // The data folder cannot take a new file while it is not a folder.
  const fs::path moved = dir.string() + "-away";
  fs::rename(dir, moved);
  std::ofstream(dir.string()) << "not a folder";
  engine::LogCapture log;
  Pass(SatisfactionSystem::kSaveInterval);
  s->GoodOrBadSatis(SatisfactionEnum::BadComment, "waits", "Customer2");
  EXPECT_GE(log.Errors(), 1);
  EXPECT_TRUE(s->Unsaved());
  fs::remove(dir);
  fs::rename(moved, dir);
  EXPECT_EQ(ReadFile(dir / SatisfactionSystem::kFileName), whole);
  // No retry on every frame: the next write waits for the interval.
  Pass(SatisfactionSystem::kSaveInterval / 2);
  EXPECT_EQ(ReadFile(dir / SatisfactionSystem::kFileName), whole);
  Pass(SatisfactionSystem::kSaveInterval / 2 + 0.1);
  EXPECT_FALSE(s->Unsaved());
  EXPECT_EQ(OnDisk(), s->allSatisfactionDatas);
}

}  // namespace
