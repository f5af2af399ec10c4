// The ad bridge: its notification codes, its requests as calls by method name on
// the SDK's object, and what it does without an SDK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/LumaSDK/AdsManager.h"
#include "ads/LumaSDK/AndroidManager.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/native/Native.h"

using LumaSDK::AdsManager;

namespace {

// The SDK's object: records each call and answers "has..." questions with true.
class RecordingSdk : public engine::NativeObject {
 public:
  // One text per call in the order made, such as "showBanner(null,bool false)", so a test can
  // compare arguments and order in one go.
  std::vector<std::string> calls;
  // The call is recorded before it is answered, so questions appear in the list as well. A method
  // without a prepared answer gets an empty NativeValue.
  engine::NativeValue Call(const std::string& method, const engine::NativeArgs& args) override {
    std::string c = method + "(";
    for (size_t i = 0; i < args.size(); ++i) c += (i ? "," : "") + engine::DescribeNative(args[i]);
    calls.push_back(c + ")");
    if (method.rfind("has", 0) == 0 || method == "getGDPRStatus") return true;
    if (method == "getRealCountry") return std::string("CN");
    return {};
  }
};

// Plays the SDK's static side: getInstance hands out the one shared RecordingSdk, and other static
// methods give an empty value. Tests read the bridge's calls through the same object, cls->sdk.
class RecordingClass : public engine::NativeClass {
 public:
  std::shared_ptr<RecordingSdk> sdk = std::make_shared<RecordingSdk>();
  engine::NativeValue CallStatic(const std::string& method, const engine::NativeArgs&) override {
    return method == "getInstance" ? engine::NativeValue(std::shared_ptr<engine::NativeObject>(sdk))
                                   : engine::NativeValue{};
  }
};

class AdsBridgeTest : public ::testing::Test {
 protected:
  // The world, the registered native classes and AndroidManager's state are shared by the whole
  // process. Without these resets a class registered by one test could still be found by the test
  // that needs to run without an SDK.
  void SetUp() override {
    engine::World::Get().Reset();
    engine::Native::Reset();
    LumaSDK::AndroidManager::Reset();
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::Native::Reset();
  }
  // The node must carry kReceiverNode as its name, since SendMessage addresses the bridge by that
  // name. Adding the component already starts the SDK, so a test that wants one registers its
  // class before calling this.
  AdsManager* MakeBridge() { return engine::Node::Create(AdsManager::kReceiverNode)->AddComponent<AdsManager>(); }
};

TEST_F(AdsBridgeTest, EveryCodeRaisesItsOwnActionOnly) {
  auto cls = std::make_shared<RecordingClass>();
  engine::Native::RegisterClass(AdsManager::kNativeClass, cls);
  AdsManager* ads = MakeBridge();
  // Each code is paired with a pointer to the event member it must raise, so one loop can
  // subscribe to them all. Note that REWARD_CLOSE raises onRewardInterrupt while REWARD_COMPLETE
  // has its own event: closing a video is not the same as finishing it.
  const std::vector<std::pair<const char*, Event<> AdsManager::*>> codes{
      {"INIT_SUCCEED", &AdsManager::onInitAdsSucceed},
      {"INIT_FAIL", &AdsManager::onInitAdsFailed},
      {"SPLASH_REQUEST", &AdsManager::onSplashRequest},
      {"SPLASH_LOADED", &AdsManager::onSplashLoaded},
      {"SPLASH_FAILED", &AdsManager::onSplashLoadedFailed},
      {"SPLASH_IMPRESSION", &AdsManager::onSplashImpression},
      {"BANNER_IMPRESSION", &AdsManager::onBannerImpression},
      {"BANNER_CLICK", &AdsManager::onBannerClick},
      {"BANNER_FAILED", &AdsManager::onBannerLoadedFailed},
      {"INTERSTITIAL_REQUESTING", &AdsManager::onInterstitialRequest},
      {"INTERSTITIAL_LOADED", &AdsManager::onInterstitialLoaded},
      {"INTERSTITIAL_FAILED", &AdsManager::onInterstitialLoadedFailed},
      {"INTERSTITIAL_OPEN", &AdsManager::onInterstitialOpen},
      {"INTERSTITIAL_CLOSE", &AdsManager::onInterstitialClose},
      {"INTERSTITIAL_CLICK", &AdsManager::onInterstitialClick},
      {"REWARD_REQUESTING", &AdsManager::onRewardRequest},
      {"REWARD_LOADED", &AdsManager::onRewardLoaded},
      {"REWARD_FAILED", &AdsManager::onRewardLoadFialed},
      {"REWARD_OPEN", &AdsManager::onRewardOpen},
      {"REWARD_CLOSE", &AdsManager::onRewardInterrupt},
      {"REWARD_PLAY_ERROR", &AdsManager::onRewardPlayError},
      {"REWARD_COMPLETE", &AdsManager::onRewardComplete},
      {"REWARD_CLICK", &AdsManager::onRewardClick},
      {"NATIVE_LOADED", &AdsManager::onNativeLoaded},
      {"NATIVE_FAILED", &AdsManager::onNativeLoadedFailed},
      {"NATIVE_CLICK", &AdsManager::onNativeClick},
      {"NATIVE_OPEN", &AdsManager::onNativeOpen},
      {"NATIVE_CLOSE", &AdsManager::onNativeClose},
      {"INTERSPAGE_LOADED", &AdsManager::onIntersPageLoaded},
      {"INTERSPAGE_FAILED", &AdsManager::onIntersPageLoadedFailed},
      {"INTERSPAGE_OPEN", &AdsManager::onIntersPageOpen},
      {"INTERSPAGE_CLOSE", &AdsManager::onIntersPageClose},
      {"INTERSPAGE_CLICK", &AdsManager::onIntersPageClick},
  };
  // Guards the table itself: a row lost in an edit would otherwise go unnoticed.
  ASSERT_EQ(codes.size(), 33u);
  std::vector<int> raised(codes.size(), 0);
  // Each listener captures its own index by value and the counters by reference; the vector
  // already has its full size and is not resized later.
  for (size_t i = 0; i < codes.size(); ++i) (ads->*codes[i].second).Add([&raised, i] { ++raised[i]; });
  for (size_t i = 0; i < codes.size(); ++i) {
    // The counters go back to zero before each code, so the inner loop can demand exactly one call
    // for the matching event and none for the other 32.
    std::fill(raised.begin(), raised.end(), 0);
    // Through the engine's delivery, as the SDK sends it.
    engine::Native::SendMessage(AdsManager::kReceiverNode, "Callback", codes[i].first);
    // The message is sent to a node by name, and the Step gives the engine a frame to deliver it
    // before the counters are read.
    engine::World::Get().Step(0.02f);
    for (size_t j = 0; j < codes.size(); ++j) EXPECT_EQ(raised[j], i == j ? 1 : 0) << codes[i].first << " / " << j;
  }
  // Texts that are no code reach nothing.
  std::fill(raised.begin(), raised.end(), 0);
  // A shortened code, a lower-case one and one with a trailing space are among these: the match
  // must be exact, not by prefix and not regardless of case.
  for (const char* text : {"BANNER_IM", "reward_complete", "NEED_SHOW_GDPR", "", "REWARD_COMPLETE "})
    ads->Callback(text);
  for (int r : raised) EXPECT_EQ(r, 0);
}

TEST_F(AdsBridgeTest, TheLastInitNotificationDecides) {
  engine::Native::RegisterClass(AdsManager::kNativeClass, std::make_shared<RecordingClass>());
  AdsManager* ads = MakeBridge();
  // Creating the bridge has already called initSDK, but the request alone does not count as
  // success; only the notification changes the answer.
  EXPECT_FALSE(ads->IsAdsInitSucceed());
  ads->Callback("INIT_SUCCEED");
  EXPECT_TRUE(ads->IsAdsInitSucceed());
  ads->Callback("INIT_FAIL");
  EXPECT_FALSE(ads->IsAdsInitSucceed());
}

TEST_F(AdsBridgeTest, RequestsCallTheSdkByNameWithTheirArguments) {
  auto cls = std::make_shared<RecordingClass>();
  engine::Native::RegisterClass(AdsManager::kNativeClass, cls);
  AdsManager* ads = MakeBridge();
  // The bridge calls initSDK while it is being created. That call is checked and then cleared, so
  // the list below begins with the test's own requests.
  ASSERT_EQ(cls->sdk->calls, std::vector<std::string>{"initSDK(null)"});
  cls->sdk->calls.clear();
  ads->LoadSplash(true);
  ads->ShowBanner(false);
  ads->HideBanenr();
  // True comes from RecordingSdk, which answers so for names that begin with "has"; the question
  // itself is recorded as hasRewardAd().
  EXPECT_TRUE(ads->IsAvailableRewardVideo());
  ads->ShowRewardVideo();
  ads->ShowInterstitial("shop");
  ads->LoadNative(1.5, 2);
  ads->ShowNative(3, 4);
  ads->AgreeGDPR(true);
  EXPECT_EQ(ads->GetIPAddress(), "CN");
  ads->SetTopOnChannel("c");
  ads->OnClickcOppoButton();
  // Where a text starts with null, the bridge has put an argument of its own before the caller's:
  // ShowInterstitial("shop") arrives as (null,string "shop"). agreeGDPR and setChannel get the
  // caller's argument alone. Whole numbers for the native ad arrive as doubles, so 2 becomes
  // 2.000000.
  const std::vector<std::string> expect{"loadSplash(null,bool true)",
                                        "showBanner(null,bool false)",
                                        "hideBanner()",
                                        "hasRewardAd()",
                                        "showRewardVideo(null)",
                                        "showInterstitial(null,string \"shop\")",
                                        "loadNativeAd(null,double 1.500000,double 2.000000)",
                                        "showNativeAd(null,double 3.000000,double 4.000000)",
                                        "agreeGDPR(bool true)",
                                        "getRealCountry()",
                                        "setChannel(string \"c\")",
                                        "JumpOppo()"};
  EXPECT_EQ(cls->sdk->calls, expect);
}

TEST_F(AdsBridgeTest, WithoutAnSdkInitLogsAndEveryRequestIsHarmless) {
  // The capture must exist before the bridge is made, because the failed start is logged during
  // its creation.
  engine::LogCapture log;
  AdsManager* ads = MakeBridge();
  EXPECT_EQ(ads->AndroidAdsManager, nullptr);
  EXPECT_TRUE(log.Contains("聚合初始化异常"));
  ads->ShowRewardVideo();
  ads->ShowBanner(true);
  // The same question is answered true when RecordingSdk is registered; without an SDK object the
  // bridge answers no by itself.
  EXPECT_FALSE(ads->IsAvailableRewardVideo());
  EXPECT_FALSE(ads->CheckGdprStatus());
  EXPECT_EQ(ads->GetIPAddress(), "");
  EXPECT_EQ(ads->checkIDFAState(), -10);
}

TEST_F(AdsBridgeTest, DataHandlersLogAndReachTheirListener) {
  AdsManager* ads = MakeBridge();
  std::vector<std::string> got;
  // The listeners write to a local list by reference, which holds because the messages are
  // delivered by the Step inside this test.
  ads->onImpressionDataCallback = [&](const std::string& s) { got.push_back("imp:" + s); };
  ads->onGetAdvertismentID = [&](const std::string& s) { got.push_back("id:" + s); };
  engine::LogCapture log;
  engine::Native::SendMessage(AdsManager::kReceiverNode, "ImpressionCallback", "ecpm=1");
  engine::Native::SendMessage(AdsManager::kReceiverNode, "GetIDCallback", "abc");
  engine::Native::SendMessage(AdsManager::kReceiverNode, "AnalyticsCallback", "net");
  engine::World::Get().Step(0.02f);
  // Three messages were sent but only two entries are expected: AnalyticsCallback has no listener
  // here and shows only in the log.
  EXPECT_EQ(got, (std::vector<std::string>{"imp:ecpm=1", "id:abc"}));
  EXPECT_TRUE(log.Contains("用户级别的数据返回ecpm=1"));
  EXPECT_TRUE(log.Contains("adjustnetwork返回net"));
}

TEST_F(AdsBridgeTest, TheFirstBridgeStaysTheInstance) {
  AdsManager* first = MakeBridge();
  // The second bridge is created normally but must not take over instance(), or callers would
  // switch to a node that SendMessage does not address.
  AdsManager* second = engine::Node::Create("Other")->AddComponent<AdsManager>();
  EXPECT_EQ(AdsManager::instance(), first);
  EXPECT_NE(second, first);
  // The bridge's node has to survive scene loads, since the SDK's notifications are sent to it by
  // name.
  EXPECT_TRUE(first->GetNode()->KeptAcrossLoads());
}

}  // namespace
