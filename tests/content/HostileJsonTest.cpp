// Every reader of outside text against the two values that used to stop the game:
// a number outside the double range and a value nested 100,000 levels deep.
// Each reader must turn them into one error that names the file and says why,
// and hand back nothing half-read. Run under the sanitizer build, a stack
// overflow or an escaped exception fails the whole table.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ads/ADSManager.h"
#include "app/Settings.h"
#include "content/AudioData.h"
#include "content/FieldJsonReader.h"
#include "content/GenericJsonReader.h"
#include "content/LocalizedItemData.h"
#include "content/MarketLayout.h"
#include "content/ShopTables.h"
#include "persistence/GameData.h"
#include "platform/core/Template.h"
#include "platform/log/Log.h"
#include "platform/store/Files.h"
#include "shell/UIPanelTable.h"

namespace {

// What a reader made of a text: "" when it accepted it, otherwise its error (or its error line).
using Reader = std::function<std::string(const std::string& hostileValue)>;

// The reader's one error line, or "" when it wrote none (and more than one line is itself a failure).
std::string OnlyErrorLine(const engine::LogCapture& log) {
  std::string found;
  int count = 0;
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::Error) {
      found = line.text;
      ++count;
    }
  return count == 1 ? found : count == 0 ? std::string() : "more than one error line";
}

struct ReaderCase {
  const char* name;
  const char* file;  // the name the reader's error must carry ("" when the reader has no file)
  Reader read;
};

void PrintTo(const ReaderCase& c, std::ostream* os) {
  *os << c.name;
}

