// Random and truncated record files: reading them never crashes, and whatever
// comes back is a record the game can use.
#include <random>
#include <string>
#include <vector>

#include "ads/ADSManager.h"
#include "ads/AdsFixture.h"
#include "platform/core/Node.h"
#include "platform/store/Files.h"

namespace adstest {
namespace {

// Feeds damaged record text to ParseRecords and Init, and holds whatever survives to one rule: the
// claim status is one of the values 0 to 2.
class ADSManagerFuzzTest : public AdsTest {
 protected:
  static void ExpectUsable(const std::vector<VideoAttributeData>& records) {
    for (const auto& r : records) {
      // An enum can hold a number with no named value, so the check is made on the integer.
      int s = static_cast<int>(r.ClaimStatus);
      EXPECT_GE(s, 0);
      EXPECT_LE(s, 2);
    }
  }
};

// Mixes statuses written as numbers with one written as a name, so that cuts and mutations hit
// both forms.
const std::string kGood =
    R"([{"VideoAttributeID":1,"ClaimStatus":1},{"VideoAttributeID":2,"ClaimStatus":"ReceiveAward"},)"
    R"({"VideoAttributeID":3,"ClaimStatus":2}])";

TEST_F(ADSManagerFuzzTest, EveryTruncationOfAGoodFileReadsAsAPrefixOfItsRecords) {
  auto full = ADSManager::ParseRecords(kGood, "f");
  ASSERT_EQ(full.size(), 3u);
  // Lengths run from 0 to one byte short of the whole text. Comparing IDs at equal positions, with
  // no more records than the full read gave, is what makes the result a prefix.
  for (size_t n = 0; n < kGood.size(); ++n) {
    auto part = ADSManager::ParseRecords(std::string_view(kGood).substr(0, n), "f");
    // An ASSERT, because the loop below would read past the end of full if there were more
    // records.
    ASSERT_LE(part.size(), full.size()) << n;
    for (size_t i = 0; i < part.size(); ++i) EXPECT_EQ(part[i].VideoAttributeID, full[i].VideoAttributeID) << n;
  }
}

TEST_F(ADSManagerFuzzTest, RandomBytesAndMutationsNeverBreakTheReader) {
  // The fixed seed repeats the same inputs on every run with the same standard library, so a
  // failing round can be reproduced.
  std::mt19937 rng(20240310);
  std::uniform_int_distribution<int> byte(0, 255);
  const std::string alphabet = "[]{}\",:0123456789-.eE ntrufalsVideoAttributeIDClaimStatusReceiveAward\\u";
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  engine::LogCapture log;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // The three kinds of input take turns, 1000 rounds each.
    switch (round % 3) {
      case 0:  // raw bytes
        // The length is drawn once, in the loop's initialiser, and lies between 0 and 63, so empty
        // text is covered too.
        for (int i = 0, n = byte(rng) % 64; i < n; ++i) text += static_cast<char>(byte(rng));
        break;
      case 1:  // JSON-like characters
        for (int i = 0, n = byte(rng) % 96; i < n; ++i) text += alphabet[pick(rng)];
        break;
      default: {  // a good file with a few bytes changed
        text = kGood;
        // One to four writes, which may hit the same place twice. The text is 131 bytes long, so
        // one random byte can reach every position: 200 % 131 changes position 69.
        for (int i = 0, n = 1 + byte(rng) % 4; i < n; ++i)
          text[static_cast<size_t>(byte(rng)) % text.size()] = static_cast<char>(byte(rng));
        break;
      }
    }
    auto records = ADSManager::ParseRecords(text, "fuzz");
    ExpectUsable(records);
  }
}

TEST_F(ADSManagerFuzzTest, DeepNestingAndHugeNumbersAreRefusedQuietly) {
  std::string deep(20000, '[');
  EXPECT_TRUE(ADSManager::ParseRecords(deep, "deep").empty());
  // Unlike the text above, this one is balanced and valid JSON, so a missing bracket cannot be why
  // it yields no records.
  std::string closed = std::string(5000, '[') + std::string(5000, ']');
  EXPECT_TRUE(ADSManager::ParseRecords(closed, "closed").empty());
  auto big = ADSManager::ParseRecords(
      R"([{"VideoAttributeID":99999999999999999999,"ClaimStatus":1},{"VideoAttributeID":-1,"ClaimStatus":-1},)"
      R"({"VideoAttributeID":2147483648,"ClaimStatus":1},{"VideoAttributeID":5,"ClaimStatus":"2"}])",
      "big");
  ASSERT_EQ(big.size(), 1u);
  EXPECT_EQ(big[0].VideoAttributeID, 1);
  EXPECT_EQ(big[0].ClaimStatus, VideoPlayingStatus::ReceiveAward);
}

TEST_F(ADSManagerFuzzTest, InitSurvivesAFuzzedFileOnDisk) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> byte(0, 255);
  auto* ads = engine::Node::Create("ADSManager")->AddComponent<ADSManager>();
  engine::PrefStore::Shared().SetString("opentimes", "2024-03-10");
  for (int round = 0; round < 200; ++round) {
    // Keeps 0 to 130 of the 131 bytes, so the file is always cut short before the three random
    // bytes are added.
    std::string text = kGood.substr(0, static_cast<size_t>(byte(rng)) % kGood.size());
    for (int i = 0; i < 3; ++i) text += static_cast<char>(byte(rng));
    engine::Files::WriteText(ADSManager::RecordFilePath(), text);
    // The same component is initialised in every round, so the size limit below would also catch
    // records piling up from one Init to the next.
    ads->Init();
    ExpectUsable(ads->videoAttributeDatas);
    EXPECT_LE(ads->videoAttributeDatas.size(), 7u);
  }
}

}  // namespace
}  // namespace adstest
