/*
 * Checks how the code list is loaded and how a typed code is turned into a state. Each test first
 * sets up its sources, a resource file or a loopback server named as config host, then creates the
 * manager and steps frames until cdkeySource is filled in. That field tells which list won,
 * "remote" or "shipped", and lookups go through GetLocalizedValue. Sources must be in place before
 * the manager is created, since loading begins within the first frames. Tests that write no list
 * of their own rely on the fixture's two rows, SHIPPED in use and OLD overdue.
 */
#include "content/CDKeyMgr.h"

#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "support/LoopbackServer.h"

namespace {

using configtest::ConfigFixture;

constexpr const char* kPath = CDKeyMgr::remoteCDKeyPath;

class CDKeyMgrTest : public ConfigFixture {
 protected:
  // Returns the manager even when the wait runs out: ASSERT macros need a void function, so a
  // timeout is recorded as a failure and the test goes on.
  CDKeyMgr* StartAndWait() {
    auto* mgr = Make<CDKeyMgr>("CDKeyMgr");
    EXPECT_TRUE(FramesUntil([mgr] { return !mgr->cdkeySource.empty(); }));
    return mgr;
  }
};

// The state is compared as text with "0". The number 0, the string "0" and 0.0 therefore give
// BeOverdue, while false, " 0", null and a missing state give InUse. Names are read as text too,
// so the number 12345 is found as "12345". None is kept for codes without a row.
TEST_F(CDKeyMgrTest, StatesFromTheValueTakenAsText) {
  Resource("Config/CDKeyConfig.json", R"([
    {"cdkeyName":"N0","cdkeyState":0}, {"cdkeyName":"S0","cdkeyState":"0"}, {"cdkeyName":"F0","cdkeyState":0.0},
    {"cdkeyName":"N1","cdkeyState":1}, {"cdkeyName":"S1","cdkeyState":"1"}, {"cdkeyName":"B0","cdkeyState":false},
    {"cdkeyName":"B1","cdkeyState":true}, {"cdkeyName":"Other","cdkeyState":"expired"}, {"cdkeyName":"Spaced","cdkeyState":" 0"},
    {"cdkeyName":"NoState"}, {"cdkeyName":"Null","cdkeyState":null}, {"cdkeyState":0},
    {"cdkeyName":12345,"cdkeyState":1}])");
  auto* mgr = StartAndWait();
  EXPECT_EQ(mgr->cdkeySource, "shipped");
  struct Case {
    const char* code;
    CDKeyStateEnum state;
  };
  for (Case c :
       {Case{"N0", CDKeyStateEnum::BeOverdue}, Case{"S0", CDKeyStateEnum::BeOverdue},
        Case{"F0", CDKeyStateEnum::BeOverdue}, Case{"N1", CDKeyStateEnum::InUse}, Case{"S1", CDKeyStateEnum::InUse},
        Case{"B0", CDKeyStateEnum::InUse}, Case{"B1", CDKeyStateEnum::InUse}, Case{"Other", CDKeyStateEnum::InUse},
        Case{"Spaced", CDKeyStateEnum::InUse}, Case{"NoState", CDKeyStateEnum::InUse},
        Case{"Null", CDKeyStateEnum::InUse}, Case{"", CDKeyStateEnum::BeOverdue}, Case{"12345", CDKeyStateEnum::InUse},
        Case{"Unlisted", CDKeyStateEnum::None}})
    EXPECT_EQ(mgr->GetLocalizedValue(c.code), c.state) << c.code;
}

// Duplicate rows stay in the list, hence size 4, and the lookup takes the first match: GIFT is
// overdue and Open in use whatever their second rows say. Names must match exactly, including case
// and trailing spaces.
TEST_F(CDKeyMgrTest, FirstDuplicateDecidesAndCaseMatters) {
  Resource("Config/CDKeyConfig.json",
           R"([{"cdkeyName":"GIFT","cdkeyState":0},{"cdkeyName":"GIFT","cdkeyState":1},
               {"cdkeyName":"Open","cdkeyState":1},{"cdkeyName":"Open","cdkeyState":0}])");
  auto* mgr = StartAndWait();
  EXPECT_EQ(mgr->cdkeyItemList.size(), 4u);
  EXPECT_EQ(mgr->GetLocalizedValue("GIFT"), CDKeyStateEnum::BeOverdue);
  EXPECT_EQ(mgr->GetLocalizedValue("Open"), CDKeyStateEnum::InUse);
  EXPECT_EQ(mgr->GetLocalizedValue("gift"), CDKeyStateEnum::None);
  EXPECT_EQ(mgr->GetLocalizedValue("OPEN"), CDKeyStateEnum::None);
  EXPECT_EQ(mgr->GetLocalizedValue("GIFT "), CDKeyStateEnum::None);
}

