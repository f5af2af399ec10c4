/*
 * Checks how the ad manager keeps a day's viewings, using a real record file and preference store
 * in a temporary folder. A test first prepares what a start looks at, the stored day and the file,
 * then calls Init and compares the records in memory, the file and the log. The stored day decides
 * whether the file's records count at all; the file's content decides which of them survive, and
 * their position gives them their ids. With the device clock fixed and no network clock set, the
 * day is known as soon as Init returns, so most tests run no frames.
 */
#include "ads/ADSManager.h"

#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "game/DevKeys.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"
#include "platform/store/Files.h"

namespace adstest {
namespace {

// The manager belongs to the world, so the raw pointer is good until the base TearDown resets it.
// Init is left to the tests, because the stored day and the file must be in place before it.
class ADSManagerTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    ads = engine::Node::Create("ADSManager")->AddComponent<ADSManager>();
  }
  void TearDown() override {
    // Input is shared by the whole process, so a key injected by one test must not reach the next.
    engine::Input::Reset();
    AdsTest::TearDown();
  }
  // A failed read is not reported here; tests that care whether the file exists ask Files::Exists
  // instead.
  static std::string FileText() {
    std::string text;
    engine::Files::ReadText(ADSManager::RecordFilePath(), text);
    return text;
  }
  static void WriteFile(const std::string& text) { engine::Files::WriteText(ADSManager::RecordFilePath(), text); }
  // Storing 2024-03-10, the fixture's device day, makes the next Init a start on the same day. A
  // test that skips this begins with an empty store, as on a first start.
  static void SetDay(const std::string& day) { engine::PrefStore::Shared().SetString("opentimes", day); }
  ADSManager* ads = nullptr;
};

TEST_F(ADSManagerTest, TheManagerRegistersItselfAndTheFileLivesInThePersistentDataFolder) {
  EXPECT_EQ(ADSManager::Instance(), ads);
  EXPECT_EQ(ADSManager::RecordFilePath(), (dir / "CurDayADSPlay.json").string());
  EXPECT_EQ(ADSManager::Today(), "2024-03-10");
}

TEST_F(ADSManagerTest, AFirstStartBeginsAnEmptyDayAndStoresTheDate) {
  // The capture has to exist before Init to catch the line Init writes.
  engine::LogCapture log;
  ads->Init();
  EXPECT_TRUE(log.Contains("ADSManager  data Init"));
  EXPECT_TRUE(ads->videoAttributeDatas.empty());
  EXPECT_EQ(ads->OpenTime, "2024-03-10");
  EXPECT_EQ(engine::PrefStore::Shared().GetString("opentimes"), "2024-03-10");
}

TEST_F(ADSManagerTest, TheSameDayKeepsTheRecordsOfTheFileAndReadsStatusesByNameOrNumber) {
  SetDay("2024-03-10");
  // Covers the accepted spellings: a status as a number, as its name and as digits in a string
  // ("0" is DidNotPlay), and an id given as a string.
  WriteFile(R"([{"VideoAttributeID":1,"ClaimStatus":1},{"VideoAttributeID":2,"ClaimStatus":"ReceiveAward"},)"
            R"({"VideoAttributeID":"3","ClaimStatus":"0"}])");
  ads->Init();
  ASSERT_EQ(ads->videoAttributeDatas.size(), 3u);
  EXPECT_EQ(ads->videoAttributeDatas[0].VideoAttributeID, 1);
  EXPECT_EQ(ads->videoAttributeDatas[0].ClaimStatus, VideoPlayingStatus::PlayVideoNotAward);
  EXPECT_EQ(ads->videoAttributeDatas[1].VideoAttributeID, 2);
  EXPECT_EQ(ads->videoAttributeDatas[1].ClaimStatus, VideoPlayingStatus::ReceiveAward);
  EXPECT_EQ(ads->videoAttributeDatas[2].VideoAttributeID, 3);
  EXPECT_EQ(ads->videoAttributeDatas[2].ClaimStatus, VideoPlayingStatus::DidNotPlay);
  EXPECT_EQ(ads->OpenTime, "2024-03-10");
}

