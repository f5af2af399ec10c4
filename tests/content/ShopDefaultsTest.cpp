// Where the shop defaults come from: the configuration server when it answers
// with a sound table, the shipped copy in every other case.
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "content/ShopsMgr.h"
#include "support/LoopbackServer.h"

namespace {

using configtest::ConfigFixture;

// The server is given the manager's own path constant, so the tests follow if that path changes.
constexpr const char* kPath = ShopsMgr::remoteShopDefaultPath;

// Each test sets the configuration host first and makes the manager afterwards, because the
// download starts from the host known at that time.
class ShopDefaultsTest : public ConfigFixture {
 protected:
  // Waits for the optional to be set, not for it to hold rows: an empty table also ends the wait,
  // which the tests with a bad or missing shipped copy rely on. It uses EXPECT because the fatal
  // ASSERT macros cannot be used in a function that returns a value.
  ShopsMgr* StartAndWait() {
    auto* mgr = Make<ShopsMgr>("ShopsMgr");
    EXPECT_TRUE(FramesUntil([mgr] { return mgr->ShopDefaultConfigDic.has_value(); }));
    return mgr;
  }
  // Needs a loaded table that holds the kind, as at() throws for a kind without a row.
  static int Buy(ShopsMgr* mgr, ShopsTypeEnum kind) { return mgr->ShopDefaultConfigDic->at(kind).buyShopCostMoney; }
};

TEST_F(ShopDefaultsTest, RemoteValuesWinOverShippedOnes) {
  engine::LoopbackServer server;
  server.Serve(kPath, configtest::kRemoteDefaults, 200, "application/json");
  DownloadEndpoints::SetConfigHost(server.Url(""));
  engine::LogCapture log;
  auto* mgr = Make<ShopsMgr>("ShopsMgr");
  Frame();
  // The download is still running after the first frame; the other tables are ready.
  EXPECT_TRUE(mgr->isDownlaodOver);
  // While the answer is pending the optional stays unset and the source stays empty. That is how a
  // reader tells "not known yet" from a table that was read and turned out empty.
  EXPECT_FALSE(mgr->ShopDefaultConfigDic);
  EXPECT_EQ(mgr->shopDefaultsSource, "");
  ASSERT_TRUE(FramesUntil([mgr] { return mgr->ShopDefaultConfigDic.has_value(); }));
  EXPECT_EQ(mgr->shopDefaultsSource, "remote");
  EXPECT_EQ(Buy(mgr, ShopsTypeEnum::HotPotShop), 1600);
  EXPECT_EQ(mgr->ShopDefaultConfigDic->at(ShopsTypeEnum::HotPotShop).shopDefaultMoney, 600);
  EXPECT_EQ(mgr->ShopDefaultConfigDic->at(ShopsTypeEnum::HotPotShop).startBusinessTime, 9);
  EXPECT_EQ(mgr->ShopDefaultConfigDic->at(ShopsTypeEnum::ShoppingShop).startBusinessTime, 8);
  EXPECT_EQ(Buy(mgr, ShopsTypeEnum::GymShop), 48000);
  EXPECT_EQ(server.RequestCount(kPath), 1);
  // The log line goes on with the body as received, so the match includes the start of the served
  // text.
  EXPECT_TRUE(log.Contains("MonetaryMgr :  Download completed.[\n  {\"shopType\":\"HotPotShop\""));
  EXPECT_EQ(log.Errors(), 0);
  // No ledger was stored beforehand, so the remote 600 is written as the shop's starting ledger.
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("HotPotShop_shopDefaultMoney", -1), 600);
}

TEST_F(ShopDefaultsTest, HttpErrorStatusLeadsToTheShippedCopy) {
  engine::LoopbackServer server;
  // The 404 carries a body on purpose: the status alone must rule the answer out, before its text
  // is looked at as a table.
  server.Serve(kPath, "missing", 404);
  DownloadEndpoints::SetConfigHost(server.Url(""));
  engine::LogCapture log;
  auto* mgr = StartAndWait();
  EXPECT_EQ(mgr->shopDefaultsSource, "shipped");
  EXPECT_EQ(Buy(mgr, ShopsTypeEnum::HotPotShop), 2000);
  EXPECT_EQ(server.RequestCount(kPath), 1);
  EXPECT_FALSE(log.Contains("MonetaryMgr :  Download completed."));
}