TEST_F(CDKeyMgrTest, EveryCodeIsNoneUntilTheDownloadHasEnded) {
  engine::LoopbackServer server;
  // The slow answer keeps the download open across the next two frames, so the state before its
  // end can be observed.
  server.ServeSlow(kPath, R"([{"cdkeyName":"REMOTE","cdkeyState":1}])", 40);
  DownloadEndpoints::SetConfigHost(server.Url(""));
  auto* mgr = Make<CDKeyMgr>("CDKeyMgr");
  EXPECT_EQ(mgr->GetLocalizedValue("SHIPPED"), CDKeyStateEnum::None);
  Frames(2);
  EXPECT_TRUE(mgr->cdkeyItemList.empty());
  EXPECT_EQ(mgr->GetLocalizedValue("REMOTE"), CDKeyStateEnum::None);
  EXPECT_EQ(mgr->GetLocalizedValue("SHIPPED"), CDKeyStateEnum::None);
  ASSERT_TRUE(FramesUntil([mgr] { return !mgr->cdkeySource.empty(); }));
  EXPECT_EQ(mgr->cdkeySource, "remote");
  EXPECT_EQ(mgr->GetLocalizedValue("REMOTE"), CDKeyStateEnum::InUse);
  // The remote list replaces the shipped one; it is not added to it.
  EXPECT_EQ(mgr->GetLocalizedValue("SHIPPED"), CDKeyStateEnum::None);
}

TEST_F(CDKeyMgrTest, RemoteListLogsItsTextAndCompletion) {
  engine::LoopbackServer server;
  const std::string body = R"([{"cdkeyName":"REMOTE","cdkeyState":"1"}])";
  server.Serve(kPath, body, 200, "application/json");
  DownloadEndpoints::SetConfigHost(server.Url(""));
  // Capturing starts before the manager exists, so that no line of the load is missed.
  engine::LogCapture log;
  auto* mgr = StartAndWait();
  EXPECT_EQ(mgr->cdkeySource, "remote");
  EXPECT_TRUE(log.Contains("testConfig load finished:   " + body));
  EXPECT_TRUE(log.Contains("CDKeyMgr :  Download completed." + body));
  EXPECT_EQ(log.Errors(), 0);
}

struct Fallback {
  const char* name;
  int status;  // 0: nothing listens on the port
  std::string body;
  // Counts error-level lines that begin with "CDKeyMgr:"; errors logged by other code are left
  // out.
  int errors;  // error lines from this manager
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Fallback. It prints the short name in place of the whole case, whose body can exceed 200,000
// characters.
void PrintTo(const Fallback& c, std::ostream* os) {
  *os << c.name;
}

class CDKeyFallbackTest : public CDKeyMgrTest, public ::testing::WithParamInterface<Fallback> {};

TEST_P(CDKeyFallbackTest, ShippedListIsReadInstead) {
  const Fallback& f = GetParam();
  // Declared outside the branch so that the server outlives the download.
  std::unique_ptr<engine::LoopbackServer> server;
  if (f.status) {
    server = std::make_unique<engine::LoopbackServer>();
    server->Serve(kPath, f.body, f.status, "application/json");
    DownloadEndpoints::SetConfigHost(server->Url(""));
  } else {
    DownloadEndpoints::SetConfigHost("http://127.0.0.1:" + std::to_string(engine::LoopbackServer::UnusedPort()));
  }
  engine::LogCapture log;
  auto* mgr = StartAndWait();
  EXPECT_EQ(mgr->cdkeySource, "shipped");
  ASSERT_EQ(mgr->cdkeyItemList.size(), 2u);
  EXPECT_EQ(mgr->GetLocalizedValue("SHIPPED"), CDKeyStateEnum::InUse);
  EXPECT_EQ(mgr->GetLocalizedValue("OLD"), CDKeyStateEnum::BeOverdue);
  // Matters most for RowNotAnObject: its first row is a valid REMOTE, yet one bad row discards the
  // whole remote list.
  EXPECT_EQ(mgr->GetLocalizedValue("REMOTE"), CDKeyStateEnum::None);
  int mine = 0;
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::Error && line.text.rfind("CDKeyMgr:", 0) == 0) ++mine;
  EXPECT_EQ(mine, f.errors);
}

