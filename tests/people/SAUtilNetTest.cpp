// SAUtil's network clock, folders and cached picture downloads.
#include <SDL.h>

#include <httplib.h>

#include <gtest/gtest.h>

#include "people/SAUtil.h"
#include "people/SAUtilFixture.h"
#include "people/ThumbnailLoader.h"
#include "platform/core/Node.h"
#include "platform/core/Routine.h"
#include "platform/render/Texture.h"
#include "platform/store/Files.h"
#include "support/LoopbackServer.h"
#include "support/PolledFrames.h"

namespace sautiltest {
namespace {

// Decades after the 1994 date the test server sends, so a result shows which clock it came from.
constexpr std::time_t kDeviceTime = 1700000000;

// Pins the device clock, so falling back to it gives a known value.
class SAUtilNetTest : public SAUtilFixture {
 protected:
  void SetUp() override {
    // The base comes first, because its clean-up takes away any clock set before it.
    SAUtilFixture::SetUp();
    engine::Device::SetClock([] { return kDeviceTime; });
  }
  // Asks the network clock as a routine and steps frames until it answers.
  static std::time_t Ask() {
    auto* host = engine::Node::Create("Clock")->AddComponent<Host>();
    // Shared with the routine, which may still write its answer after this function has given up
    // waiting.
    auto answer = std::make_shared<std::optional<std::time_t>>();
    host->StartRoutine(Await(answer));
    EXPECT_TRUE(PumpUntil([&] { return answer->has_value(); })) << "the clock did not answer";
    // Without an answer the result is -1, which matches none of the expected times.
    return answer->value_or(-1);
  }
  // The pointer is taken by value, so the coroutine keeps its own copy and the optional lives as
  // long as either side needs it.
  static engine::Task<> Await(std::shared_ptr<std::optional<std::time_t>> answer) {
    *answer = co_await SAUtil::FetchNetDateTime();
  }
};

// A w x h picture as PNG bytes, every pixel the given colour.
std::string PngOf(int w, int h, Uint32 rgba) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, rgba);
  auto texture = engine::Texture::FromSurface(s);
  // Encoded by the loader itself, so the tests need no picture files. They tell pictures apart by
  // size.
  return ThumbnailLoader::EncodePng(*texture);
}

// ---- Network clock --------------------------------------------------------------

TEST_F(SAUtilNetTest, WithoutAServerTheDeviceClockAnswersAtOnce) {
  ASSERT_TRUE(SAUtil::NetClockUrl().empty());
  EXPECT_EQ(SAUtil::GetNetDateTime(), kDeviceTime);
  auto* host = engine::Node::Create("Clock")->AddComponent<Host>();
  std::optional<std::time_t> answer;
  // A routine runs inside StartRoutine up to its first wait. Without a server there is none, so
  // the answer is set on return. The lambda captures nothing and takes the local by reference,
  // which outlives this finished routine.
  host->StartRoutine(
      [](std::optional<std::time_t>& out) -> engine::Task<> { out = co_await SAUtil::FetchNetDateTime(); }(answer));
  EXPECT_EQ(answer, kDeviceTime);  // before any frame
}

// Follows one answer from the request to later calls: GetNetDateTime does not wait and returns
// what is known so far, while FetchNetDateTime waits for the reply.
TEST_F(SAUtilNetTest, ReadsTheServersDateHeader) {
  engine::LoopbackServer server;
  server.Serve("/", "ok", 200, "text/plain", {{"Date", "Sun, 06 Nov 1994 08:49:37 GMT"}});
  SAUtil::SetNetClockUrl(server.Url("/"));
  EXPECT_EQ(SAUtil::GetNetDateTime(), kDeviceTime);  // no answer yet, and no waiting for one
  EXPECT_EQ(Ask(), std::time_t{784111777});
  EXPECT_EQ(server.RequestCount("/"), 1);
  // The answer is kept and moves on with the device clock, without a second request.
  engine::Device::SetClock([] { return kDeviceTime + 60; });
  // The device clock has moved from 1700000000 to 1700000060, and the kept server time moves by
  // the same 60 s.
  EXPECT_EQ(SAUtil::GetNetDateTime(), std::time_t{784111777 + 60});
  EXPECT_EQ(server.RequestCount("/"), 1);
}