TEST_F(ShopDefaultsTest, RefusedConnectionLeadsToTheShippedCopy) {
  // Nothing listens on this port, so the connection fails without any HTTP answer, unlike the 404
  // case.
  DownloadEndpoints::SetConfigHost("http://127.0.0.1:" + std::to_string(engine::LoopbackServer::UnusedPort()));
  auto* mgr = StartAndWait();
  EXPECT_EQ(mgr->shopDefaultsSource, "shipped");
  EXPECT_EQ(Buy(mgr, ShopsTypeEnum::GymShop), 60000);
}

TEST_F(ShopDefaultsTest, EmptyAnswerLeadsToTheShippedCopy) {
  engine::LoopbackServer server;
  server.Serve(kPath, "");
  DownloadEndpoints::SetConfigHost(server.Url(""));
  auto* mgr = StartAndWait();
  EXPECT_EQ(mgr->shopDefaultsSource, "shipped");
  EXPECT_EQ(Buy(mgr, ShopsTypeEnum::HotPotShop), 2000);
}

// The body is a std::string because the helpers below assemble most of the texts at run time. The
// reason is only a part of the expected error line.
struct RejectCase {
  const char* name;
  std::string body;
  const char* reason;
};

void PrintTo(const RejectCase& c, std::ostream* os) {
  *os << c.name;
}

class RemoteRejectTest : public ShopDefaultsTest, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(RemoteRejectTest, ARemoteTableThatFailsIsRejectedWholeWithOneErrorLine) {
  // A stored ledger wins over the table's value, so one left behind by earlier code would hide the
  // shipped 100 that is checked below.
  engine::PrefStore::Shared().DeleteAll();
  engine::LoopbackServer server;
  server.Serve(kPath, GetParam().body, 200, "application/json");
  DownloadEndpoints::SetConfigHost(server.Url(""));
  engine::LogCapture log;
  auto* mgr = StartAndWait();
  EXPECT_EQ(mgr->shopDefaultsSource, "shipped");
  // Every value is the shipped one, also for the rows that came before the bad one.
  EXPECT_EQ(Buy(mgr, ShopsTypeEnum::HotPotShop), 2000);
  // The rejected texts offer 6 or 1 here, so 100 can only come from the shipped copy.
  EXPECT_EQ(mgr->ShopDefaultConfigDic->at(ShopsTypeEnum::HotPotShop).shopDefaultMoney, 100);
  EXPECT_EQ(mgr->ShopDefaultConfigDic->size(), 3u);
  // The rejected table wrote no ledger.
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("HotPotShop_shopDefaultMoney", -1), 100);
  // One line for the whole table, however many rows it has, and none from the fallback that
  // follows.
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("the remote shop defaults were rejected"));
  EXPECT_TRUE(log.Contains(GetParam().reason)) << GetParam().reason;
}

// Puts a valid HotPotShop row first, so the row under test is [1] and a good row has already been
// read when it fails. The table has no ShoppingShop row, so the [1] reasons also show that a bad
// row is reported before a missing kind.
std::string Rows(const std::string& second) {
  return R"([{"shopType":"HotPotShop","buyShopCostMoney":5,"shopDefaultMoney":6,"startBusinessTime":9,"endBusinessTime":21},)" +
         second + "]";
}

// Arguments are pasted in as raw JSON, so a string value must bring its own quotes. That lets a
// case pass a quoted "12abc", a bare 1.5 or a nested array in the same place.
std::string Row(const std::string& kind, const std::string& buy, const std::string& start, const std::string& end) {
  return R"({"shopType":)" + kind + R"(,"buyShopCostMoney":)" + buy + R"(,"shopDefaultMoney":1,"startBusinessTime":)" +
         start + R"(,"endBusinessTime":)" + end + "}";
}