// A failed request or an empty body falls back without an error line; a 200 answer with unusable
// content logs one. 1e400 is beyond the range of a double, and the nested case has balanced
// brackets, so its depth is what gets it refused. The names become test names and must be unique
// and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Answers, CDKeyFallbackTest,
    ::testing::Values(Fallback{"NotFound", 404, "[]", 0}, Fallback{"ServerError", 500, "oops", 0},
                      Fallback{"Refused", 0, "", 0}, Fallback{"Empty", 200, "", 0},
                      Fallback{"NotJson", 200, "<html></html>", 1},
                      Fallback{"NotAnArray", 200, R"({"cdkeyName":"REMOTE"})", 1},
                      Fallback{"RowNotAnObject", 200, R"([{"cdkeyName":"REMOTE","cdkeyState":1},"x"])", 1},
                      Fallback{"NumberOutOfRange", 200, R"([{"cdkeyName":"REMOTE","cdkeyState":1e400}])", 1},
                      Fallback{"NestedTooDeep", 200,
                               R"([{"cdkeyName":"REMOTE","cdkeyState":)" + std::string(100000, '[') +
                                   std::string(100000, ']') + "}]",
                               1}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Without a host there is no download to wait for, so a single frame is enough.
TEST_F(CDKeyMgrTest, NoHostReadsTheShippedListInTheFirstFrame) {
  auto* mgr = Make<CDKeyMgr>("CDKeyMgr");
  Frame();
  EXPECT_EQ(mgr->cdkeySource, "shipped");
  EXPECT_EQ(mgr->GetLocalizedValue("SHIPPED"), CDKeyStateEnum::InUse);
}

TEST_F(CDKeyMgrTest, ShippedListThatIsNotAnArrayLeavesTheListEmpty) {
  Resource("Config/CDKeyConfig.json", R"({"cdkeyName":"SHIPPED"})");
  engine::LogCapture log;
  // The wait still ends, because cdkeySource is set even when the shipped list is unusable.
  auto* mgr = StartAndWait();
  EXPECT_TRUE(mgr->cdkeyItemList.empty());
  EXPECT_EQ(mgr->GetLocalizedValue("SHIPPED"), CDKeyStateEnum::None);
  EXPECT_TRUE(log.Contains("Config/CDKeyConfig.json: the top level is not an array"));
  EXPECT_EQ(CDKeyMgr::CheckShippedTables(), "Config/CDKeyConfig.json: the top level is not an array");
}

TEST_F(CDKeyMgrTest, ShippedListCheck) {
  EXPECT_EQ(CDKeyMgr::CheckShippedTables(), "");
  Resource("Config/CDKeyConfig.json", R"([{"cdkeyName":"A"},2])");
  // The index counts from zero, so [1] is the second row. The first row passes although it has no
  // cdkeyState.
  EXPECT_EQ(CDKeyMgr::CheckShippedTables(), "Config/CDKeyConfig.json: [1] is not an object");
  RemoveResource("Config/CDKeyConfig.json");
  EXPECT_EQ(CDKeyMgr::CheckShippedTables(), "Config/CDKeyConfig.json: not found");
}

// Creating a second manager moves Instance() to it, but the first one is not destroyed, even after
// a frame has run.
TEST_F(CDKeyMgrTest, LaterManagerTakesTheSlot) {
  auto* first = Make<CDKeyMgr>("CDKeyMgr");
  auto* second = Make<CDKeyMgr>("CDKeyMgr2");
  Frame();
  EXPECT_EQ(CDKeyMgr::Instance(), second);
  EXPECT_FALSE(first->IsDestroyed());
}

}  // namespace
