/*
 * Describes the running game as named JSON fields for the state dump. RegisterGameDumpFields hands
 * StateDump one function per field; each reads the live singletons, the node tree or the
 * preference store when it is called, so registering needs no scene. A field whose source is
 * absent gives null, an empty list or a stored value, which lets a dump be taken while parts of
 * the game are not there. The shared tree walk skips inactive branches, so the fields built on it
 * list only what is active.
 */
#include "app/GameDumpFields.h"

#include <vector>

#include "ads/AnalyticsRecorder.h"
#include "app/AdsDumpFields.h"
#include "app/CommentsDumpField.h"
#include "app/NpcsDumpField.h"
#include "app/ScreenDumpField.h"
#include "app/StateDump.h"
#include "app/StatementsDumpField.h"
#include "app/VehiclesDumpField.h"
#include "content/AudioAndText.h"
#include "content/ContentManagers.h"
#include "game/EnumText.h"
#include "mall/CameraMoveOut.h"
#include "mall/ClickSpeedUp.h"
#include "mall/CreateCurArea.h"
#include "mall/CreateHomeScene.h"
#include "mall/GameTimeLineMgr.h"
#include "mall/GoldsSystem.h"
#include "mall/SetShopsOrder.h"
#include "mall/ShopFigures.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "shell/PuzzleNetworkErrorPanel.h"
#include "shell/UIManager.h"
#include "ui/mainmenu/MainMenuPanel.h"

namespace {

// Visits a parent before its children. An inactive node ends the walk for its whole branch, so a
// button that is itself active under a closed panel is not visited. f must not add or remove
// nodes, because the child lists are being iterated. It is passed on as an lvalue, so one and the
// same callable sees every visited node.
template <class F>
void Walk(engine::Node* n, F&& f) {
  if (!n->ActiveSelf()) return;
  f(n);
  for (auto& ch : n->Children()) Walk(ch.get(), f);
}

// Takes the roots in their own order, so lists built with it follow the order of the tree.
template <class F>
void WalkWorld(F&& f) {
  for (auto& r : engine::World::Get().Roots()) Walk(r.get(), f);
}

// The plots in unlock order: key, tap path, state, kind and remaining construction seconds.
nlohmann::json PlotsDumpField() {
  // Made an array explicitly, so a missing home scene gives [] and not null.
  nlohmann::json plots = nlohmann::json::array();
  CreateHomeScene* home = CreateHomeScene::Instance();
  if (!home) return plots;
  // One stored number serves the whole building, not one per plot. It is therefore reported only
  // for a plot whose state is "building"; the others get null.
  int remaining = engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::SetBulidingTimes, 0);
  for (const auto& h : home->curArea) {
    CreateCurArea* plot = h.Get();
    // A handle whose plot is gone is left out, so the list can be shorter than curArea.
    if (!plot) continue;
    std::string state = plot->StateName();
    nlohmann::json kind =
        plot->curShopName == ShopsTypeEnum::None ? nlohmann::json() : nlohmann::json(ToString(plot->curShopName));
    plots.push_back({{"key", plot->PlotKey()},
                     {"path", plot->GetNode()->Path()},
                     {"state", state},
                     {"kind", kind},
                     {"remaining", state == "building" ? nlohmann::json(remaining) : nlohmann::json()}});
  }
  return plots;
}

// The construction in progress, or null.
nlohmann::json ConstructionDumpField() {
  CreateHomeScene* home = CreateHomeScene::Instance();
  CreateCurArea* plot = home ? home->BuildingPlot() : nullptr;
  if (!plot) return nullptr;
  // The time left comes from the preference store but the total from the plot itself, so the two
  // need not have been written at the same moment.
  return {{"remaining", engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::SetBulidingTimes, 0)},
          {"total", plot->allTimes}};
}

}  // namespace

