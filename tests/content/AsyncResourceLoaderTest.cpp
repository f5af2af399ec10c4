/*
 * Runs the loader against a loopback server and checks what each load returns, what it announces
 * and how it leaves the progress state. The fixture subscribes one handler that records every
 * announcement, so a test can tell a load that succeeded from one that failed silently. Finish
 * drives a load to its end, while Start shows what is done before a frame is stepped. Texts and
 * binaries report failure in a result with an error string, but bundles come back as an empty
 * optional, so for those the reason is looked for in the log.
 */
#include "content/AsyncResourceLoader.h"

#include <string>
#include <vector>

#include "content/ContentFixture.h"
#include "platform/resources/AssetBundle.h"

namespace contenttest {
namespace {

using nimbo::Common::AsyncResourceLoader;
using nimbo::Common::ResourceContent;
using nimbo::Common::ResourceLoadCompletedEventArgs;

std::string AsText(const std::vector<unsigned char>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Entries at the same index in names and senders belong to the same announcement.
class AsyncResourceLoaderTest : public DownloadTest {
 protected:
  void SetUp() override {
    // The override replaces the base SetUp, so it has to be called explicitly, before anything
    // uses what it prepares.
    DownloadTest::SetUp();
    loader = std::make_shared<AsyncResourceLoader>();
    loader->SubscribeResourceLoadingCompleted(
        [this](const ResourceContent& sender, const ResourceLoadCompletedEventArgs& a) {
          names.push_back(a.ResourceName);
          senders.push_back(sender);
        });
  }
  std::shared_ptr<AsyncResourceLoader> loader;
  std::vector<std::string> names;
  std::vector<ResourceContent> senders;
};

TEST_F(AsyncResourceLoaderTest, TextArrivesAndTheHandlerHearsItOnceWithTheTextAsItsName) {
  server.Serve("/Config/ShopDefaultConfig.json", "[{\"shop\":1}]");
  auto out = Finish(loader->LoadHandle(server.Url("/Config/ShopDefaultConfig.json")));
  // There are two layers to check: whether the load delivered a result at all, then whether that
  // result is a success.
  ASSERT_TRUE(out->value && out->value->Ok()) << out->value->error;
  EXPECT_EQ(*out->value->value, "[{\"shop\":1}]");
  EXPECT_EQ(names, (std::vector<std::string>{"[{\"shop\":1}]"}));
  ASSERT_EQ(senders.size(), 1u);
  EXPECT_EQ(std::get<std::string>(senders[0]), "[{\"shop\":1}]");
  EXPECT_FALSE(loader->isProgressing);
  EXPECT_EQ(loader->DownloadProgress(), -1);
  EXPECT_EQ(server.RequestCount("/Config/ShopDefaultConfig.json"), 1);
}

TEST_F(AsyncResourceLoaderTest, AnErrorStatusFailsTheTextWithTheStatusAndNoHandlerIsCalled) {
  server.Serve("/missing.json", "not here", 404);
  engine::LogCapture log;
  auto out = Finish(loader->LoadHandle(server.Url("/missing.json")));
  ASSERT_TRUE(out->value);
  EXPECT_FALSE(out->value->Ok());
  EXPECT_NE(out->value->error.find("404"), std::string::npos) << out->value->error;
  EXPECT_TRUE(names.empty());
  EXPECT_GE(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("404"));
}

TEST_F(AsyncResourceLoaderTest, ARefusedConnectionFailsTheText) {
  std::string url = "http://127.0.0.1:" + std::to_string(engine::LoopbackServer::UnusedPort()) + "/x.json";
  auto out = Finish(loader->LoadHandle(url));
  ASSERT_TRUE(out->value);
  EXPECT_FALSE(out->value->Ok());
  EXPECT_FALSE(out->value->error.empty());
  EXPECT_TRUE(names.empty());
}

TEST_F(AsyncResourceLoaderTest, AServerThatNeverAnswersEndsInAnErrorWhenTheLimitExpires) {
  server.ServeHang("/hang");
  // The limits are shared defaults, so they are set before the load starts. At 300 ms the request
  // gives up long before the 3000 allowed to Finish, so it is the loader's own limit that ends the
  // wait.
  engine::HttpOptions::Defaults().connectTimeoutMs = 200;
  engine::HttpOptions::Defaults().totalTimeoutMs = 300;
  auto out = Finish(loader->LoadHandle(server.Url("/hang")), 3000);
  ASSERT_TRUE(out->value);
  EXPECT_FALSE(out->value->Ok());
  EXPECT_TRUE(names.empty());
}

TEST_F(AsyncResourceLoaderTest, AnEmptyAddressFailsAtOnceWithoutARequest) {
  engine::LogCapture log;
  auto out = Start(loader->LoadHandle(""));
  ASSERT_TRUE(out->done);  // no frame was stepped
  EXPECT_FALSE(out->value->Ok());
  EXPECT_EQ(engine::HttpClient::Shared().Running(), 0);
  EXPECT_EQ(loader->requestCache, nullptr);
  EXPECT_FALSE(loader->isProgressing);
  // No host is an offline game, not a fault: one information line, no error.
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_TRUE(log.Contains("no address to download from"));
}

TEST_F(AsyncResourceLoaderTest, TexturesAndClipsComeBackAsTheirRawBytesNamedByTheLastSegment) {
  // The explicit length keeps the zero bytes: built from the literal alone, the string would stop
  // at the first zero, after 8 of its 16 bytes.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  server.Serve("/images/icon.png", png, 200, "image/png");
  server.Serve("/Audio/click.wav", std::string("RIFF\0\0\0\0WAVE", 12), 200, "audio/wav");
  // The query is sent with the request but must not reach the announced name, which is icon.png
  // and not icon.png?v=2.
  auto tex = Finish(loader->LoadTexture2D(server.Url("/images/icon.png?v=2")));
  auto clip = Finish(loader->LoadAudio(server.Url("/Audio/click.wav"), nimbo::Common::AudioType::WAV));
  ASSERT_TRUE(tex->value && tex->value->Ok());
  ASSERT_TRUE(clip->value && clip->value->Ok());
  EXPECT_EQ(AsText(*tex->value->value), png);
  EXPECT_EQ(AsText(*clip->value->value), std::string("RIFF\0\0\0\0WAVE", 12));
  EXPECT_EQ(names, (std::vector<std::string>{"icon.png", "click.wav"}));
}

TEST_F(AsyncResourceLoaderTest, ABundleIsParsedNamedAndAnnounced) {
  auto bytes = engine::AssetBundle::Build({{"splash.txt", {'h', 'i'}}, {"logo.svg", {'<', 's', '>'}}});
  server.Serve("/test/Android/g1-00-001aaaa", std::string(bytes.begin(), bytes.end()), 200, "application/octet-stream");
  auto out = Finish(loader->LoadBundle(server.Url("/test/Android/g1-00-001aaaa")));
  ASSERT_TRUE(out->value && out->value->has_value());
  // The outer optional says the load finished, the inner one that a bundle was parsed, hence the
  // double dereference.
  const engine::AssetBundle& bundle = **out->value;
  EXPECT_EQ(bundle.name, "g1-00-001aaaa");
  EXPECT_EQ(bundle.Names(), (std::vector<std::string>{"splash.txt", "logo.svg"}));
  ASSERT_NE(bundle.Find("logo.svg"), nullptr);
  EXPECT_EQ(AsText(*bundle.Find("logo.svg")), "<s>");
  EXPECT_EQ(names, (std::vector<std::string>{"g1-00-001aaaa"}));
  EXPECT_FALSE(loader->isProgressing);
}

TEST_F(AsyncResourceLoaderTest, BytesThatAreNoBundleGiveNothingAndNoAnnouncement) {
  // The request itself succeeds with status 200, so the empty result can come only from parsing
  // the body.
  server.Serve("/bundle", "MTBUNDLE but then garbage", 200, "application/octet-stream");
  engine::LogCapture log;
  auto out = Finish(loader->LoadBundle(server.Url("/bundle")));
  ASSERT_TRUE(out->value);
  EXPECT_FALSE(out->value->has_value());
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(log.Contains("not an asset bundle"));
  EXPECT_FALSE(loader->isProgressing);
}

TEST_F(AsyncResourceLoaderTest, AFailedBundleRequestGivesNothingAndLeavesTheLoaderProgressing) {
  server.Serve("/bundle", "gone", 404);
  auto out = Finish(loader->LoadBundle(server.Url("/bundle")));
  ASSERT_TRUE(out->value);
  EXPECT_FALSE(out->value->has_value());
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(loader->isProgressing);
  EXPECT_GE(loader->DownloadProgress(), 0);
}

TEST_F(AsyncResourceLoaderTest, TextsStopAtEightMegabytesAndBytesAtSixtyFour) {
  constexpr long long kMB = 1LL << 20;
  server.ServeStream("/huge.json", 200 * kMB, false);
  server.ServeStream("/big.png", 9 * kMB, true);
  server.ServeStream("/huge.bundle", 65 * kMB, true);
  // Raised so that a slow transfer of many megabytes is stopped by the size cap and not by the
  // time limit.
  engine::HttpOptions::Defaults().totalTimeoutMs = 20000;
  engine::LogCapture log;
  auto text = Finish(loader->LoadHandle(server.Url("/huge.json")), 20000);
  ASSERT_TRUE(text->value);
  EXPECT_FALSE(text->value->Ok());
  // The error must state the cap in bytes: 8 * 1048576 = 8388608.
  EXPECT_NE(text->value->error.find(std::to_string(8 * kMB)), std::string::npos) << text->value->error;
  // The refused body must not be copied into the log, so every line has to stay short.
  for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 400u);

  // A picture above the text cap is still well inside the binary one.
  auto picture = Finish(loader->LoadTexture2D(server.Url("/big.png")), 20000);
  ASSERT_TRUE(picture->value && picture->value->Ok()) << picture->value->error;
  EXPECT_EQ(picture->value->value->size(), static_cast<size_t>(9 * kMB));

  auto bundle = Finish(loader->LoadBundle(server.Url("/huge.bundle")), 20000);
  ASSERT_TRUE(bundle->value);
  EXPECT_FALSE(bundle->value->has_value());
  EXPECT_TRUE(log.Contains(std::to_string(64 * kMB)));
  EXPECT_EQ(names, (std::vector<std::string>{"big.png"}));
}

TEST_F(AsyncResourceLoaderTest, HandlersMayUnsubscribeThemselvesWhileTheEventIsRaised) {
  int selfCalls = 0, otherCalls = 0;
  // Declared before the handler, which captures it by reference: the id is known only once
  // subscribing returns, and the handler reads it later, when the event is raised.
  int self = 0;
  self = loader->SubscribeResourceLoadingCompleted([&](const ResourceContent&, const ResourceLoadCompletedEventArgs&) {
    ++selfCalls;
    loader->UnsubscribeResourceLoadingCompleted(self);
  });
  // Subscribed after the handler that removes itself, so this one would be skipped if that removal
  // disturbed the raise in progress. Two loads must therefore give it two calls.
  int other = loader->SubscribeResourceLoadingCompleted(
      [&](const ResourceContent&, const ResourceLoadCompletedEventArgs&) { ++otherCalls; });
  // The fixture's own handler is the third.
  EXPECT_EQ(loader->ResourceLoadingCompletedCount(), 3);
  server.Serve("/a", "A");
  Finish(loader->LoadHandle(server.Url("/a")));
  Finish(loader->LoadHandle(server.Url("/a")));
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(otherCalls, 2);
  loader->UnsubscribeResourceLoadingCompleted(other);
  // An id that was never handed out is ignored. Of the three handlers one removed itself and one
  // was removed above, which leaves the fixture's.
  loader->UnsubscribeResourceLoadingCompleted(999);
  EXPECT_EQ(loader->ResourceLoadingCompletedCount(), 1);
  EXPECT_EQ(names.size(), 2u);
}

}  // namespace
}  // namespace contenttest