const ReaderCase kReaders[] = {
    {"Generic", "",
     [](const std::string& v) {
       auto table = GenericJsonReader::Read(R"([{"a":1},{"a":)" + v + "}]");
       return table.rows.empty() ? table.error : "rows handed out";
     }},
    {"FieldMapping", "",
     [](const std::string& v) {
       std::string error;
       return FieldJsonReader::ParseObject(R"({"a":)" + v + "}", error) ? "accepted" : error;
     }},
    {"Layout", "",
     [](const std::string& v) {
       std::string folder, error;
       std::vector<std::shared_ptr<SkinsItem>> items;
       const std::string text =
           R"({"skeleton":{"images":"images/T/"},"skins":{"default":{"s":{"s":{"x":)" + v + "}}}}}";
       bool ok = MarketLayout::Read(text, folder, items, error);
       return ok || !items.empty() ? "accepted" : error;
     }},
    {"ShopDefaults", "",
     [](const std::string& v) {
       std::string error;
       auto rows =
           ShopTables::ParseShopDefaults(R"([{"shopType":"GymShop","buyShopCostMoney":)" + v +
                                             R"(,"shopDefaultMoney":1,"startBusinessTime":8,"endBusinessTime":20}])",
                                         error);
       return rows ? "accepted" : error;
     }},
    {"Template", "Prefabs/T.json",
     [](const std::string& v) {
       std::string error;
       auto t = engine::Template::FromText(R"({"name":"n","position":[)" + v + ",1]}", "Prefabs/T.json", &error);
       return t ? "accepted" : error;
     }},
    {"Scene", "Scenes/S.json",
     [](const std::string& v) {
       std::string error;
       auto t =
           engine::Template::FromText(R"({"roots":[{"name":"n","children":[)" + v + "]}]}", "Scenes/S.json", &error);
       return t ? "accepted" : error;
     }},
    {"Settings", "settings.json",
     [](const std::string& v) {
       const std::string path =
           (std::filesystem::temp_directory_path() / ("malltower-hostile-settings-" + std::to_string(::getpid())))
               .string() +
           "/settings.json";
       engine::Files::WriteText(path, R"({"configHost":"http://127.0.0.1:1","connectTimeoutMs":)" + v + "}");
       engine::LogCapture log;
       Settings::Load(path);
       std::filesystem::remove_all(std::filesystem::path(path).parent_path());
       // The defaults stand: nothing of the refused file is used.
       if (!Settings::Current().configHost.empty()) return std::string("a field was taken");
       return OnlyErrorLine(log);
     }},
    {"PanelTable", "UIPanelType.json",
     [](const std::string& v) {
       std::string error;
       auto t = UIPanelTable::Parse(R"({"infoList":[{"panelTypeString":)" + v + R"(,"path":"UI/X"}]})",
                                    "UIPanelType.json", error);
       return t ? "accepted" : error;
     }},
    {"TextTable", "Lanaguage/English.json",
     [](const std::string& v) {
       std::string error;
       auto rows = LocalizedItemData::ParseList(R"([{"id":"a","content":"A"},{"id":"b","content":)" + v + "}]",
                                                "Lanaguage/English.json", error);
       return rows ? "accepted" : error;
     }},
    {"AudioSheet", "Config/AudioConfig.json",
     [](const std::string& v) {
       std::string error;
       auto rows = AudioData::ParseList(R"([{"name":"a"},{"name":)" + v + "}]", "Config/AudioConfig.json", error);
       return rows ? "accepted" : error;
     }},
    {"AdRecords", "CurDayADSPlay.json",
     [](const std::string& v) {
       engine::LogCapture log;
       bool isList = true;
       auto records = ADSManager::ParseRecords(R"([{"VideoAttributeID":1,"ClaimStatus":)" + v + "}]",
                                               "CurDayADSPlay.json", &isList);
       if (!records.empty() || isList) return std::string("records handed out");
       return OnlyErrorLine(log);
     }},
};

struct HostileValue {
  const char* name;
  std::string text;
  const char* reason;  // what the error must say
};

void PrintTo(const HostileValue& c, std::ostream* os) {
  *os << c.name;
}

const HostileValue kValues[] = {
    {"AboveDoubleRange", "1e400", "number overflow"},
    {"BelowDoubleRange", "-1e400", "number overflow"},
    {"FourHundredDigits", std::string(400, '9'), "number overflow"},
    {"NestedDeep", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 128 levels"},
    {"NestedDeepObjects",
     [] {
       std::string s;
       for (int i = 0; i < 100000; ++i) s += R"({"a":)";
       return s + "1" + std::string(100000, '}');
     }(),
     "nested deeper than 128 levels"},
};

class HostileJsonTest : public ::testing::TestWithParam<std::tuple<ReaderCase, HostileValue>> {
 protected:
  void SetUp() override { engine::Log::SetEcho(false); }
};

TEST_P(HostileJsonTest, RefusedWithOneErrorNamingTheFileAndTheReason) {
  const auto& [reader, value] = GetParam();
  const std::string error = reader.read(value.text);
  EXPECT_NE(error.find(value.reason), std::string::npos) << error;
  EXPECT_NE(error.find(reader.file), std::string::npos) << error;
  // The message stays one readable line, not a copy of the hostile text.
  EXPECT_LT(error.size(), 400u) << error.substr(0, 400);
}

INSTANTIATE_TEST_SUITE_P(Readers, HostileJsonTest,
                         ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kValues)),
                         [](const auto& tp) {
                           return std::string(std::get<0>(tp.param).name) + "_" + std::get<1>(tp.param).name;
                         });

TEST(HostileJsonLimitTest, NestingUpToTheLimitIsRead) {
  // 127 arrays inside the table's object: 128 levels with the row, the deepest a reader accepts.
  auto table = GenericJsonReader::Read(R"([{"a":)" + std::string(126, '[') + std::string(126, ']') + "}]");
  ASSERT_TRUE(table.Ok()) << table.error;
  EXPECT_EQ(RowText(table.rows[0], "a").size(), 252u);
  auto deeper = GenericJsonReader::Read(R"([{"a":)" + std::string(127, '[') + std::string(127, ']') + "}]");
  EXPECT_FALSE(deeper.Ok());
  EXPECT_NE(deeper.error.find("nested deeper than 128 levels"), std::string::npos) << deeper.error;
}

TEST(HostileJsonLimitTest, SaveRecordSkipsAnIntegerOutsideTheRange) {
  engine::Log::SetEcho(false);
  GameData::IntMap ints;
  GameData::StrMap strs;
  engine::LogCapture log;
  GameData::ParseRecord("1|#|big|#|1e400|*|1|#|huge|#|" + std::string(400, '9') + "|*|1|#|ok|#|7", ints, strs);
  ASSERT_EQ(ints.Entries().size(), 1u);
  EXPECT_EQ(ints.Entries().front().first, "ok");
  EXPECT_EQ(log.Errors(), 2);
  EXPECT_TRUE(log.Contains("GameData: integer entry \"big\" does not hold an integer; skipped"));
}

}  // namespace