// A table that covers the fixture's three kinds, with the given row for GymShop.
std::string AllKinds(const std::string& gym) {
  // The given row comes last, so its errors carry [2], and the other two kinds are present so that
  // a missing kind cannot be the reason for the rejection.
  return "[" + Row("\"HotPotShop\"", "5", "9", "21") + "," + Row("\"ShoppingShop\"", "5", "9", "21") + "," + gym + "]";
}

// A value nested `levels` arrays deep.
std::string Nested(int levels) {
  // Nested(2) gives [[]], which is valid JSON at any depth, so only a depth limit can refuse it.
  return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
}

// Several cases sit just past a limit. 3000000000 is above 2147483647, the largest 32-bit int, yet
// still parses as JSON, whereas 1e400 and 400 nines exceed the range of a double and fail in the
// parser. Opening and closing both at 8 is refused because closing must be strictly later. Opening
// and closing at 24 breaks that rule too, but the expected reason is the opening hour, so that
// check runs first.
INSTANTIATE_TEST_SUITE_P(
    Texts, RemoteRejectTest,
    ::testing::Values(
        RejectCase{"NotJson", "<html>oops</html>", "not valid JSON"},
        RejectCase{"NotAnArray", R"({"shopType":"HotPotShop"})", "not an array"},
        RejectCase{"RowNotAnObject", Rows("7"), "[1] is not an object"},
        RejectCase{"UnknownKind", Rows(Row("\"BakeryShop\"", "1", "8", "20")),
                   "[1]: \"shopType\" \"BakeryShop\" is not a shop kind"},
        RejectCase{"LowerCaseKind", Rows(Row("\"gymshop\"", "1", "8", "20")), "is not a shop kind"},
        RejectCase{"NotAnInteger", Rows(Row("\"GymShop\"", "\"12abc\"", "8", "20")),
                   "[1]: \"buyShopCostMoney\" \"12abc\" is not an integer"},
        RejectCase{"Fraction", Rows(Row("\"GymShop\"", "1.5", "8", "20")), "\"1.5\" is not an integer"},
        RejectCase{"TooBig", Rows(Row("\"GymShop\"", "3000000000", "8", "20")), "is not an integer"},
        RejectCase{"Missing",
                   Rows(R"({"shopType":"GymShop","buyShopCostMoney":1,"shopDefaultMoney":1,"startBusinessTime":8})"),
                   "[1]: \"endBusinessTime\" is missing"},
        RejectCase{"Duplicate", Rows(Row("\"HotPotShop\"", "1", "8", "20")), "[1]: HotPotShop is listed twice"},
        RejectCase{"NegativePrice", Rows(Row("\"GymShop\"", "-1", "8", "20")), "\"buyShopCostMoney\" -1 is negative"},
        RejectCase{"HourAbove24", Rows(Row("\"GymShop\"", "1", "8", "25")), "\"endBusinessTime\" 25 is not an hour"},
        RejectCase{"NegativeHour", Rows(Row("\"GymShop\"", "1", "-1", "20")),
                   "\"startBusinessTime\" -1 is not an hour"},
        RejectCase{"ClosesBeforeOpening", Rows(Row("\"GymShop\"", "1", "20", "8")),
                   "closing hour 8 is not after opening hour 20"},
        RejectCase{"ClosesAtOpening", Rows(Row("\"GymShop\"", "1", "8", "8")),
                   "closing hour 8 is not after opening hour 8"},
        RejectCase{"NumberOutOfRange", AllKinds(Row("\"GymShop\"", "1e400", "8", "20")), "number overflow"},
        RejectCase{"HugeInteger", AllKinds(Row("\"GymShop\"", std::string(400, '9'), "8", "20")), "number overflow"},
        RejectCase{"NestedTooDeep", AllKinds(Row("\"GymShop\"", Nested(100000), "8", "20")), "nested deeper than"},
        RejectCase{"EmptyList", "[]", "the list is empty"},
        RejectCase{"NoneRow", AllKinds(Row("\"None\"", "1", "8", "20")), "[2]: \"shopType\" \"None\" is no shop"},
        RejectCase{"OpensAtMidnight", AllKinds(Row("\"GymShop\"", "1", "0", "20")),
                   "\"startBusinessTime\" 0 is not an hour the clock announces"},
        RejectCase{"OpensAt24", AllKinds(Row("\"GymShop\"", "1", "24", "24")),
                   "\"startBusinessTime\" 24 is not an hour the clock announces"},
        RejectCase{"LeavesOutAKindAPlotOffers",
                   "[" + Row("\"HotPotShop\"", "5", "9", "21") + "," + Row("\"GymShop\"", "5", "9", "21") + "]",
                   "no row for ShoppingShop, a kind a plot can offer"}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(ShopDefaultsTest, EdgeValuesAreAccepted) {
  engine::LoopbackServer server;
  // Opening at the first and the last hour the clock announces; a kind no plot offers may come too.
  server.Serve(kPath, "[" + Row("\"HotPotShop\"", "0", "1", "2") + "," +
                          Row("\"ShoppingShop\"", "\" 7 \"", "\"23\"", "24.0") + "," +
                          Row("\"GymShop\"", "3", "6", "24") + "," + Row("\"KtvShop\"", "4", "8", "20") + "]");
  DownloadEndpoints::SetConfigHost(server.Url(""));
  auto* mgr = StartAndWait();
  // The second row shows the lenient number reading: the text " 7 " becomes 7, "23" becomes 23,
  // and 24.0 becomes 24 because it has no fraction. Opening at 23 and closing at 24 is also the
  // latest pair the hour rules allow.
  EXPECT_EQ(mgr->shopDefaultsSource, "remote");
  // Four rows mean KtvShop was kept, although the fixture's shops do not include it. A price of 0
  // passes too, since only negative prices are refused.
  ASSERT_EQ(mgr->ShopDefaultConfigDic->size(), 4u);
  EXPECT_EQ(Buy(mgr, ShopsTypeEnum::HotPotShop), 0);
  EXPECT_EQ(mgr->ShopDefaultConfigDic->at(ShopsTypeEnum::HotPotShop).startBusinessTime, 1);
  EXPECT_EQ(Buy(mgr, ShopsTypeEnum::ShoppingShop), 7);
  EXPECT_EQ(mgr->ShopDefaultConfigDic->at(ShopsTypeEnum::ShoppingShop).startBusinessTime, 23);
  EXPECT_EQ(mgr->ShopDefaultConfigDic->at(ShopsTypeEnum::ShoppingShop).endBusinessTime, 24);
  EXPECT_EQ(Buy(mgr, ShopsTypeEnum::KtvShop), 4);
}

TEST_F(ShopDefaultsTest, BadShippedCopyGivesAnEmptyTableAndNamesTheRow) {
  Resource("Config/ShopDefaultConfig.json", Rows(Row("\"GymShop\"", "\"x\"", "8", "20")));
  engine::LogCapture log;
  auto* mgr = StartAndWait();
  // With no usable source left, the table is set but empty, so code that waits for the defaults
  // goes on instead of waiting for ever.
  EXPECT_TRUE(mgr->ShopDefaultConfigDic->empty());
  EXPECT_TRUE(log.Contains("Config/ShopDefaultConfig.json [1]: \"buyShopCostMoney\" \"x\" is not an integer"));
  // The HotPotShop row before the bad one was valid, yet no ledger key exists: ledgers are written
  // only after the whole table has passed.
  EXPECT_EQ(engine::PrefStore::Shared().HasKey("HotPotShop_shopDefaultMoney"), false);
  // The static check needs no manager and gives the same text that the manager logs.
  EXPECT_EQ(ShopsMgr::CheckShippedTables(),
            "Config/ShopDefaultConfig.json [1]: \"buyShopCostMoney\" \"x\" is not an integer");
}

TEST_F(ShopDefaultsTest, MissingShippedCopyGivesAnEmptyTable) {
  RemoveResource("Config/ShopDefaultConfig.json");
  engine::LogCapture log;
  // An absent file ends like a bad one: the wait is over and the table is empty.
  auto* mgr = StartAndWait();
  EXPECT_TRUE(mgr->ShopDefaultConfigDic->empty());
  EXPECT_TRUE(log.Contains("Config/ShopDefaultConfig.json: not found"));
}

}  // namespace
