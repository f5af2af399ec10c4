/*
 * Fills one row of the recruit list and carries its purchase through. Awake finds the child
 * widgets, Init turns a shop key into texts, pictures and a sheet entry, and Update keeps the buy
 * button's look in step with the gold. A tap runs BuyShops, which makes its checks, takes the
 * gold, writes the shop kind under the plot's key, has SetStorePerHours store the starting figures
 * and then tells the rest of the game through MesCallBack. Init must have succeeded first, since
 * the sheet entry it sets is what permits a purchase. The plot is the one MarketMgr holds at the
 * moment of the purchase.
 */
#include "ui/recruit/StoreRecruitItem.h"

#include "content/LanaguageManager.h"
#include "content/MarketMgr.h"
#include "content/ShopsMgr.h"
#include "content/TableText.h"
#include "game/MesCallBack.h"
#include "mall/AffordableLook.h"
#include "mall/CreateHomeScene.h"
#include "mall/GoldsSystem.h"
#include "mall/NavRescan.h"
#include "people/BaseStaticAnim.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "shell/PuzzleNetworkErrorPanel.h"

namespace {
// Looks up a component by its path below the entry. A missing node or component is logged and
// gives an empty handle, so each user of these handles tests them before use.
template <class T>
engine::Handle<T> Child(engine::Node* root, const char* path) {
  engine::Node* n = root->Find(path);
  T* c = n ? n->GetComponent<T>() : nullptr;
  if (!c) engine::Log::Error(std::string("StoreRecruitItem: nothing at ") + path);
  return c ? c->template Self<T>() : engine::Handle<T>();
}
constexpr int kNotEnoughGold = 2;  // the tip kind "金币不足"
}  // namespace

// The tap reaches BuyShops through ButtonShiny's callback. Both lambdas hold a handle rather than
// this, because the list may be rebuilt and the entry destroyed before they run.
void StoreRecruitItem::Awake() {
  engine::Node* root = GetNode();
  tileImg = Child<engine::Image>(root, kTile);
  shopName = Child<engine::Text>(root, kName);
  buyShop = Child<engine::Button>(root, kBuy);
  priceText = Child<engine::Text>(root, kPrice);
  hourText = Child<engine::Text>(root, kHours);
  clerkNumText = Child<engine::Text>(root, kClerks);
  if (auto* b = buyShop.Get()) {
    auto self = Self<StoreRecruitItem>();
    b->AddListener([self] {
      if (self)
        BaseStaticAnim::ButtonShiny(self->GetNode(), [self] {
          if (self) self->BuyShops();
        });
    });
  }
}

// Polled, so the button follows gold earned or spent while the list is open. Until Init has set
// the sheet entry there is no price to compare with.
void StoreRecruitItem::Update() {
  if (!curShopDefaultConfig || !buyShop) return;
  ShowAffordable(buyShop->GetNode(), GoldsSystem::instance().IsGoldEnough(curShopDefaultConfig->buyShopCostMoney));
}

// The name, picture and clerk figure are filled in before the key is checked, so a rejected entry
// still shows them. What it lacks is curShopDefaultConfig, and without that BuyShops refuses.
bool StoreRecruitItem::Init(const std::string& shopKey, const std::string& sprite, int clerkNum) {
  GetNode()->name = shopKey;
  if (auto* img = tileImg.Get()) {
    img->sprite = sprite;
    // The shop's frame drawn over the picture makes it read as the shop front.
    if (engine::Node* frame = img->GetNode()->Find("frame"))
      if (auto* f = frame->GetComponent<engine::Image>()) f->sprite = "images/" + shopKey + "/" + shopKey + "_kuangjia";
  }
  if (auto* t = shopName.Get()) {
    auto* lang = LanaguageManager::Instance();
    t->text = lang ? lang->GetLocalizedValue(shopKey) : shopKey;
  }
  if (auto* t = clerkNumText.Get())
    t->text = FormatText(TableText("RecruitClerks", "{0}/人"), std::to_string(clerkNum));
  auto kind = ParseShopsTypeEnum(shopKey);
  auto* shops = ShopsMgr::Instance();
  // A key that parses to None is refused like an unknown one, since None stands for no shop.
  if (!kind || *kind == ShopsTypeEnum::None) {
    engine::Log::Error("StoreRecruitItem: shop list names " + shopKey + ", which is no shop kind");
    return false;
  }
  shopsTypeEnum = *kind;
  // The count test comes first because at() throws on a missing key.
  if (!shops || !shops->ShopDefaultConfigDic || !shops->ShopDefaultConfigDic->count(*kind)) {
    engine::Log::Error("StoreRecruitItem: ShopDefaultConfig has no row for " + shopKey);
    return false;
  }
  // The entry keeps its own copy of the row, so the price shown and the price charged come from
  // the same data.
  curShopDefaultConfig = shops->ShopDefaultConfigDic->at(*kind);
  if (auto* t = hourText.Get())
    t->text =
        FormatText(TableText("RecruitHours", "{0}:00~{1}:00"), {std::to_string(curShopDefaultConfig->startBusinessTime),
                                                                std::to_string(curShopDefaultConfig->endBusinessTime)});
  if (auto* t = priceText.Get()) t->text = std::to_string(curShopDefaultConfig->buyShopCostMoney);
  return true;
}

