/*
 * Supplies the state dump with the rewarded-video figures and the name of the analytics file. The
 * providers gather their values from the live SDK, bridge and manager objects whenever they are
 * called, and keep nothing themselves. An object that does not exist yields a default, so the
 * "ads" field has the same keys in either case.
 */
#include "app/AdsDumpFields.h"

#include <filesystem>

#include "ads/ADSManager.h"
#include "ads/DesktopAdsSdk.h"
#include "ads/LumaSDK/AdsManager.h"
#include "ads/VideoPlayingStatus.h"
#include "app/Settings.h"
#include "app/StateDump.h"
#include "ui/ads/ADSStateManager.h"
#include "ui/ads/RewardLedger.h"
#include "ui/ads/VideoBtn.h"

namespace {

// {mode, initialised, available, showing, lastKind, records [{id, status}], grants by kind, gold paid by source}.
nlohmann::json AdsDumpField() {
  DesktopAdsSdk* sdk = DesktopAdsSdk::Current();
  LumaSDK::AdsManager* bridge = LumaSDK::AdsManager::instance();
  ADSStateManager* monitor = ADSStateManager::Instance();
  // Made an array up front, so that without an ADSManager or any viewing the dump shows [] and not
  // null.
  nlohmann::json records = nlohmann::json::array();
  if (ADSManager* ads = ADSManager::Instance())
    for (const auto& r : ads->videoAttributeDatas)
      records.push_back({{"id", r.VideoAttributeID}, {"status", ToString(r.ClaimStatus)}});
  nlohmann::json grants = nlohmann::json::object();
  // The kinds are listed by hand: one added to RewardType appears in the grants only once it is
  // named here too.
  for (RewardType kind : {RewardType::fupo, RewardType::lvxingtuan, RewardType::buildState})
    grants[ToString(kind)] = VideoBtn::GrantsOf(kind);
  // BotBrain::VideoReady reads mode, available and showing, and the autoplay bot copies grants
  // into its daily line, so these keys and the word "none" must change together with them.
  return {{"mode", sdk ? ToString(sdk->Mode()) : std::string("none")},
          {"initialised", bridge && bridge->IsAdsInitSucceed()},
          {"available", sdk && sdk->Loaded() && !sdk->Showing()},
          {"showing", sdk && sdk->Showing()},
          {"lastKind", monitor ? nlohmann::json(ToString(monitor->currentADSRewardType)) : nlohmann::json()},
          {"records", records},
          {"grants", grants},
          {"paid", {{"fupo", RewardLedger::Paid("fupo")}, {"claim", RewardLedger::Paid("claim")}}}};
}

}  // namespace

void RegisterAdsDumpFields() {
  StateDump::AddField("ads", AdsDumpField);
  StateDump::AddField("analytics", [] {
    DesktopAdsSdk* sdk = DesktopAdsSdk::Current();
    // Named within the data folder, so two runs on different folders dump alike.
    if (!sdk || sdk->AnalyticsFile().empty()) return nlohmann::json();
    return nlohmann::json(std::filesystem::path(sdk->AnalyticsFile()).filename().string());
  });
}
