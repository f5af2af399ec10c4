// The shop defaults and the gift codes download at the same time, each on its
// own front-end: each manager gets its own answer and hears its own completion once.
#include <gtest/gtest.h>

#include "ConfigFixture.h"
#include "content/CDKeyMgr.h"
#include "content/ShopsMgr.h"
#include "support/LoopbackServer.h"

namespace {

using configtest::ConfigFixture;

int Count(const engine::LogCapture& log, const std::string& prefix) {
  int n = 0;
  for (const auto& line : log.Lines())
    if (line.text.rfind(prefix, 0) == 0) ++n;
  return n;
}

class ConcurrentDownloadsTest : public ConfigFixture {};

TEST_F(ConcurrentDownloadsTest, EachManagerGetsItsOwnResultAndHandlerOnce) {
  engine::LoopbackServer server;
  const std::string codes = R"([{"cdkeyName":"REMOTE","cdkeyState":"1"}])";
  // Slow answers, so both transfers are running at the same time.
  server.ServeSlow(ShopsMgr::remoteShopDefaultPath, configtest::kRemoteDefaults, 30);
  server.ServeSlow(CDKeyMgr::remoteCDKeyPath, codes, 20);
  DownloadEndpoints::SetConfigHost(server.Url(""));
  engine::LogCapture log;
  auto* shops = Make<ShopsMgr>("ShopsMgr");
  auto* keys = Make<CDKeyMgr>("CDKeyMgr");
  Frame();
  EXPECT_EQ(engine::HttpClient::Shared().Running(), 2);
  ASSERT_TRUE(FramesUntil([&] { return shops->ShopDefaultConfigDic && !keys->cdkeySource.empty(); }));
  EXPECT_EQ(shops->shopDefaultsSource, "remote");
  EXPECT_EQ(keys->cdkeySource, "remote");
  EXPECT_EQ(shops->ShopDefaultConfigDic->at(ShopsTypeEnum::HotPotShop).buyShopCostMoney, 1600);
  EXPECT_EQ(keys->GetLocalizedValue("REMOTE"), CDKeyStateEnum::InUse);
  EXPECT_EQ(Count(log, "MonetaryMgr :  Download completed."), 1);
  EXPECT_EQ(Count(log, "CDKeyMgr :  Download completed."), 1);
  EXPECT_TRUE(log.Contains("MonetaryMgr :  Download completed." + std::string(configtest::kRemoteDefaults)));
  EXPECT_TRUE(log.Contains("CDKeyMgr :  Download completed." + codes));
  // More frames call nobody again.
  Frames(5);
  EXPECT_EQ(Count(log, "MonetaryMgr :  Download completed."), 1);
  EXPECT_EQ(Count(log, "CDKeyMgr :  Download completed."), 1);
}

TEST_F(ConcurrentDownloadsTest, OneFailingDoesNotDisturbTheOther) {
  engine::LoopbackServer server;
  server.ServeSlow(ShopsMgr::remoteShopDefaultPath, configtest::kRemoteDefaults, 20);
  server.Serve(CDKeyMgr::remoteCDKeyPath, "gone", 404);
  DownloadEndpoints::SetConfigHost(server.Url(""));
  engine::LogCapture log;
  auto* shops = Make<ShopsMgr>("ShopsMgr");
  auto* keys = Make<CDKeyMgr>("CDKeyMgr");
  ASSERT_TRUE(FramesUntil([&] { return shops->ShopDefaultConfigDic && !keys->cdkeySource.empty(); }));
  EXPECT_EQ(shops->shopDefaultsSource, "remote");
  EXPECT_EQ(keys->cdkeySource, "shipped");
  EXPECT_EQ(keys->GetLocalizedValue("SHIPPED"), CDKeyStateEnum::InUse);
  EXPECT_EQ(Count(log, "MonetaryMgr :  Download completed."), 1);
  EXPECT_EQ(Count(log, "CDKeyMgr :  Download completed."), 0);
}

TEST_F(ConcurrentDownloadsTest, AManagerDestroyedMidDownloadIsNotCalled) {
  engine::LoopbackServer server;
  server.ServeSlow(CDKeyMgr::remoteCDKeyPath, R"([{"cdkeyName":"REMOTE"}])", 20);
  DownloadEndpoints::SetConfigHost(server.Url(""));
  auto* keys = Make<CDKeyMgr>("CDKeyMgr");
  Frame();
  engine::Destroy(keys->GetNode());
  Frame();
  // The download runs to its end on the host; the handler only logs, nothing touches the gone manager.
  engine::LogCapture log;
  ASSERT_TRUE(FramesUntil([] { return engine::HttpClient::Shared().Running() == 0; }));
  Frames(2);
  EXPECT_EQ(Count(log, "CDKeyMgr :  Download completed."), 1);
  EXPECT_FALSE(log.Contains("testConfig load finished"));
}

}  // namespace
