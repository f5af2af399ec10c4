/*
 * Runs downloads through DownloadHandle front ends against the loopback server and compares two
 * outcomes: the DownloadResult that the awaiting routine receives and the names that the handler
 * hears. A typical test serves a path, starts StartAsyncResources on the fixture's owner, then
 * steps frames so the client is polled. Finish does the last two together, while Start alone lets
 * a test inspect or destroy things with the request still in flight. The latest front end in
 * s_Instance and the current DownloadHost are static state, so the lifetime tests act on them
 * directly.
 */
#include "content/DownloadHandle.h"

#include <string>
#include <vector>

#include "content/ContentFixture.h"
#include "content/DownloadHost.h"
#include "platform/resources/AssetBundle.h"

namespace contenttest {
namespace {

using nimbo::Common::ResourceContent;
using nimbo::Common::ResourceLoadCompletedEventArgs;

class DownloadHandleTest : public DownloadTest {
 protected:
  // A handler that appends the resource name to `into`.
  static nimbo::Common::OnResourceDownloadedEventHandler Into(std::vector<std::string>& into) {
    // The list is captured by reference and the handler runs in some later frame, so the vector
    // must live until the download has ended.
    return [&into](const ResourceContent&, const ResourceLoadCompletedEventArgs& a) { into.push_back(a.ResourceName); };
  }
};

TEST_F(DownloadHandleTest, InstanceHandsOutANewFrontEndEveryTimeAndRemembersTheLatest) {
  // Both pointers are held at once, so the second front end cannot reuse the first one's address
  // and the comparison is meaningful. The loader is still null because nothing has been started on
  // it.
  auto a = DownloadHandle::Instance();
  auto b = DownloadHandle::Instance();
  EXPECT_NE(a, b);
  EXPECT_EQ(DownloadHandle::s_Instance, b);
  EXPECT_EQ(a->loader, nullptr);
}

TEST_F(DownloadHandleTest, EachKindGivesItsOwnContent) {
  auto bundle = engine::AssetBundle::Build({{"a.txt", {'a'}}});
  server.Serve("/text", "hello");
  // The explicit length keeps the trailing zero byte: 0x89, P, N, G and 0 make 5 bytes. Built from
  // the literal alone, the string would stop at the zero and hold 4, and the size check below
  // would fail.
  server.Serve("/pic.png", std::string("\x89PNG\0", 5), 200, "image/png");
  server.Serve("/clip.wav", "RIFF", 200, "audio/wav");
  server.Serve("/bundle", std::string(bundle.begin(), bundle.end()), 200, "application/octet-stream");
  struct Case {
    downloadType kind;
    std::string path;
    std::string name;
  };
  // For the text kind the handler's name is the body itself, "hello"; for the other three it is
  // the last part of the path, so "/pic.png" is heard as "pic.png".
  for (const Case& c :
       {Case{downloadType::handle, "/text", "hello"}, Case{downloadType::texture2D, "/pic.png", "pic.png"},
        Case{downloadType::audio, "/clip.wav", "clip.wav"}, Case{downloadType::assetsBundle, "/bundle", "bundle"}}) {
    std::vector<std::string> heard;
    auto out = Finish(DownloadHandle::Instance()->StartAsyncResources(server.Url(c.path), c.kind, Into(heard)));
    // The value stays empty if the frame bound runs out first, so this must hold before it is
    // dereferenced.
    ASSERT_TRUE(out->value) << c.path;
    const DownloadResult& r = *out->value;
    EXPECT_TRUE(r.Ok()) << c.path << ": " << r.error;
    EXPECT_EQ(heard, (std::vector<std::string>{c.name})) << c.path;
    switch (c.kind) {
      case downloadType::handle:
        ASSERT_NE(r.Text(), nullptr);
        EXPECT_EQ(*r.Text(), "hello");
        break;
      case downloadType::texture2D:
        ASSERT_NE(r.Bytes(), nullptr);
        EXPECT_EQ(r.Bytes()->size(), 5u);
        break;
      case downloadType::audio:
        ASSERT_NE(r.Bytes(), nullptr);
        EXPECT_EQ(std::string(r.Bytes()->begin(), r.Bytes()->end()), "RIFF");
        break;
      case downloadType::assetsBundle:
        ASSERT_NE(r.Bundle(), nullptr);
        EXPECT_EQ(r.Bundle()->Names(), (std::vector<std::string>{"a.txt"}));
        break;
    }
  }
}

TEST_F(DownloadHandleTest, TwoDownloadsAtOnceEachGetTheirOwnResultAndTheirOwnHandlerOnce) {
  // The download started second has the shorter delay, so the two overlap and need not end in the
  // order they began. A result or handler shared between them would show up as swapped or repeated
  // text.
  server.ServeSlow("/shops", "SHOPS-TABLE", 20);
  server.ServeSlow("/cdkeys", "CDKEY-LIST", 15);
  std::vector<std::string> shopsHeard, keysHeard;
  auto shops = Start(
      DownloadHandle::Instance()->StartAsyncResources(server.Url("/shops"), downloadType::handle, Into(shopsHeard)));
  auto keys = Start(
      DownloadHandle::Instance()->StartAsyncResources(server.Url("/cdkeys"), downloadType::handle, Into(keysHeard)));
  // No frame has been stepped yet: starting a routine runs it up to its first wait, which already
  // puts both requests in the client.
  EXPECT_EQ(engine::HttpClient::Shared().Running(), 2);
  ASSERT_TRUE(StepUntil([&] { return shops->done && keys->done; }));
  ASSERT_NE(shops->value->Text(), nullptr);
  ASSERT_NE(keys->value->Text(), nullptr);
  EXPECT_EQ(*shops->value->Text(), "SHOPS-TABLE");
  EXPECT_EQ(*keys->value->Text(), "CDKEY-LIST");
  EXPECT_EQ(shopsHeard, (std::vector<std::string>{"SHOPS-TABLE"}));
  EXPECT_EQ(keysHeard, (std::vector<std::string>{"CDKEY-LIST"}));
}

TEST_F(DownloadHandleTest, AnErrorStatusGivesAnErrorAndTheHandlerIsNotCalled) {
  server.Serve("/Config/CDKeyConfig.json", "", 500);
  std::vector<std::string> heard;
  auto out = Finish(DownloadHandle::Instance()->StartAsyncResources(server.Url("/Config/CDKeyConfig.json"),
                                                                    downloadType::handle, Into(heard)));
  EXPECT_FALSE(out->value->Ok());
  EXPECT_EQ(out->value->Text(), nullptr);
  // The status number has to appear in the error text, since the result offers no content to tell
  // the failure by.
  EXPECT_NE(out->value->error.find("500"), std::string::npos) << out->value->error;
  EXPECT_TRUE(heard.empty());
}

TEST_F(DownloadHandleTest, BytesThatAreNoBundleGiveAnError) {
  // The request itself succeeds here; the failure comes from reading the received bytes as a
  // bundle, and it must keep the handler silent just as a bad status does.
  server.Serve("/bundle", "definitely not a bundle");
  std::vector<std::string> heard;
  auto out = Finish(
      DownloadHandle::Instance()->StartAsyncResources(server.Url("/bundle"), downloadType::assetsBundle, Into(heard)));
  EXPECT_FALSE(out->value->Ok());
  EXPECT_EQ(out->value->Bundle(), nullptr);
  EXPECT_TRUE(heard.empty());
}

TEST_F(DownloadHandleTest, AnEmptyAddressFailsAtOnceWithoutARequest) {
  std::vector<std::string> heard;
  // Start is used rather than Finish because the routine has to run to its end inside this call.
  auto out = Start(DownloadHandle::Instance()->StartAsyncResources("", downloadType::handle, Into(heard)));
  ASSERT_TRUE(out->done);  // no frame was stepped
  EXPECT_FALSE(out->value->Ok());
  EXPECT_EQ(engine::HttpClient::Shared().Running(), 0);
  EXPECT_TRUE(heard.empty());
}

TEST_F(DownloadHandleTest, AnUnknownKindGivesNothing) {
  server.Serve("/text", "hello");
  engine::LogCapture log;
  // 9 is none of the four kinds used above. The kind is rejected before any request goes out, so
  // the server counts 0 requests and one error line is logged. The capture is opened first so that
  // it sees that line.
  auto out = Start(
      DownloadHandle::Instance()->StartAsyncResources(server.Url("/text"), static_cast<downloadType>(9), nullptr));
  ASSERT_TRUE(out->done);
  EXPECT_FALSE(out->value->Ok());
  EXPECT_TRUE(std::holds_alternative<std::monostate>(out->value->content));
  EXPECT_EQ(server.RequestCount("/text"), 0);
  EXPECT_EQ(log.Errors(), 1);
}

TEST_F(DownloadHandleTest, AFrontEndKeepsItsFirstHandler) {
  server.Serve("/a", "A");
  server.Serve("/b", "B");
  std::vector<std::string> first, second;
  auto handle = DownloadHandle::Instance();
  Finish(handle->StartAsyncResources(server.Url("/a"), downloadType::handle, Into(first)));
  // The second call passes another handler on the same front end, but "B" still goes to the first
  // list. A caller that wants its own handler needs a new Instance().
  Finish(handle->StartAsyncResources(server.Url("/b"), downloadType::handle, Into(second)));
  EXPECT_EQ(first, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(second.empty());
}

TEST_F(DownloadHandleTest, TheDownloadOutlivesItsCallerAndTheFrontEndLivesUntilItEnds) {
  server.ServeSlow("/slow", "late text", 10);
  std::vector<std::string> heard;
  std::weak_ptr<DownloadHandle> frontEnd;
  {
    // The block drops the local reference and s_Instance is reset after it, so from then on only
    // the running download can keep the front end alive. The weak pointer observes this without
    // extending the lifetime.
    auto handle = DownloadHandle::Instance();
    frontEnd = handle;
    Start(handle->StartAsyncResources(server.Url("/slow"), downloadType::handle, Into(heard)));
  }
  DownloadHandle::s_Instance.reset();
  engine::DestroyImmediate(owner->GetNode());  // the caller and its waiting routine are gone
  owner = nullptr;
  EXPECT_FALSE(frontEnd.expired());
  ASSERT_NE(DownloadHost::Current(), nullptr);
  EXPECT_EQ(DownloadHost::Current()->GetNode()->name, "DownloadHost");
  EXPECT_TRUE(DownloadHost::Current()->GetNode()->KeptAcrossLoads());
  // The awaiting routine died with its owner, so its outcome cannot signal the end; the handler's
  // list does.
  ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
  EXPECT_EQ(heard, (std::vector<std::string>{"late text"}));
  // The front end may still be referenced in the frame that calls the handler, so its release is
  // checked one frame later.
  Frame();
  EXPECT_TRUE(frontEnd.expired());
}

TEST_F(DownloadHandleTest, ADestroyedHostEndsTheWaitWithAnErrorAndIsMadeAgain) {
  server.ServeHang("/hang");
  auto out = Start(DownloadHandle::Instance()->StartAsyncResources(server.Url("/hang"), downloadType::handle, nullptr));
  DownloadHost* host = DownloadHost::Current();
  ASSERT_NE(host, nullptr);
  // Only the host's node is destroyed. The awaiting routine belongs to the test's owner, so it
  // survives to receive the error, and it must do so within 10 frames although the server leaves
  // the request hanging.
  engine::DestroyImmediate(host->GetNode());
  ASSERT_TRUE(StepUntil([&] { return out->done; }, 10));
  EXPECT_FALSE(out->value->Ok());
  server.Serve("/text", "again");
  auto next =
      Finish(DownloadHandle::Instance()->StartAsyncResources(server.Url("/text"), downloadType::handle, nullptr));
  ASSERT_NE(next->value->Text(), nullptr);
  EXPECT_EQ(*next->value->Text(), "again");
  EXPECT_NE(DownloadHost::Current(), nullptr);
}

}  // namespace
}  // namespace contenttest
