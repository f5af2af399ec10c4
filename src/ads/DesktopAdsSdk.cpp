/*
 * Plays the native ad SDK with one object, held in Slot and handed out by DesktopAdsClass under
 * the SDK's class name. Requests arrive by method name in Call, and outcomes go back as codes
 * through Notify instead of as return values. A rewarded video goes from loaded to showing to
 * ended, after which LoadReward prepares the next one. Install fills the slot, registers the class
 * and points the recorder's sink at the analytics file; Uninstall undoes all three.
 */
#include "ads/DesktopAdsSdk.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/AnalyticsRecorder.h"
#include "ads/LumaSDK/AdsManager.h"
#include "ads/SponsorBreak.h"
#include "platform/core/Node.h"
#include "platform/core/Template.h"
#include "platform/log/Log.h"
#include "platform/native/Native.h"

namespace {

// Ownership is shared: whoever took the object through "getInstance" can keep it alive after
// Uninstall empties the slot.
std::shared_ptr<DesktopAdsSdk>& Slot() {
  static std::shared_ptr<DesktopAdsSdk> slot;
  return slot;
}

// The class: "getInstance" answers the one stand-in object.
class DesktopAdsClass : public engine::NativeClass {
 public:
  engine::NativeValue CallStatic(const std::string& method, const engine::NativeArgs&) override {
    if (method == "getInstance" && Slot()) return std::shared_ptr<engine::NativeObject>(Slot());
    engine::Log::Info("DesktopAdsSdk: no static method " + method);
    return {};
  }
};

// The analytics methods of the SDK object; their calls become lines of analytics.jsonl.
bool IsAnalyticsMethod(const std::string& m) {
  // rfind with position 0 tests for a prefix, so "setThinkingDataUserID" matches without being
  // listed. "unSetThinkingData" needs its own test because it begins differently.
  return m == "TD_Event" || m.rfind("setThinkingData", 0) == 0 || m.rfind("unSetThinkingData", 0) == 0 ||
         m == "logThinkingDataTimeEvent" || m == "deleteThinkingDataUser" || m == "getThinkingDataDistinctId" ||
         m == "initThinkingData" || m == "logAdjustEvent" || m == "logAdjustRevenueEvent" ||
         m == "uploadAdjustUserDataToServer" || m == "setAdjustNetwork" || m == "initReyun" ||
         m == "setTrackingEvent" || m == "logReYunRevenue" || m == "logReYunRegister";
}

}  // namespace

DesktopAdsSdk::DesktopAdsSdk(AdsMode m, std::string file, float seconds)
    : mode(m), analyticsFile(std::move(file)), breakSeconds(seconds) {}

void DesktopAdsSdk::Install(AdsMode mode, std::string analyticsFile, float breakSeconds) {
  // Clearing first means a second Install replaces the old object, and mode none leaves no class
  // registered.
  Uninstall();
  if (mode == AdsMode::none) {
    engine::Log::Info("DesktopAdsSdk: ads mode none, the game runs without an ad SDK");
    return;
  }
  // The constructor is private, so make_shared could not reach it.
  Slot().reset(new DesktopAdsSdk(mode, std::move(analyticsFile), breakSeconds));
  engine::Native::RegisterClass(LumaSDK::AdsManager::kNativeClass, std::make_shared<DesktopAdsClass>());
  // What the analytics bridge sends reaches the file through the SDK object.
  AnalyticsRecorder::SetSink([](const RecordedEvent& e) {
    // The object is looked up for each event instead of being captured, so the sink holds no
    // pointer that a later Uninstall would leave dangling.
    if (auto* sdk = Current()) sdk->AppendAnalytics(e.method, e.eventName, e.propertyText);
  });
  engine::Log::Info("DesktopAdsSdk: ads mode " + ToString(mode));
}

DesktopAdsSdk* DesktopAdsSdk::Current() {
  return Slot().get();
}

void DesktopAdsSdk::Uninstall() {
  if (Slot()) {
    // The break's node can outlive the SDK object. Dropping its callback keeps a late end from
    // sending codes or loading a video on behalf of a newly installed object.
    if (auto* b = Slot()->showing.Get()) b->ended = nullptr;
    engine::Native::UnregisterClass(LumaSDK::AdsManager::kNativeClass);
  }
  Slot().reset();
  AnalyticsRecorder::SetSink(nullptr);
}

void DesktopAdsSdk::Notify(const std::string& code) {
  engine::Native::SendMessage(LumaSDK::AdsManager::kReceiverNode, "Callback", code);
}

bool DesktopAdsSdk::Showing() const {
  SponsorBreak* b = showing.Get();
  // A node already queued for destruction counts as gone, so a new video need not wait for its
  // removal.
  return b && b->GetNode() && !b->GetNode()->DestroyQueued();
}

