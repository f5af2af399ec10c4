/*
 * Reads the running game's managers into one JSON object that lives as long as its BotView. Look
 * is the entry: it writes the short fields itself and hands a slot of the view to a helper for
 * each longer one. The helpers compare against cached names, keys and prices, so strings and
 * tables are rebuilt when their source changed, while plain numbers are simply overwritten. Shops
 * has to run before Statements, which takes its plot keys from the cache Shops fills.
 */
#include "app/BotView.h"

#include <array>

#include "ads/ADSManager.h"
#include "ads/DesktopAdsSdk.h"
#include "ads/VideoPlayingStatus.h"
#include "app/GameTaps.h"
#include "content/ShopsMgr.h"
#include "game/EnumText.h"
#include "mall/ClickSpeedUp.h"
#include "mall/CreateCurArea.h"
#include "mall/CreateHomeScene.h"
#include "mall/GameTimeLineMgr.h"
#include "mall/GoldsSystem.h"
#include "mall/SetShopsOrder.h"
#include "mall/ShopStatement.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "shell/UIManager.h"
#include "ui/mainmenu/MainMenuPanel.h"

namespace {

// Writes a text into a slot only when it differs, so an unchanged text is not allocated again.
void Put(nlohmann::json& slot, const std::string& text) {
  // The type test comes first because get_ref throws on a slot that is not a string, such as the
  // null a new field starts as.
  if (!slot.is_string() || slot.get_ref<const std::string&>() != text) slot = text;
}

// An array of n objects, the old ones kept when there are n already.
nlohmann::json& Objects(nlohmann::json& slot, size_t n) {
  // The parentheses matter: they build n copies of an empty object, while braces would build the
  // two-element array [n, {}]. A changed count drops the old objects, so callers must write every
  // field again.
  if (!slot.is_array() || slot.size() != n) slot = nlohmann::json(n, nlohmann::json::object());
  return slot;
}

// A living button reports its own fill; without one the stored amount, or its default, stands in.
nlohmann::json FastForward() {
  if (auto* button = ClickSpeedUp::Current()) return button->Fill();
  return engine::PrefStore::Shared().GetFloat(PlayerPrefsKeys::ClickSpeedUp_fillAmount,
                                              PlayerPrefsKeys::ClickSpeedUp_fillAmountDefault);
}

}  // namespace

void BotView::Plots(nlohmann::json& out) {
  CreateHomeScene* home = CreateHomeScene::Instance();
  std::vector<CreateCurArea*> plots;
  // Empty handles are skipped, so an index in the view counts living plots and can differ from the
  // position in curArea.
  if (home)
    for (const auto& h : home->curArea)
      if (CreateCurArea* plot = h.Get()) plots.push_back(plot);
  Objects(out, plots.size());
  // The cache grows but does not shrink; a leftover entry does no harm because its node is
  // compared before its names are used.
  if (plotNames.size() < plots.size()) plotNames.resize(plots.size());
  for (size_t i = 0; i < plots.size(); ++i) {
    PlotNames& names = plotNames[i];
    if (names.node != plots[i]->GetNode())
      names = {plots[i]->GetNode(), plots[i]->PlotKey(), plots[i]->GetNode()->Path()};
    Put(out[i]["key"], names.key);
    Put(out[i]["path"], names.path);
    Put(out[i]["state"], plots[i]->StateName());
  }
}

void BotView::Shops(nlohmann::json& out) {
  std::vector<const SetShopsOrder*> shops;
  for (const auto& shop : SetShopsOrder::ShopsOrder())
    if (shop) shops.push_back(shop.Get());
  Objects(out, shops.size());
  if (shopKeys.size() < shops.size()) shopKeys.resize(shops.size());
  const engine::PrefStore& store = engine::PrefStore::Shared();
  for (size_t i = 0; i < shops.size(); ++i) {
    const SetShopsOrder& shop = *shops[i];
    ShopKeys& keys = shopKeys[i];
    const int floor = static_cast<int>(shop.floorInfo), side = static_cast<int>(shop.floorPos),
              kind = static_cast<int>(shop.curShopName);
    // The level keys are built from the plot, so the same shop object with another floor, side,
    // kind or number of items needs new keys.
    if (keys.shop != &shop || keys.floor != floor || keys.side != side || keys.kindValue != kind ||
        keys.items.size() != shop.ShopFurniture.size()) {
      keys = {&shop, floor, side, kind, shop.PlotKey(), ToString(shop.curShopName), {}};
      for (const FurnitureModel& m : shop.ShopFurniture)
        keys.items.emplace_back(m.FurnitureID, PlayerPrefsKeys::FurnitureLevelKey(keys.plot, m.FurnitureID));
      // The loop below adds and overwrites levels but removes none, so the object is emptied here
      // to drop the items of the shop shown before.
      out[i] = nlohmann::json::object();
    }
    Put(out[i]["plot"], keys.plot);
    Put(out[i]["kind"], keys.kind);
    nlohmann::json& levels = out[i]["levels"];
    if (!levels.is_object()) levels = nlohmann::json::object();
    // An item with no stored level shows as 0.
    for (const auto& [item, key] : keys.items) levels[item] = store.GetInt(key, 0);
  }
}