TEST_F(ADSManagerTest, TheSameDayWithoutAFileHasNoRecords) {
  SetDay("2024-03-10");
  ads->Init();
  EXPECT_TRUE(ads->videoAttributeDatas.empty());
  // A start with nothing to load leaves no empty file behind.
  EXPECT_FALSE(engine::Files::Exists(ADSManager::RecordFilePath()));
}

TEST_F(ADSManagerTest, AnotherDayStartsAfreshAndDeletesTheFile) {
  SetDay("2024-03-10");
  WriteFile(R"([{"VideoAttributeID":1,"ClaimStatus":1}])");
  // One day on it is noon on 11 March, which no longer matches the stored 2024-03-10, so the
  // file's record is dropped.
  SetNow(kMarch10 + kDay);
  ads->Init();
  EXPECT_TRUE(ads->videoAttributeDatas.empty());
  EXPECT_FALSE(engine::Files::Exists(ADSManager::RecordFilePath()));
  EXPECT_EQ(engine::PrefStore::Shared().GetString("opentimes"), "2024-03-11");
  EXPECT_EQ(ads->OpenTime, "2024-03-11");
}

TEST_F(ADSManagerTest, ViewingsAreWrittenAtOnceInTheCompactForm) {
  ads->Init();
  ads->ADShow_RecordinData();
  EXPECT_EQ(FileText(), R"([{"VideoAttributeID":1,"ClaimStatus":1}])");
  ads->ADShow_RecordinData();
  // A status changed in memory reaches the file only through FileWrite, which stores it as a
  // number: ReceiveAward becomes 2.
  ads->videoAttributeDatas[1].ClaimStatus = VideoPlayingStatus::ReceiveAward;
  ads->FileWrite();
  EXPECT_EQ(FileText(), R"([{"VideoAttributeID":1,"ClaimStatus":1},{"VideoAttributeID":2,"ClaimStatus":2}])");
}

TEST_F(ADSManagerTest, ADayHoldsAtMostSevenRecordsAndTheyComeBackAfterARestart) {
  ads->Init();
  // The eighth and ninth calls add nothing, and the first seven records stay as they are.
  for (int i = 0; i < 9; ++i) ads->ADShow_RecordinData();
  ASSERT_EQ(ads->videoAttributeDatas.size(), 7u);
  EXPECT_EQ(ads->videoAttributeDatas.back().VideoAttributeID, 7);
  std::string seven = FileText();
  EXPECT_EQ(seven.find(R"({"VideoAttributeID":8)"), std::string::npos);

  // A second manager stands in for a restart: it shares no memory with the first and has only the
  // file and the day that the first Init stored.
  auto* again = engine::Node::Create("ADSManager2")->AddComponent<ADSManager>();
  again->Init();
  ASSERT_EQ(again->videoAttributeDatas.size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(again->videoAttributeDatas[static_cast<size_t>(i)].VideoAttributeID, i + 1);
  // Writing back what was just read must give the same text, so repeated starts do not alter the
  // file.
  again->FileWrite();
  EXPECT_EQ(FileText(), seven);
}

TEST_F(ADSManagerTest, ADamagedFileKeepsItsGoodRecordsAndNamesTheBadOnes) {
  SetDay("2024-03-10");
  // Only the first and last of the seven are good. Between them are an unknown status name, a
  // fractional id, an entry that is no object, a missing id and a status out of range.
  WriteFile(R"([{"VideoAttributeID":1,"ClaimStatus":1},)"
            R"({"VideoAttributeID":2,"ClaimStatus":"Claimed"},)"
            R"({"VideoAttributeID":2.5,"ClaimStatus":1},)"
            R"("not a record",)"
            R"({"ClaimStatus":2},)"
            R"({"VideoAttributeID":3,"ClaimStatus":7},)"
            R"({"VideoAttributeID":4,"ClaimStatus":2}])");
  engine::LogCapture log;
  ads->Init();
  ASSERT_EQ(ads->videoAttributeDatas.size(), 2u);
  EXPECT_EQ(ads->videoAttributeDatas[0].VideoAttributeID, 1);
  // The file said 4; the record is the day's second, and so is its id.
  EXPECT_EQ(ads->videoAttributeDatas[1].VideoAttributeID, 2);
  EXPECT_EQ(ads->videoAttributeDatas[1].ClaimStatus, VideoPlayingStatus::ReceiveAward);
  // Five bad records share one error line, which counts them and describes the first. Records are
  // counted from 0 there, so "record 1" is the second in the file.
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("CurDayADSPlay.json: 5 of 7 records skipped; the first: record 1 skipped"));
  // The next viewing takes the next place; no id is given twice.
  ads->ADShow_RecordinData();
  EXPECT_EQ(ads->videoAttributeDatas.back().VideoAttributeID, 3);
  EXPECT_EQ(FileText(), R"([{"VideoAttributeID":1,"ClaimStatus":1},{"VideoAttributeID":2,"ClaimStatus":2},)"
                        R"({"VideoAttributeID":3,"ClaimStatus":1}])");
}