// Built afresh from the market's current floor and side. Without a market manager the key is
// empty; BuyShops rules that case out before it stores anything.
std::string StoreRecruitItem::PlotKey() const {
  auto* market = MarketMgr::Instance();
  if (!market) return {};
  return PlayerPrefsKeys::PlotKey(ToString(market->floorInfo), ToString(market->floorPos));
}

// The order matters: every refusal comes before the plot is written, and the listeners are told
// only once the plot and its figures are stored.
bool StoreRecruitItem::BuyShops() {
  auto& store = engine::PrefStore::Shared();
  auto* home = CreateHomeScene::Instance();
  if (!store.HasKey(PlayerPrefsKeys::tutorEnterGame_1)) {
    if (home && home->guidanceMgr) home->guidanceMgr->SetActive(false);
    store.SetInt(PlayerPrefsKeys::tutorEnterGame, 1);
  }
  auto* market = MarketMgr::Instance();
  if (!curShopDefaultConfig || !market) {
    engine::Log::Error("StoreRecruitItem: " + ToString(shopsTypeEnum) + " cannot be bought (no sheet entry or plot)");
    return false;
  }
  // One construction runs at a time (a plot freed by a recovery could otherwise start a second
  // one, which the single countdown cannot carry): nothing is spent, and the panel stays open.
  if (home && home->BuildingPlot()) {
    home->ShowTip(PuzzleNetworkErrorPanel::kConstructionRunning);
    return false;
  }
  // Tests and takes the gold in one call. It is the last step that can refuse, so gold is never
  // taken for a purchase that is then turned down.
  if (!GoldsSystem::instance().CostMonetary(curShopDefaultConfig->buyShopCostMoney)) {
    if (home) home->ShowTip(kNotEnoughGold);
    return false;
  }
  store.SetInt(PlotKey(), static_cast<int>(shopsTypeEnum));
  SetStorePerHours();
  if (auto* hub = MesCallBack::Instance()) {
    hub->SelectShops(market->floorInfo, market->floorPos, shopsTypeEnum);
    hub->CloseStore();
  }
  RescanNavGrid();
  return true;
}

// Adds up the revenue of every furniture level the shop starts with, over all its furniture. A
// kind without a furniture list adds nothing, and without the shop tables nothing is stored.
void StoreRecruitItem::SetStorePerHours() {
  auto& store = engine::PrefStore::Shared();
  const std::string plot = PlotKey();
  auto* shops = ShopsMgr::Instance();
  if (!shops) return;
  auto models = shops->furnitureModelListDic.find(ToString(shopsTypeEnum));
  if (models != shops->furnitureModelListDic.end()) {
    for (const FurnitureModel& model : models->second) {
      const std::string levelKey = PlayerPrefsKeys::FurnitureLevelKey(plot, model.FurnitureID);
      // Only a missing level is filled with the sheet's starting level; one already stored for
      // this plot is kept and counted below.
      if (!store.HasKey(levelKey)) store.SetInt(levelKey, model.StartGive);
      // Levels count from 0 and the level itself is included: with increases of 5, 3 and 4, level
      // 0 adds 5 and level 1 adds 5 + 3 = 8. A stored level of 7 stops after the third row and
      // adds 12.
      const int level = store.GetInt(levelKey, model.StartGive);
      // A stored level past the sheet counts the levels the sheet has.
      for (int j = 0; j <= level && j < static_cast<int>(model.Furniture.size()); ++j)
        perHoursAddGolds += model.Furniture[j].IncreaseRevenue;
    }
  }
  store.SetInt(PlayerPrefsKeys::PerHoursAddGoldsKey(plot), perHoursAddGolds);
  engine::Log::Info("storeRecruititem: " + std::to_string(perHoursAddGolds));
}
