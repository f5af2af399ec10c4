// The day of the ad records comes from the network clock, asked on the download loop.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "ads/ADSManager.h"
#include "ads/AdsFixture.h"
#include "platform/core/Node.h"
#include "platform/net/HttpClient.h"
#include "platform/store/Files.h"
#include "platform/store/PrefStore.h"
#include "support/LoopbackServer.h"
#include "support/ScopedEnv.h"

namespace adstest {
namespace {

// The device clock stays fixed at noon on 10 March 2024, while the servers that send a date say 1
// May. The day in OpenTime therefore shows where it came from: 2024-05-01 is the server's,
// 2024-03-10 the device's. Each test sets the clock's address before it calls Init.
class ADSManagerClockTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    ads = engine::Node::Create("ADSManager")->AddComponent<ADSManager>();
  }
  void TearDown() override {
    // The HTTP client is shared by the whole process, so a request still waiting is cancelled
    // here, before the base class resets the world with the manager in it.
    engine::HttpClient::Shared().CancelAll();
    SAUtil::SetNetClockUrl("");
    AdsTest::TearDown();
  }
  // Frames as the game runs them, the download loop first, until the day is known.
  int FramesUntilTheDayIsKnown(int maxFrames = 20000) {
    // The day is checked before the frame runs, so 0 means it was known at once and -1 that it
    // never came. Callers that ask for at least 1 rule out both.
    for (int i = 0; i < maxFrames; ++i) {
      if (!ads->OpenTime.empty()) return i;
      engine::HttpClient::Shared().Poll();
      engine::World::Get().Step(1 / 60.f);
      // Step only advances game time. The server's answer and the clock's time limit need real
      // time, which this pause lets pass.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
  }
  ADSManager* ads = nullptr;
};

TEST_F(ADSManagerClockTest, ANewDayTakesTheServersDateAskingItOnce) {
  engine::LoopbackServer server;
  server.Serve("/", "ok", 200, "text/plain", {{"Date", "Wed, 01 May 2024 12:00:00 GMT"}});
  SAUtil::SetNetClockUrl(server.Url("/"));
  ads->Init();
  EXPECT_EQ(ads->OpenTime, "");  // not decided inside Init: the frame goes on
  ASSERT_GE(FramesUntilTheDayIsKnown(), 1);
  EXPECT_EQ(ads->OpenTime, "2024-05-01");
  EXPECT_EQ(engine::PrefStore::Shared().GetString("opentimes"), "2024-05-01");
  EXPECT_EQ(server.RequestCount("/"), 1);
}

TEST_F(ADSManagerClockTest, AStallingClockNeverHoldsAFrameAndTheDeviceDayComesAfterItsLimit) {
  engine::LoopbackServer server;
  server.ServeHang("/");
  SAUtil::SetNetClockUrl(server.Url("/"));
  auto started = std::chrono::steady_clock::now();
  ads->Init();
  // Init may only start the request. Waiting for the answer inside it would show up here.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
  int frames = FramesUntilTheDayIsKnown();
  // Many frames must pass during the wait; a frame that blocked on the request would leave only a
  // few.
  EXPECT_GT(frames, 100);
  // Checks that the device day does not come early: the limit has to run out first.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(SAUtil::kNetClockTimeoutMs));
  EXPECT_EQ(ads->OpenTime, "2024-03-10");
  EXPECT_EQ(server.RequestCount("/"), 1);
}

TEST_F(ADSManagerClockTest, AClockWithoutADateStoresTheSmallestDayWithFourDigits) {
  ScopedEnv tz("TZ", "UTC0");
  // A plain httplib server adds no Date header by itself, so its answer succeeds but names no day.
  httplib::Server bare;
  bare.set_keep_alive_max_count(1);  // so stopping does not wait on an idle connection
  bare.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  int port = bare.bind_to_any_port("127.0.0.1");
  // This has to stand before the thread starts: leaving the test with a running, unjoined thread
  // would end the whole process.
  ASSERT_GT(port, 0);
  std::thread loop([&] { bare.listen_after_bind(); });
  // Waits up to a second (500 times 2 ms) for the server to run, since stop() does nothing to one
  // that is not running yet and join() would then never return.
  for (int i = 0; i < 500 && !bare.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  SAUtil::SetNetClockUrl("http://127.0.0.1:" + std::to_string(port) + "/");
  ads->Init();
  // EXPECT and not ASSERT, so that a failure still reaches stop() and join() below.
  EXPECT_GE(FramesUntilTheDayIsKnown(), 1);
  EXPECT_EQ(ads->OpenTime, "0001-01-01");
  EXPECT_EQ(engine::PrefStore::Shared().GetString("opentimes"), "0001-01-01");
  bare.stop();
  loop.join();
}

// A clock server that answers late: viewings granted before the day is known join the day's records once it
// is, after those the file already held for that day (nothing is lost, nothing written early); on another
// day they start its list alone.
TEST_F(ADSManagerClockTest, ViewingsGrantedBeforeALateClockAnswersJoinTheDaysRecords) {
  struct Case {
    const char* name;
    const char* storedDay;
    std::string expected;
  };
  const Case cases[] = {
      {"the same day", "2024-05-01",
       R"([{"VideoAttributeID":1,"ClaimStatus":1},{"VideoAttributeID":2,"ClaimStatus":2},)"
       R"({"VideoAttributeID":3,"ClaimStatus":1},{"VideoAttributeID":4,"ClaimStatus":1},)"
       R"({"VideoAttributeID":5,"ClaimStatus":1}])"},
      {"a new day", "2024-04-30", R"([{"VideoAttributeID":1,"ClaimStatus":1},{"VideoAttributeID":2,"ClaimStatus":1}])"},
  };
  const std::string held = R"([{"VideoAttributeID":1,"ClaimStatus":1},{"VideoAttributeID":2,"ClaimStatus":2},)"
                           R"({"VideoAttributeID":3,"ClaimStatus":1}])";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LoopbackServer server;
    server.ServeLate("/", "ok", 400, {{"Date", "Wed, 01 May 2024 12:00:00 GMT"}});
    SAUtil::SetNetClockUrl(server.Url("/"));
    engine::PrefStore::Shared().SetString("opentimes", c.storedDay);
    engine::Files::WriteText(ADSManager::RecordFilePath(), held);
    // The wait below ends at the first non-empty OpenTime, so it must be empty before Init.
    ads->OpenTime.clear();
    ads->Init();
    // No frame has run since Init, so both viewings come before any answer is handled. With three
    // records held they end up as 4 and 5, on a new day as 1 and 2.
    ads->ADShow_RecordinData();
    ads->ADShow_RecordinData();
    std::string text;
    ASSERT_TRUE(engine::Files::ReadText(ADSManager::RecordFilePath(), text));
    EXPECT_EQ(text, held) << "written before the day's records were read";
    ASSERT_GE(FramesUntilTheDayIsKnown(), 1);
    EXPECT_EQ(ads->OpenTime, "2024-05-01");
    ASSERT_TRUE(engine::Files::ReadText(ADSManager::RecordFilePath(), text));
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(ADSManager::RecordsText(ads->videoAttributeDatas), c.expected);
    // Each case gets a manager of its own, so records in memory cannot leak into the next one.
    // TearDown clears away the last.
    engine::Destroy(ads->GetNode());
    engine::World::Get().Step(1 / 60.f);
    ads = engine::Node::Create("ADSManager")->AddComponent<ADSManager>();
  }
}

}  // namespace
}  // namespace adstest