TEST_F(ADSManagerTest, IdsThatRepeatOrJumpAreRenumberedByPosition) {
  SetDay("2024-03-10");
  WriteFile(R"([{"VideoAttributeID":2,"ClaimStatus":1},{"VideoAttributeID":2,"ClaimStatus":2},)"
            R"({"VideoAttributeID":9,"ClaimStatus":1}])");
  ads->Init();
  ASSERT_EQ(ads->videoAttributeDatas.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ads->videoAttributeDatas[static_cast<size_t>(i)].VideoAttributeID, i + 1);
}

TEST_F(ADSManagerTest, ALargeDamagedFileWritesOneErrorLine) {
  SetDay("2024-03-10");
  std::string text = R"([{"VideoAttributeID":1,"ClaimStatus":1})";
  // As many damaged records as fit under the file cap.
  for (int i = 0; i < 24000; ++i) text += R"(,{"VideoAttributeID":"x","ClaimStatus":1})";
  WriteFile(text + "]");
  // Over the cap the file would not be parsed, and the test would no longer be about damaged
  // records.
  ASSERT_LE(FileText().size(), ADSManager::kMaxRecordFileBytes);
  engine::LogCapture log;
  ads->Init();
  ASSERT_EQ(ads->videoAttributeDatas.size(), 1u);
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(
      log.Contains("CurDayADSPlay.json: 24000 of 24001 records skipped; the first: record 1 skipped: "
                   "\"VideoAttributeID\" is not an integer"));
}

// A file over the cap is not parsed at all (40 MB took a second at start): it is kept aside, whole,
// and the day starts with none. One byte under the cap is still read.
TEST_F(ADSManagerTest, ARecordFileOverTheCapIsKeptAsideUnread) {
  SetDay("2024-03-10");
  const std::string head = R"([{"VideoAttributeID":1,"ClaimStatus":1})";
  // The cap itself is still allowed: a file of 1048576 bytes is read, one of 1048577 is not.
  for (size_t size : {ADSManager::kMaxRecordFileBytes, ADSManager::kMaxRecordFileBytes + 1}) {
    SCOPED_TRACE(size);
    for (const auto& e : std::filesystem::directory_iterator(dir))
      if (e.path().filename().string().find(".damaged-") != std::string::npos) std::filesystem::remove(e.path());
    // Blanks are valid JSON between the list's end and the end of the file.
    std::string text = head + "]";
    text += std::string(size - text.size(), ' ');
    WriteFile(text);
    engine::LogCapture log;
    // The same manager is started twice, so Init must replace the records of the round before: one
    // record first, then none.
    ads->Init();
    const bool over = size > ADSManager::kMaxRecordFileBytes;
    EXPECT_EQ(ads->videoAttributeDatas.size(), over ? 0u : 1u);
    EXPECT_EQ(log.Contains("larger than 1048576 bytes"), over);
    EXPECT_EQ(log.Contains("kept as"), over);
  }
}