void BotView::Statements(nlohmann::json& out) {
  std::vector<const SetShopsOrder*> shops;
  for (const auto& shop : SetShopsOrder::ShopsOrder())
    if (shop) shops.push_back(shop.Get());
  // The filter must stay the same as in Shops, or index i would point at another shop's keys; on a
  // mismatch the pointer test falls back to asking the shop.
  Objects(out, shops.size());
  for (size_t i = 0; i < shops.size(); ++i) {
    // The same order as the shops: their keys are made already.
    Put(out[i]["plot"], i < shopKeys.size() && shopKeys[i].shop == shops[i] ? shopKeys[i].plot : shops[i]->PlotKey());
    nlohmann::json& today = out[i]["today"];
    today["served"] = shops[i]->statement.today.served;
    today["income"] = shops[i]->statement.today.income;
  }
}

void BotView::Config(nlohmann::json& out) {
  // Made again only when a price, an opening hour or a list changed (the remote tables arrived).
  const ShopsMgr* shops = ShopsMgr::Instance();
  // One row per kind: kind, price, opening hour, closing hour. Comparing whole rows also notices a
  // kind added or removed.
  std::vector<std::array<int, 4>> now;
  if (shops && shops->ShopDefaultConfigDic)
    for (const auto& [kind, c] : *shops->ShopDefaultConfigDic)
      now.push_back({static_cast<int>(kind), c.buyShopCostMoney, c.startBusinessTime, c.endBusinessTime});
  static const std::vector<std::string> none;
  const auto& small = shops ? shops->smallShops : none;
  const auto& big = shops ? shops->bigShops : none;
  // configMade covers the first call: with no shop manager all three lists are empty and equal to
  // the fresh members, and without the flag the config would stay null.
  if (configMade && now == prices && small == smallShops && big == bigShops) return;
  prices = std::move(now);
  smallShops = small;
  bigShops = big;
  out = {{"shops", nlohmann::json::object()}, {"smallShops", smallShops}, {"bigShops", bigShops}};
  if (shops && shops->ShopDefaultConfigDic)
    for (const auto& [kind, c] : *shops->ShopDefaultConfigDic)
      out["shops"][ToString(kind)] = {{"buyShopCostMoney", c.buyShopCostMoney},
                                      {"startBusinessTime", c.startBusinessTime},
                                      {"endBusinessTime", c.endBusinessTime}};
  configMade = true;
}

void BotView::Ads(nlohmann::json& out) {
  DesktopAdsSdk* sdk = DesktopAdsSdk::Current();
  if (!out.is_object()) out = nlohmann::json::object();
  Put(out["mode"], sdk ? ToString(sdk->Mode()) : std::string("none"));
  out["available"] = sdk && sdk->Loaded() && !sdk->Showing();
  out["showing"] = sdk && sdk->Showing();
  ADSManager* ads = ADSManager::Instance();
  // With no manager the records become an empty array, which clears those of an earlier look.
  nlohmann::json& records = Objects(out["records"], ads ? ads->videoAttributeDatas.size() : 0);
  for (size_t i = 0; ads && i < ads->videoAttributeDatas.size(); ++i)
    Put(records[i]["status"], ToString(ads->videoAttributeDatas[i].ClaimStatus));
}

// The result refers to the kept view, so the next call changes it under a caller that still holds
// it.
nlohmann::json& BotView::Look() {
  const std::vector<std::string> panels = UIManager::Instance().StackNames();
  nlohmann::json& p = view["panels"];
  // The sizes are compared before std::equal, which gets no end for the view's array and would run
  // past a shorter one.
  if (!p.is_array() || p.size() != panels.size() || !std::equal(panels.begin(), panels.end(), p.begin())) p = panels;
  view["gold"] = GoldsSystem::instance().GetMonetary();
  if (auto* clock = GameTimeLineMgr::Instance()) {
    nlohmann::json& c = view["clock"];
    if (!c.is_object()) c = nlohmann::json::object();
    c["hours"] = clock->hours;
  } else {
    // Null removes the hour of an earlier look instead of leaving it to pass for the current one.
    view["clock"] = nullptr;
  }
  view["fastForward"] = FastForward();
  Plots(view["plots"]);
  Shops(view["shops"]);
  Statements(view["statements"]);
  Config(view["config"]);
  Ads(view["ads"]);
  engine::Node* n = engine::World::Get().FindPath("Canvas/MainMenuPanel");
  if (auto* hud = n ? n->GetComponent<MainMenuPanel>() : nullptr) {
    // After a look without the HUD this field is null; operator[] turns a null back into an
    // object, so no reset is needed.
    nlohmann::json& visitors = view["hud"]["visitors"];
    visitors["Fupo"] = hud->fupoButtonIn;
    visitors["Tours"] = hud->lvxingtuanButtonIn;
  } else {
    view["hud"] = nullptr;
  }
  nlohmann::json tips = GameTaps::Tips();
  if (view["tips"] != tips) view["tips"] = std::move(tips);
  return view;
}