// Three things are timed: starting the request, the longest single frame, and the whole wait,
// which must last at least the timeout and at most two seconds more.
TEST_F(SAUtilNetTest, AStallingServerNeverHoldsAFrameAndTheDeviceClockAnswersAfterTheLimit) {
  engine::LoopbackServer server;
  server.ServeHang("/");
  SAUtil::SetNetClockUrl(server.Url("/"));
  auto* host = engine::Node::Create("Clock")->AddComponent<Host>();
  auto answer = std::make_shared<std::optional<std::time_t>>();
  auto started = std::chrono::steady_clock::now();
  host->StartRoutine(Await(answer));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
  auto [frames, longest] = PollFramesUntil([&] { return answer->has_value(); },
                                           [&] {
                                             engine::HttpClient::Shared().Poll();
                                             Frames(1);
                                           });
  auto waited = std::chrono::steady_clock::now() - started;
  ASSERT_TRUE(answer->has_value());
  EXPECT_EQ(**answer, kDeviceTime);
  EXPECT_GE(waited, std::chrono::milliseconds(SAUtil::kNetClockTimeoutMs));
  EXPECT_LT(waited, std::chrono::milliseconds(SAUtil::kNetClockTimeoutMs + 2000));
  // More than 100 frames went by during the wait, so the world kept stepping while the request was
  // open.
  EXPECT_GT(frames, 100);
  EXPECT_LT(longest, std::chrono::milliseconds(500));
}

// Covers a date that cannot be read, an error status and a port where nothing listens.
TEST_F(SAUtilNetTest, FailuresFallBackToTheDeviceClock) {
  engine::LoopbackServer server;
  server.Serve("/bad", "ok", 200, "text/plain", {{"Date", "yesterday at noon"}});
  // The helper dates this reply too, so its status has to be what rules it out.
  server.Serve("/missing", "gone", 404);
  const std::string urls[] = {
      server.Url("/bad"),
      server.Url("/missing"),
      "http://127.0.0.1:" + std::to_string(engine::LoopbackServer::UnusedPort()) + "/",
  };
  for (const auto& url : urls) {
    SAUtil::SetNetClockUrl(url);
    EXPECT_EQ(Ask(), kDeviceTime) << url;
    EXPECT_EQ(SAUtil::GetNetDateTime(), kDeviceTime) << url;
  }
}

// A missing date is not treated like an unreadable one: the request counts as answered, and the
// smallest time is kept for later GetNetDateTime calls as well.
TEST_F(SAUtilNetTest, AnswerWithoutADateIsTheSmallestDateTime) {
  // The loopback helper always adds a Date, so a bare server leaves it out.
  httplib::Server bare;
  bare.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  int port = bare.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  // Listening blocks, so it gets its own thread. Until the join below, use EXPECT and not ASSERT:
  // an early return would destroy a joinable thread, which ends the process.
  std::thread loop([&] { bare.listen_after_bind(); });
  // Waits up to a second (500 * 2 ms) for the server to run before the request is made.
  for (int i = 0; i < 500 && !bare.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  SAUtil::SetNetClockUrl("http://127.0.0.1:" + std::to_string(port) + "/");
  EXPECT_EQ(Ask(), SAUtil::kMinDateTime);
  EXPECT_EQ(SAUtil::GetNetDateTime(), SAUtil::kMinDateTime);
  bare.stop();
  loop.join();
}

// ---- Folders --------------------------------------------------------------------

TEST_F(SAUtilNetTest, FoldersAreMadeInsideTheirRoots) {
  // The name has two levels, and both are created.
  std::string persist = SAUtil::GetFolderInPersist("thumbnail/shop");
  EXPECT_EQ(persist, engine::Files::Join(engine::Paths::PersistentDataPath(), "thumbnail/shop"));
  EXPECT_TRUE(std::filesystem::is_directory(persist));
  std::string temp = SAUtil::GetFolderInTemp("downloads");
  EXPECT_EQ(temp, engine::Files::Join(engine::Paths::CachePath(), "downloads"));
  EXPECT_TRUE(std::filesystem::is_directory(temp));
}

TEST_F(SAUtilNetTest, UnsafeFolderNamesAreRefused) {
  // Parent steps, absolute paths, backslashes and drive letters each give an empty result and one
  // error per call, hence two per name.
  for (const char* name : {"..", "../outside", "a/../../outside", "/etc/evil", "a\\..\\..\\outside", "C:\\x"}) {
    engine::LogCapture log;
    EXPECT_EQ(SAUtil::GetFolderInPersist(name), "") << name;
    EXPECT_EQ(SAUtil::GetFolderInTemp(name), "") << name;
    EXPECT_EQ(log.Errors(), 2) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "outside"));
  EXPECT_NE(SAUtil::GetFolderInPersist("a..b/c"), "");  // dots inside a name are fine
}

TEST_F(SAUtilNetTest, FolderThatCannotBeMadeGivesEmpty) {
  // A plain file takes the place of the parent folder, so no folder can be made below it.
  ASSERT_TRUE(engine::Files::WriteText(engine::Files::Join(engine::Paths::PersistentDataPath(), "taken"), "x"));
  engine::LogCapture log;
  EXPECT_EQ(SAUtil::GetFolderInPersist("taken/sub"), "");
  EXPECT_TRUE(log.Contains("SAUtil::GetFolderInPersist"));
}

// ---- Cached downloads -----------------------------------------------------------

