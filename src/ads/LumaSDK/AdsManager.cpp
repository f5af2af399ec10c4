/*
 * Carries ad requests to the native SDK object and turns its messages back into events. Outgoing
 * operations pack their arguments and go through CallSdk, which does nothing when there is no
 * object. Incoming messages enter at ReceiveNativeMessage, which picks a handler by name; Callback
 * then finds the event for a code in one table and raises it. OnAwake has to fetch the object
 * before requests can reach the SDK. Load and show requests return nothing, so their outcome is
 * known only from the events.
 */
#include "ads/LumaSDK/AdsManager.h"

#include <map>

#include "ads/LumaSDK/AndroidManager.h"
#include "platform/log/Log.h"
#include "platform/native/Native.h"

namespace LumaSDK {

namespace {

using Action = Event<> AdsManager::*;

// The notification codes and their actions; "NEED_SHOW_GDPR" has none.
const std::map<std::string, Action>& Codes() {
  static const std::map<std::string, Action> codes{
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
  return codes;
}

engine::NativeValue Activity() {
  // Asked again for each request instead of being stored, since the current Android activity can
  // change.
  return AndroidManager::currentlyActivity();
}

}  // namespace

std::shared_ptr<engine::NativeObject> AdsManager::LookUpNativeObject() {
  auto cls = engine::Native::FindClass(kNativeClass);
  // With no class registered, as in ads mode none, the result is null and later requests are
  // dropped in CallSdk.
  return cls ? engine::NativeObjectOf(cls->CallStatic("getInstance", {})) : nullptr;
}

void AdsManager::OnAwake() {
  // A later copy keeps its own handle too, though the first stays the instance.
  AndroidAdsManager = LookUpNativeObject();
  // Must follow the lookup, as Init tests the handle.
  Init();
}

engine::NativeValue AdsManager::CallSdk(const std::string& method, const engine::NativeArgs& args) {
  // This one test covers all the operations below. Those that return something hand the empty
  // value to NativeBool or NativeString.
  if (!AndroidAdsManager) return {};
  return AndroidAdsManager->Call(method, args);
}

void AdsManager::Init() {
  engine::Log::Info("初始化广告");
  // Init alone reports a missing object as an error; other requests pass over it silently.
  if (!AndroidAdsManager) {
    engine::Log::Error("聚合初始化异常");
    return;
  }
  // Returning from here does not mean the SDK is ready: isInitAdsSucceed changes only when
  // Callback receives the answer.
  CallSdk("initSDK", {Activity()});
}

void AdsManager::LoadSplash(bool isTop) {
  // Arguments are positional, and the activity comes first wherever it is passed.
  CallSdk("loadSplash", {Activity(), isTop});
}
void AdsManager::ShowSplash() {
  CallSdk("showSplash", {Activity()});
}
void AdsManager::ShowBanner(bool isTop) {
  CallSdk("showBanner", {Activity(), isTop});
}
void AdsManager::HideBanenr() {
  CallSdk("hideBanner");
}
bool AdsManager::IsAvailableInterstitial() {
  // Availability is asked of the SDK each time and not cached, so the answer can differ from one
  // call to the next.
  return engine::NativeBool(CallSdk("hasInterstitial", {Activity()}));
}
void AdsManager::ShowInterstitial(const std::string& scenes) {
  CallSdk("showInterstitial", {Activity(), scenes});
}
bool AdsManager::IsAvailableIntersPage() {
  return engine::NativeBool(CallSdk("hasIntersPage", {Activity()}));
}
void AdsManager::ShowIntersPage(const std::string& scenes) {
  CallSdk("showIntersPage", {Activity(), scenes});
}
bool AdsManager::IsAvailableRewardVideo() {
  return engine::NativeBool(CallSdk("hasRewardAd"));
}
void AdsManager::ShowRewardVideo() {
  CallSdk("showRewardVideo", {Activity()});
}
void AdsManager::LoadInterstitialAD() {
  CallSdk("loadInterstitialAd", {Activity()});
}
void AdsManager::LoadRewardedAD() {
  CallSdk("loadRewardedAd", {Activity()});
}
void AdsManager::LoadNative(double weight, double height) {
  CallSdk("loadNativeAd", {Activity(), weight, height});
}
bool AdsManager::IsAvailableNative() {
  return engine::NativeBool(CallSdk("hasNative"));
}
void AdsManager::ShowNative(double x, double y) {
  CallSdk("showNativeAd", {Activity(), x, y});
}
void AdsManager::HideNative() {
  CallSdk("hideNative");
}
void AdsManager::AgreeGDPR(bool isAuthorization) {
  // The consent calls pass the flag alone, without the activity.
  CallSdk("agreeGDPR", {isAuthorization});
}
void AdsManager::AgreeCOPPA(bool state) {
  CallSdk("agreeCOPPA", {state});
}
bool AdsManager::CheckGdprStatus() {
  return engine::NativeBool(CallSdk("getGDPRStatus"));
}
std::string AdsManager::GetIPAddress() {
  return engine::NativeString(CallSdk("getRealCountry"));
}
void AdsManager::SetAdSoundEnable(bool isEnable) {
  CallSdk("setAdSoundEnable", {isEnable});
}
void AdsManager::SetTopOnChannel(const std::string& channel) {
  CallSdk("setChannel", {channel});
}
void AdsManager::SetTopOnSupChannel(const std::string& channel) {
  // The native name is the lookup key and differs from the method's own name here, so renaming one
  // must not touch the other.
  CallSdk("setSubChannel", {channel});
}
void AdsManager::ShowOpenOrInstallAppDialog() {
  CallSdk("showOpenOrInstallAppDialog");
}
void AdsManager::SetDownloadDialog(bool isShow) {
  CallSdk("showAppDialog", {isShow});
}
void AdsManager::OnClickcOppoButton() {
  CallSdk("JumpOppo");
}

void AdsManager::Callback(const std::string& message) {
  auto it = Codes().find(message);
  // Codes without an entry, "NEED_SHOW_GDPR" among them, are ignored without a log line.
  if (it == Codes().end()) return;
  // The flag is set before the event is raised, so a listener of onInitAdsSucceed already reads it
  // as true.
  if (message == "INIT_SUCCEED") isInitAdsSucceed = true;
  if (message == "INIT_FAIL") isInitAdsSucceed = false;
  (this->*(it->second)).Raise();
}

void AdsManager::ImpressionCallback(const std::string& data) {
  engine::Log::Info("用户级别的数据返回" + data);
  // The callback may be unset; the data is logged either way.
  if (onImpressionDataCallback) onImpressionDataCallback(data);
}

void AdsManager::AnalyticsCallback(const std::string& network) {
  engine::Log::Info("adjustnetwork返回" + network);
  if (onAnalyticsCallback) onAnalyticsCallback(network);
}

void AdsManager::ReyunAttributionCallback(const std::string& attribution) {
  engine::Log::Info("热云归因数据返回" + attribution);
  if (onReyunAttributionCallback) onReyunAttributionCallback(attribution);
}

void AdsManager::GetIDCallback(const std::string& id) {
  // The id is passed on without being logged, unlike the data in the three handlers above.
  if (onGetAdvertismentID) onGetAdvertismentID(id);
}

// The result tells whether the handler name is known, not whether the text was: "Callback" with an
// unknown code still returns true. Names must match exactly.
bool AdsManager::ReceiveNativeMessage(const std::string& handler, const std::string& text) {
  if (handler == "Callback")
    Callback(text);
  else if (handler == "ImpressionCallback")
    ImpressionCallback(text);
  else if (handler == "AnalyticsCallback")
    AnalyticsCallback(text);
  else if (handler == "ReyunAttributionCallback")
    ReyunAttributionCallback(text);
  else if (handler == "GetIDCallback")
    GetIDCallback(text);
  else
    return false;
  return true;
}

}  // namespace LumaSDK