TEST_F(ADSManagerTest, AnUnreadableFileIsKeptAsideBeforeTheDaysFirstWrite) {
  SetDay("2024-03-10");
  // The text breaks off inside the second record. The complete first one is not rescued, unlike in
  // a well-formed list, where bad records are skipped one by one.
  const std::string damaged = R"([{"VideoAttributeID":1,"ClaimStatus":1},{"VideoAtt)";
  WriteFile(damaged);
  engine::LogCapture log;
  ads->Init();
  EXPECT_TRUE(ads->videoAttributeDatas.empty());
  // The file must be out of the way when Init returns, or the next viewing would write over it.
  EXPECT_FALSE(engine::Files::Exists(ADSManager::RecordFilePath()));
  std::vector<std::filesystem::path> kept;
  // rfind from position 0 is a test for the prefix; what follows it in the name is left open.
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind("CurDayADSPlay.json.damaged-", 0) == 0) kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u);
  std::string text;
  ASSERT_TRUE(engine::Files::ReadText(kept[0].string(), text));
  EXPECT_EQ(text, damaged);
  EXPECT_TRUE(log.Contains("kept as " + kept[0].string()));
  // The day goes on in a fresh file; the damaged one stays as it was.
  ads->ADShow_RecordinData();
  EXPECT_EQ(FileText(), R"([{"VideoAttributeID":1,"ClaimStatus":1}])");
  ASSERT_TRUE(engine::Files::ReadText(kept[0].string(), text));
  EXPECT_EQ(text, damaged);
}

TEST_F(ADSManagerTest, AFileThatIsNoListStartsTheDayEmpty) {
  SetDay("2024-03-10");
  int keptAside = 0;
  // Some of these do not parse, such as the unclosed lists, while others are valid JSON of the
  // wrong kind, such as null or a lone object. 1e400 is more than a double can hold.
  for (const char* text : {"", "{", "{\"VideoAttributeID\":1}", "[1,2", "null", "\xff\xfe", "[1e400]"}) {
    WriteFile(text);
    // A new capture for each text, so the count of one error belongs to that text alone.
    engine::LogCapture log;
    ads->Init();
    EXPECT_TRUE(ads->videoAttributeDatas.empty()) << text;
    EXPECT_EQ(log.Errors(), 1) << text;
    if (log.Contains("kept as")) ++keptAside;
  }
  // Every file with something in it is kept, each under its own name; the blank one is not.
  EXPECT_EQ(keptAside, 6);
}

TEST_F(ADSManagerTest, AFileWithMoreThanSevenRecordsKeepsTheFirstSeven) {
  SetDay("2024-03-10");
  std::string text = "[";
  // Builds nine good records. The limit of seven holds when loading too: 8 and 9 are dropped, with
  // one error line for both.
  for (int i = 1; i <= 9; ++i)
    text += std::string(i > 1 ? "," : "") + "{\"VideoAttributeID\":" + std::to_string(i) + ",\"ClaimStatus\":1}";
  WriteFile(text + "]");
  engine::LogCapture log;
  ads->Init();
  ASSERT_EQ(ads->videoAttributeDatas.size(), 7u);
  EXPECT_EQ(ads->videoAttributeDatas.back().VideoAttributeID, 7);
  EXPECT_EQ(log.Errors(), 1);
}

TEST_F(ADSManagerTest, PressingQRecordsOneViewingOnlyWithTheDevelopersSwitch) {
  ads->Init();
  engine::World::Get().Step(1 / 60.f);  // Start
  // One press followed by three frames, each taking in the input before the world steps. A press
  // must count once and not once a frame, so a single record is expected at the end.
  auto pressQ = [] {
    engine::Input::InjectKey("q");
    for (int i = 0; i < 3; ++i) {
      engine::Input::BeginFrame();
      engine::World::Get().Step(1 / 60.f);
    }
  };
  pressQ();
  EXPECT_TRUE(ads->videoAttributeDatas.empty()) << "a player's Q is no free viewing";
  DevKeys::SetEnabled(true);
  pressQ();
  // The switch is global, so it goes off again before the ASSERT below, which could leave the test
  // early.
  DevKeys::SetEnabled(false);
  ASSERT_EQ(ads->videoAttributeDatas.size(), 1u);
  EXPECT_EQ(FileText(), R"([{"VideoAttributeID":1,"ClaimStatus":1}])");
}

}  // namespace
}  // namespace adstest