TEST_F(SAUtilNetTest, CachedPictureNeverTouchesTheNetwork) {
  engine::LoopbackServer server;
  server.Serve("/img/pic.png", PngOf(3, 2, 0xff0000ff), 200, "image/png");
  std::string folder = SAUtil::GetFolderInPersist("thumbnail/shop");
  // The cache path is thumbnail, then the folder name given to the request, then the last part of
  // the URL. This picture is 5 x 4 and the server's is 3 x 2, so the size tells which was shown.
  ASSERT_TRUE(engine::Files::WriteText(engine::Files::Join(folder, "pic.png"), PngOf(5, 4, 0x00ff00ff)));

  auto* host = engine::Node::Create("host")->AddComponent<Host>();
  std::shared_ptr<engine::Texture> shown;
  int done = 0;
  host->StartRoutine(SAUtil::RequestSprit(
      server.Url("/img/pic.png"), [&](std::shared_ptr<engine::Texture> t) { shown = t; }, "shop", [&] { ++done; }));
  PumpUntil([&] { return done > 0; });
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Width(), 5);
  EXPECT_EQ(shown->Height(), 4);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(server.RequestCount("/img/pic.png"), 0);
}

TEST_F(SAUtilNetTest, DownloadIsShownAndCachedForNextTime) {
  engine::LoopbackServer server;
  server.Serve("/img/logo.png", PngOf(6, 3, 0x0000ffff), 200, "image/png");
  auto* host = engine::Node::Create("host")->AddComponent<Host>();
  std::shared_ptr<engine::Texture> shown;
  host->StartRoutine(SAUtil::RequestTexture(
      server.Url("/img/logo.png"), [&](std::shared_ptr<engine::Texture> t) { shown = t; }, "ads"));
  ASSERT_TRUE(PumpUntil([&] { return shown != nullptr; }));
  EXPECT_EQ(shown->Width(), 6);
  // One more frame, so the check of the file does not depend on it being written before the
  // picture is shown.
  Frames(1);
  std::string cached;
  ASSERT_TRUE(engine::Files::ReadText(
      engine::Files::Join(engine::Paths::PersistentDataPath(), "thumbnail/ads/logo.png"), cached));
  auto decoded = ThumbnailLoader::Decode(cached);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Height(), 3);

  // Cleared, so that a picture below can come only from the second request.
  shown.reset();
  host->StartRoutine(SAUtil::RequestTexture(
      server.Url("/img/logo.png"), [&](std::shared_ptr<engine::Texture> t) { shown = t; }, "ads"));
  EXPECT_TRUE(shown);  // from the cache, at once
  EXPECT_EQ(server.RequestCount("/img/logo.png"), 1);
}

// One reply has an error status, the other succeeds with a body that is no picture. Both must run
// the completion once and leave the picture callback alone.
TEST_F(SAUtilNetTest, FailedDownloadLogsAndStillCompletes) {
  engine::LoopbackServer server;
  server.Serve("/img/none.png", "not here", 404);
  server.Serve("/img/text.png", "not a picture", 200);
  auto* host = engine::Node::Create("host")->AddComponent<Host>();
  for (const char* path : {"/img/none.png", "/img/text.png"}) {
    engine::LogCapture log;
    int done = 0;
    bool shown = false;
    host->StartRoutine(SAUtil::RequestSprit(
        server.Url(path), [&](std::shared_ptr<engine::Texture>) { shown = true; }, "shop", [&] { ++done; }));
    ASSERT_TRUE(PumpUntil([&] { return done > 0; })) << path;
    // Further frames would bring out a second completion.
    Frames(2);
    EXPECT_EQ(done, 1) << path;
    EXPECT_FALSE(shown) << path;
    EXPECT_TRUE(log.Contains("RequestTexture Error")) << path;
  }
  // is_empty throws for a missing path, so this also requires that the folder exists after failed
  // downloads.
  EXPECT_TRUE(std::filesystem::is_empty(engine::Files::Join(engine::Paths::PersistentDataPath(), "thumbnail/shop")));
}

// A folder name that is refused costs the caching, not the picture.
TEST_F(SAUtilNetTest, HostileFolderNameIsShownButNeverCached) {
  engine::LoopbackServer server;
  server.Serve("/img/pic.png", PngOf(2, 2, 0xffffffff), 200, "image/png");
  auto* host = engine::Node::Create("host")->AddComponent<Host>();
  bool shown = false;
  host->StartRoutine(SAUtil::RequestTexture(
      server.Url("/img/pic.png"), [&](std::shared_ptr<engine::Texture> t) { shown = t != nullptr; }, "../../escape"));
  ASSERT_TRUE(PumpUntil([&] { return shown; }));
  Frames(2);
  // Going up two levels from the thumbnail folder may end beside the data folder or in it,
  // depending on where the persistent path lies, so both places are checked.
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape"));
  EXPECT_FALSE(std::filesystem::exists(dir / "escape"));
}

}  // namespace
}  // namespace sautiltest
