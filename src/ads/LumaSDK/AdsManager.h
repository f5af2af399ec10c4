#pragma once
// The game's door to the native advertising SDK. It holds the SDK's singleton
// object (from "getInstance" of the class "com.qv.ads.ADsManager"), forwards
// each request as a call by method name, and turns the SDK's text
// notifications, delivered by the engine to the handlers of this node, into
// parameterless actions the game attaches to. Without a native object (no SDK,
// no stand-in) Init logs "聚合初始化异常", every request does nothing and every
// question answers false or empty.
#include <functional>
#include <memory>
#include <string>

#include "game/Event.h"
#include "game/YaSingleMono.h"
#include "platform/native/NativeReceiver.h"
#include "platform/native/NativeValue.h"

namespace LumaSDK {

/// Bridge to the native ad SDK (the first created stays the instance).
class AdsManager : public YaSingleMono<AdsManager, SingleRule::FirstWins, SingleKeep::Always>,
                   public engine::NativeReceiver {
 public:
  /// The native class whose "getInstance" gives the SDK's object.
  static constexpr const char* kNativeClass = "com.qv.ads.ADsManager";
  /// The name of the scene node the SDK sends its messages to.
  static constexpr const char* kReceiverNode = "AdsManager";
  /// The singleton (Instance() of the base, under the name the game uses).
  static AdsManager* instance() { return Instance(); }

  /// The SDK's object; null when the SDK provided none.
  std::shared_ptr<engine::NativeObject> AndroidAdsManager;
  /// Set by "INIT_SUCCEED", cleared by "INIT_FAIL".
  bool isInitAdsSucceed = false;
  /// Listeners of the data notifications (one each; replaced, not added).
  std::function<void(const std::string&)> onGetAdvertismentID, onImpressionDataCallback, onAnalyticsCallback,
      onReyunAttributionCallback;

  /// One action per notification code.
  Event<> onInitAdsSucceed, onInitAdsFailed, onSplashRequest, onSplashLoaded, onSplashLoadedFailed, onSplashImpression,
      onBannerImpression, onBannerClick, onBannerLoadedFailed, onInterstitialRequest, onInterstitialLoaded,
      onInterstitialLoadedFailed, onInterstitialOpen, onInterstitialClose, onInterstitialClick, onRewardRequest,
      onRewardLoaded, onRewardLoadFialed, onRewardOpen, onRewardInterrupt, onRewardPlayError, onRewardComplete,
      onRewardClick, onNativeLoaded, onNativeLoadedFailed, onNativeClick, onNativeOpen, onNativeClose,
      onIntersPageLoaded, onIntersPageLoadedFailed, onIntersPageOpen, onIntersPageClose, onIntersPageClick;

  /// Logs "初始化广告" and asks the SDK to start ("initSDK"); without an object logs "聚合初始化异常".
  void Init();
  void LoadSplash(bool isTop);
  void ShowSplash();
  void ShowBanner(bool isTop);
  void HideBanenr();
  bool IsAvailableInterstitial();
  void ShowInterstitial(const std::string& scenes);
  bool IsAvailableIntersPage();
  void ShowIntersPage(const std::string& scenes);
  /// Whether a rewarded video can be shown now ("hasRewardAd").
  bool IsAvailableRewardVideo();
  /// Shows the rewarded video ("showRewardVideo").
  void ShowRewardVideo();
  void LoadInterstitialAD();
  void LoadRewardedAD();
  void LoadNative(double weight, double height);
  bool IsAvailableNative();
  void ShowNative(double x, double y);
  void HideNative();
  void AgreeGDPR(bool isAuthorization);
  void AgreeCOPPA(bool state);
  bool CheckGdprStatus();
  /// The SDK's country answer ("getRealCountry").
  std::string GetIPAddress();
  void SetAdSoundEnable(bool isEnable);
  void SetTopOnChannel(const std::string& channel);
  void SetTopOnSupChannel(const std::string& channel);
  void ShowOpenOrInstallAppDialog();
  void SetDownloadDialog(bool isShow);
  /// "JumpOppo".
  void OnClickcOppoButton();

  /// Local answers, with no call into the SDK.
  bool IsAdsInitSucceed() const { return isInitAdsSucceed; }
  std::string GetIOSIDFA() const { return {}; }
  std::string GetAdjustNetWork() const { return {}; }
  int checkIDFAState() const { return -10; }
  void ShowRewardVideoVerify(const std::string&) {}
  void requestIDFAUI() {}

  /// Notification handlers, each taking one text.
  void Callback(const std::string& message);
  void ImpressionCallback(const std::string& data);
  void AnalyticsCallback(const std::string& network);
  void ReyunAttributionCallback(const std::string& attribution);
  void GetIDCallback(const std::string& id);

  /// Engine delivery: the five handlers above by name.
  bool ReceiveNativeMessage(const std::string& handler, const std::string& text) override;
  /// The native object of the SDK class, or null (shared with the analytics bridge).
  static std::shared_ptr<engine::NativeObject> LookUpNativeObject();

 protected:
  void OnAwake() override;

 private:
  // Calls a method on the SDK object; nothing without one.
  engine::NativeValue CallSdk(const std::string& method, const engine::NativeArgs& args = {});
};

}  // namespace LumaSDK