void DesktopAdsSdk::LoadReward() {
  Notify("REWARD_REQUESTING");
  switch (mode) {
    case AdsMode::failing:
      loaded = false;
      Notify("REWARD_FAILED");
      break;
    case AdsMode::unavailable:
      // A network with no fill: the request never answers.
      loaded = false;
      break;
    // Reached by simulated and instant; none never gets here, because Install creates no object
    // for it.
    default:
      loaded = true;
      Notify("REWARD_LOADED");
  }
}

engine::NativeValue DesktopAdsSdk::Call(const std::string& method, const engine::NativeArgs& args) {
  if (method == "initSDK") {
    // Sent before loading starts, so listeners hear of the init before the first
    // "REWARD_REQUESTING".
    Notify("INIT_SUCCEED");
    LoadReward();
    return {};
  }
  if (method == "hasRewardAd") return loaded && !Showing();
  if (method == "loadRewardedAd") {
    // With a video already loaded, the request sends no code at all.
    if (!loaded) LoadReward();
    return {};
  }
  if (method == "showRewardVideo") {
    // In modes unavailable and failing, each show request ends here, with "REWARD_PLAY_ERROR" and
    // no "REWARD_CLOSE".
    if (!loaded || Showing()) {
      engine::Log::Info("DesktopAdsSdk: showRewardVideo with no video ready");
      Notify("REWARD_PLAY_ERROR");
      return {};
    }
    // The video is used up before it opens, so "hasRewardAd" answers no until LoadReward succeeds
    // again.
    loaded = false;
    Notify("REWARD_OPEN");
    // One call sends the whole run: open, complete, close, then requesting and loaded for the next
    // video.
    if (mode == AdsMode::instant) {
      Notify("REWARD_COMPLETE");
      Notify("REWARD_CLOSE");
      LoadReward();
      return {};
    }
    std::string error;
    auto tmpl = engine::Template::Load(SponsorBreak::kTemplate, &error);
    // Each step passes a null on to the next, so the single test of sponsor covers a failed load,
    // a failed instantiation and a missing component.
    engine::Node* node = tmpl ? tmpl->Instantiate(nullptr, &error) : nullptr;
    auto* sponsor = node ? node->GetComponent<SponsorBreak>() : nullptr;
    if (!sponsor) {
      engine::Log::Error("DesktopAdsSdk: cannot show the sponsor break: " + error);
      Notify("REWARD_PLAY_ERROR");
      Notify("REWARD_CLOSE");
      LoadReward();
      return {};
    }
    node->DontDestroyOnLoad();
    sponsor->remaining = breakSeconds;
    // Captures nothing and asks for Current, so the callback does not depend on the object that
    // started the break. The next video is loaded after either kind of end.
    sponsor->ended = [](bool complete) {
      if (complete) Notify("REWARD_COMPLETE");
      Notify("REWARD_CLOSE");
      if (auto* sdk = Current()) sdk->LoadReward();
    };
    showing = sponsor->Self<SponsorBreak>();
    return {};
  }
  if (IsAnalyticsMethod(method)) {
    std::string text = "[";
    for (size_t i = 0; i < args.size(); ++i) text += (i ? "," : "") + engine::DescribeNative(args[i]);
    AppendAnalytics(method, method, text + "]");
    // The distinct id is a text, so its caller gets an empty string; the other analytics calls
    // return no value.
    return method == "getThinkingDataDistinctId" ? engine::NativeValue{std::string()} : engine::NativeValue{};
  }
  // Splash, banner, interstitial, native and the rest: an SDK with no such ad answers no and shows nothing.
  engine::Log::Info("DesktopAdsSdk: " + method + " (no such ad on the desktop)");
  // "hasRewardAd" was answered above; this prefix test must stay after it, or a loaded video would
  // be reported as absent.
  if (method.rfind("has", 0) == 0 || method == "getGDPRStatus") return false;
  if (method == "getRealCountry") return std::string();
  return {};
}

bool DesktopAdsSdk::FinishShowing(bool complete) {
  if (!Showing()) return false;
  // Sends no code itself: those come from the callback that "showRewardVideo" gave the break.
  showing.Get()->End(complete);
  return true;
}

void DesktopAdsSdk::AppendAnalytics(const std::string& method, const std::string& eventName,
                                    const std::string& propertyText) {
  if (analyticsFile.empty()) return;
  nlohmann::json line{{"method", method}, {"event", eventName}};
  // The property text is the SDK's own compact JSON; kept as JSON when it reads back as such.
  nlohmann::json props = nlohmann::json::parse(propertyText, nullptr, false);
  // Parsing with exceptions off marks bad text as discarded. Thus [1,2] is stored as an array,
  // while the bare word abc is stored as a string.
  line["properties"] = props.is_discarded() ? nlohmann::json(propertyText) : props;
  // Opened in append mode for each line, so earlier lines stay and each one is written out when
  // the stream closes.
  std::ofstream out(analyticsFile, std::ios::app);
  if (!out) {
    engine::Log::Error("DesktopAdsSdk: cannot append to " + analyticsFile);
    // Emptying the path stops further attempts, so a file that cannot be opened logs one error
    // instead of one per event.
    analyticsFile.clear();
    return;
  }
  out << line.dump() << '\n';
}