// Called from PrepareContent before any scene is loaded. The lambdas must therefore look up their
// objects inside their bodies, as these do; an instance captured here would be missing or stale by
// the time of the dump.
void RegisterGameDumpFields() {
  StateDump::AddField("language", LanguageDumpField);
  StateDump::AddField("texts", TextsDumpField);
  StateDump::AddField("audio", AudioDumpField);
  StateDump::AddField("config", ConfigDumpField);
  StateDump::AddField("panels", [] { return nlohmann::json(UIManager::Instance().StackNames()); });
  StateDump::AddField("tips", [] {
    nlohmann::json tips = nlohmann::json::array();
    WalkWorld([&](engine::Node* n) {
      if (auto* tip = n->GetComponent<PuzzleNetworkErrorPanel>())
        tips.push_back(tip->Err_Text ? tip->Err_Text->text : std::string());
    });
    return tips;
  });
  RegisterAdsDumpFields();
  StateDump::AddField("plots", PlotsDumpField);
  StateDump::AddField("npcs", NpcsDumpField);
  StateDump::AddField("construction", ConstructionDumpField);
  StateDump::AddField("gold", [] { return nlohmann::json(GoldsSystem::instance().GetMonetary()); });
  StateDump::AddField("camera", [] {
    CameraMoveOut* c = CameraMoveOut::Instance();
    engine::Camera* cam = engine::Camera::Main();
    // Needs both the zoom controller and the main camera, as the values below are drawn from the
    // two of them.
    if (!c || !cam) return nlohmann::json();
    engine::Vec3 p = cam->GetNode()->WorldPosition();
    // Pairs of plain numbers become JSON arrays, while lists of name and value pairs become
    // objects. Only x and y of the world position are given.
    return nlohmann::json{{"offset", {c->CameraOffset.x, c->CameraOffset.y}},
                          {"position", {p.x, p.y}},
                          {"size", cam->orthographicSize},
                          {"zoom", c->CurNumZoom},
                          {"min", c->MinmumZoom},
                          {"max", c->MaximumZoom}};
  });
  StateDump::AddField("clock", [] {
    auto* clock = GameTimeLineMgr::Instance();
    if (!clock) return nlohmann::json();
    return nlohmann::json{{"hours", clock->hours},
                          {"minutes", clock->minutes},
                          {"speedTime", clock->speedTime()},
                          {"phase", GameTimeLineMgr::IsDayHour(clock->hours) ? "day" : "night"}};
  });
  // The live button's bar; before the HUD has one, the stored energy.
  StateDump::AddField("fastForward", [] {
    if (auto* button = ClickSpeedUp::Current()) return nlohmann::json(button->Fill());
    return nlohmann::json(engine::PrefStore::Shared().GetFloat(PlayerPrefsKeys::ClickSpeedUp_fillAmount,
                                                               PlayerPrefsKeys::ClickSpeedUp_fillAmountDefault));
  });
  StateDump::AddField("shops", [] {
    nlohmann::json shops = nlohmann::json::array();
    for (const auto& shop : SetShopsOrder::ShopsOrder()) {
      if (!shop) continue;
      const std::string plot = shop->PlotKey();
      const engine::PrefStore& store = engine::PrefStore::Shared();
      const float done = store.GetFloat(PlayerPrefsKeys::CurCompletionDegreeKey(plot), 0);
      const float total = store.GetFloat(PlayerPrefsKeys::CompletionDegreeTotalKey(plot), 0);
      // ledger, clerks and levels come from the live shop, costPrice and completion from the store
      // under the plot's key. With 3 done of 4, completion is 0.75; a total of 0, which is also
      // the default for a missing key, gives 0 and avoids dividing by zero.
      shops.push_back({{"plot", plot},
                       {"kind", ToString(shop->curShopName)},
                       {"ledger", shop->curShopMoneyNum},
                       {"perCustomer", shop->perHoursAddGolds},
                       {"costPrice", store.GetInt(PlayerPrefsKeys::ConstPriceNumKey(plot), 0)},
                       {"clerks", shop->ClerkNpcNum},
                       {"levels", shop->Levels()},
                       {"completion", total > 0 ? done / total : 0.f}});
    }
    return shops;
  });
  StateDump::AddField("statements", StatementsDumpField);
  StateDump::AddField("hud", [] {
    // Found by its fixed path, so moving or renaming the panel in the scene turns this field into
    // null.
    engine::Node* n = engine::World::Get().FindPath("Canvas/MainMenuPanel");
    auto* hud = n ? n->GetComponent<MainMenuPanel>() : nullptr;
    if (!hud) return nlohmann::json();
    auto text = [](const engine::Handle<engine::Text>& t) { return t ? t->text : std::string(); };
    // Goes by whether the build button is showing, not by the plots, so this tells what the player
    // sees; the separate "construction" field tells what the building is doing.
    bool building = hud->buildAdsBtn && hud->buildAdsBtn->ActiveSelf();
    return nlohmann::json{{"gold", text(hud->MonetaryText)},
                          {"construction", building ? nlohmann::json{{"remaining", hud->SurplusTimes()},
                                                                     {"total", hud->BuildTimesValue()},
                                                                     {"shown", text(hud->buildingText)}}
                                                    : nlohmann::json()},
                          {"detailPanel", hud->buildPanelState},
                          {"columnShown", hud->isRightViewMove},
                          {"settings", hud->showSetting},
                          {"giftCode", hud->showCDKey},
                          {"privacy", hud->PrivacyPanel && hud->PrivacyPanel->ActiveSelf()},
                          {"music", hud->musicBtnToggle},
                          {"sound", hud->soundBtnToggle},
                          // A visitor's button is in while the visitor waits; its offer sheet may be open.
                          {"visitors", {{"Fupo", hud->fupoButtonIn}, {"Tours", hud->lvxingtuanButtonIn}}},
                          {"offers", {{"Fupo", hud->fupoPanelState}, {"Tours", hud->lvxingtuanPanelState}}}};
  });
  StateDump::AddField("comments", CommentsDumpField);
  StateDump::AddField("clickable", [] {
    nlohmann::json paths = nlohmann::json::array();
    WalkWorld([&](engine::Node* n) {
      // What a finger could tap now: taking input, and not covered by anything at its point.
      if (engine::EventSystem::Interactable(n) && engine::EventSystem::ReachableByTouch(n)) paths.push_back(n->Path());
    });
    return paths;
  });
  StateDump::AddField("screen", ScreenDumpField);
  StateDump::AddField("vehicles", VehiclesDumpField);
  StateDump::AddField("events", [] {
    // Starts as an array so that a run with no recorded events dumps [] and not null.
    nlohmann::json events = nlohmann::json::array();
    for (const auto& e : AnalyticsRecorder::Events())
      events.push_back({{"event", e.eventName}, {"properties", e.propertyText}});
    return events;
  });
}
