/*
 * Runs one shop from set-up to demolition. Init indexes the template's nodes, loads the stored
 * figures, levels and ledger, and subscribes to the hub; from then on hour events open and close
 * the shop, and upgrade events change its sprites and figures. Payments go through ShopAddMoney,
 * which keeps the statement, the ledger and the player's gold in step. The state lives in the
 * preference store, keyed by plot except for the ledger, which is keyed by shop kind. Init has to
 * come first, because the handlers rely on the plot and the node index it fills.
 */
#include "mall/SetShopsOrder.h"

#include <algorithm>
#include <climits>

#include "content/MarketMgr.h"
#include "content/ShopsMgr.h"
#include "game/MesCallBack.h"
#include "game/Saturating.h"
#include "mall/CreateHomeScene.h"
#include "mall/GameTimeLineMgr.h"
#include "mall/GoldsSystem.h"
#include "mall/NavRescan.h"
#include "mall/ShopFigures.h"
#include "people/NpcList.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PrefStore.h"
#include "shell/GameRoot.h"

namespace {

// Sprites on nodes with these names keep their own sorting order and stay out of the name map, so
// repeats of them are not reported as duplicates.
bool IsMarker(const std::string& name) {
  return name == "point" || name == "PointRoute" || name == "Obs";
}

}  // namespace

std::vector<engine::Handle<SetShopsOrder>>& SetShopsOrder::ShopsOrder() {
  static std::vector<engine::Handle<SetShopsOrder>> shops;
  return shops;
}

std::string SetShopsOrder::PlotKey() const {
  return ShopFigures::PlotKey(floorInfo, floorPos);
}

// Walks the subtree depth first, parent before children, which fixes the order of the target
// points and so which clerk gets which. The floor's shift is added to the template's own sorting
// order, so sprites of one floor keep their order among themselves: with a floor value of 2,
// orders 3 and 5 become 23 and 25.
void SetShopsOrder::Index(engine::Node* n) {
  if (!IsMarker(n->name)) {
    if (auto* sprite = n->GetComponent<engine::SpriteRenderer>()) {
      sprite->sortingOrder += static_cast<int>(floorInfo) * 10;
      if (_goAllDic.count(n->name))
        engine::Log::Error("SetShopsOrder: the template of " + ToString(curShopName) + " has two sprites named " +
                           n->name + "; the later one is used");
      _goAllDic[n->name] = n->Self();
    }
  }
  if (n->tag == "ClerkTargetPos") clerkNpcTargetPos.push_back(n->Self());
  if (n->tag == "CustomerTargetPos") customerNpcTargetPos.push_back(n->Self());
  for (auto& ch : n->Children()) Index(ch.get());
}

// An indexed name whose node has since been destroyed counts as missing, because the handle is
// tested as well as the entry.
bool SetShopsOrder::Has(const std::string& name) const {
  auto it = _goAllDic.find(name);
  return it != _goAllDic.end() && it->second;
}

void SetShopsOrder::Show(const std::string& name, bool on) {
  auto it = _goAllDic.find(name);
  if (it != _goAllDic.end() && it->second) it->second->SetActive(on);
}

void SetShopsOrder::Init(FloorInfoType f, FloorPosType p, ShopsTypeEnum kind, int sortOrder) {
  engine::PrefStore& store = engine::PrefStore::Shared();
  curShopName = kind;
  order = sortOrder;
  floorInfo = f;
  floorPos = p;
  const std::string plot = PlotKey();
  statement = ShopStatement::Load(plot);
  ShopFurniture.clear();
  _goAllDic.clear();
  clerkNpcTargetPos.clear();
  customerNpcTargetPos.clear();
  // Inactive level sprites are indexed too: the template may ship them hidden.
  Index(GetNode());
  ShopFurniture = ShopFigures::ModelsOf(kind);
  // The figures follow from the stored levels: worked out and stored here, so a shop whose panel
  // was never opened still has the cost price its clerks' wages are settled with.
  if (!ShopFurniture.empty()) ShopFigures::Sum(plot, ShopFurniture).Store(plot);
  // Read after the figures were stored above, so these are the sums just worked out. A kind
  // without furniture items skips that step and takes what the plot already had, or 0.
  perHoursAddGolds = store.GetInt(PlayerPrefsKeys::PerHoursAddGoldsKey(plot), 0);
  CostPrice = store.GetInt(PlayerPrefsKeys::ConstPriceNumKey(plot), 0);
  allShopIncrease = Saturating::Add(allShopIncrease, perHoursAddGolds);
  // Every level sprite starts hidden; the saved level is then shown.
  for (const FurnitureModel& m : ShopFurniture)
    for (int i = 0; i < static_cast<int>(m.Furniture.size()); ++i) Show(m.FurnitureID + "_" + std::to_string(i), false);
  for (const FurnitureModel& m : ShopFurniture) {
    // Sum has already stored StartGive for a missing level, so the default 0 is left for items
    // without level entries.
    int level = store.GetInt(PlayerPrefsKeys::FurnitureLevelKey(plot, m.FurnitureID), 0);
    // The stored level is capped for display only: level 7 with a FurnCount of 4 shows the sprite
    // ending in "_4", and the store keeps 7.
    level = std::min(level, m.FurnCount);
    Show(m.FurnitureID + "_" + std::to_string(level), true);
  }
  Show("ShopSign_Left", p == FloorPosType::Left);
  Show("ShopSign_Right", p == FloorPosType::Right);
  ClerkNpcNum = store.GetInt(PlayerPrefsKeys::ClerkNpcNumKey(plot), PlayerPrefsKeys::ClerkNpcNumDefault);
  // Too few points are only reported here; the shop is still set up, and ClerkRoutine stops at the
  // first clerk without a point.
  if (static_cast<int>(clerkNpcTargetPos.size()) < ClerkNpcNum)
    engine::Log::Error("SetShopsOrder: the template of " + ToString(kind) + " has " +
                       std::to_string(clerkNpcTargetPos.size()) + " ClerkTargetPos points for " +
                       std::to_string(ClerkNpcNum) + " clerks");
  auto& shops = ShopsOrder();
  // Entries of shops that are gone are dropped before the new one is added, so dead handles don't
  // pile up in the list.
  std::erase_if(shops, [](const engine::Handle<SetShopsOrder>& h) { return !h; });
  shops.push_back(Self<SetShopsOrder>());
  // The new shop's obstacles and walkways take effect.
  RescanNavGrid();
  // A kind the tables don't list leaves this empty. The hour handler then returns before opening,
  // and the delayed check calls no clerks.
  curShopDefaultConfig.reset();
  if (ShopsMgr* tables = ShopsMgr::Instance(); tables && tables->ShopDefaultConfigDic) {
    auto it = tables->ShopDefaultConfigDic->find(kind);
    if (it != tables->ShopDefaultConfigDic->end()) curShopDefaultConfig = it->second;
  }
  if (curShopDefaultConfig) {
    // The ledger as stored wins over the sheet's starting money.
    curShopMoneyNum =
        store.GetInt(PlayerPrefsKeys::ShopDefaultMoneyKey(ToString(kind)), curShopDefaultConfig->shopDefaultMoney);
  } else {
    engine::Log::Error("SetShopsOrder: the shop defaults list no " + ToString(kind) + "; it never opens");
  }
  if (MesCallBack* hub = MesCallBack::Instance()) {
    // Subscriptions of an earlier Init are removed first; otherwise one event would be handled
    // twice.
    Unsubscribe();
    engine::Handle<engine::Component> self = Self<SetShopsOrder>();
    furnToken = hub->furnUpChange.AddFor(self, [this](FloorInfoType ff, FloorPosType pp, std::string furn, int level,
                                                      int count) { FurnUpChange(ff, pp, furn, level, count); });
    hourToken = hub->doActionTime.AddFor(self, [this](int h) { ShowActionTime(h); });
  }
  Invoke([this] { InovkeInitClerkNpc(); }, 3);
}

void SetShopsOrder::InovkeInitClerkNpc() {
  if (!curShopDefaultConfig) return;
  // Already opened by the opening hour's event since the set-up: its clerks are on their way.
  if (isOpen) return;
  const int hour =
      engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::GameTime_Hours, PlayerPrefsKeys::GameTime_HoursDefault);
  // The opening hour counts as open: a shop set up after its tick still gets its clerks that day.
  if (curShopDefaultConfig->startBusinessTime <= hour && hour < curShopDefaultConfig->endBusinessTime) {
    // Passed on to MakeClerk to say that the business day is already running. The opening hour's
    // event sets it to false instead. With hours 9 to 21, a check at 9 or 20 comes through here,
    // while one at 21 leaves the shop closed until the next opening event.
    alreadyWorkingTime = true;
    isOpen = true;
    InitClerkNpcInfo();
  }
}

void SetShopsOrder::InitClerkNpcInfo() {
  StartRoutine(ClerkRoutine());
}

// Calls the clerks one by one. With the building ready and three clerks, the calls come about 3, 6
// and 9 seconds after the start; if the building takes longer, all of them move back by that
// delay.
engine::Task<> SetShopsOrder::ClerkRoutine() {
  auto settle = engine::Seconds(3);
  co_await settle;
  auto built = engine::Until([] {
    CreateHomeScene* home = CreateHomeScene::Instance();
    return home && home->areaInitOver;
  });
  co_await built;
  if (curShopName == ShopsTypeEnum::None || !curShopDefaultConfig) co_return;
  engine::Log::Info("SetShopsOrder: " + ToString(curShopName) + " on " + PlotKey() + " calls its " +
                    std::to_string(ClerkNpcNum) + " clerk(s)");
  const ShopHours hours{curShopName, curShopDefaultConfig->startBusinessTime, curShopDefaultConfig->endBusinessTime};
  for (int j = 0; j < ClerkNpcNum; ++j) {
    if (j >= static_cast<int>(clerkNpcTargetPos.size())) {
      engine::Log::Error("SetShopsOrder: the template of " + ToString(curShopName) + " has " +
                         std::to_string(clerkNpcTargetPos.size()) + " clerk points for " + std::to_string(ClerkNpcNum) +
                         " clerks");
      co_return;
    }
    // The roster is looked up again after every pause, so one that went away in the meantime ends
    // the calls instead of being used.
    NpcList* roster = NpcList::Instance();
    if (!roster) co_return;
    roster->MakeClerk(curShopName, floorPos, floorInfo, "xdk" + std::to_string(hours.startBusinessTime),
                      {clerkNpcTargetPos[j]}, hours, alreadyWorkingTime);
    auto gap = engine::Seconds(3);
    co_await gap;
  }
}

void SetShopsOrder::ShowActionTime(int hours) {
  if (hours == GameTimeLineMgr::maxHours) {
    // The clerks of a shop closing at midnight settle their wages in their own handlers of this
    // same hour, which run after the shop's: the day turns once the hour has been heard by all.
    Invoke(
        [this] {
          statement.RollOver();
          statement.Store(PlotKey());
        },
        0);
  }
  // The day's turn above is scheduled even for a shop without defaults; only opening and closing
  // need the business hours.
  if (!curShopDefaultConfig) return;
  if (hours == curShopDefaultConfig->startBusinessTime) {
    alreadyWorkingTime = false;
    isOpen = true;
    InitClerkNpcInfo();
  } else if (hours == curShopDefaultConfig->endBusinessTime) {
    isOpen = false;
    // The rent is taken without asking whether the ledger covers it: 40 becomes -60. For a shop
    // closing at 24 it is recorded right here, ahead of the queued turn of the day, so it belongs
    // to the day that ends.
    ShopAddMoney(-kRent, ShopMoneyKind::Rent);
    engine::Log::Info("扣除当天的租金后剩余： " + std::to_string(curShopMoneyNum));
  }
}

void SetShopsOrder::ShopAddMoney(int money, ShopMoneyKind kind) {
  {
    // The statement, the shop's ledger and the player's gold are stored as one: one commit
    // for the busiest writer of the store, and a crash keeps all three or none.
    engine::PrefStore::Batch together(engine::PrefStore::Shared());
    statement.Record(money, kind);
    statement.Store(PlotKey());
    // Added in 64 bits, because an int sum could overflow before the clamp sees it: 2147483600 +
    // 100 is stored as 2147483647.
    const long long sum = static_cast<long long>(curShopMoneyNum) + money;
    curShopMoneyNum = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    engine::PrefStore::Shared().SetInt(PlayerPrefsKeys::ShopDefaultMoneyKey(ToString(curShopName)), curShopMoneyNum);
    GoldsSystem::instance().SettlementMonetary(money);
  }
  // The amount floats after the batch's scope has ended. Without a GameRoot the money has still
  // moved.
  if (GameRoot* root = GameRoot::Instance()) root->DiamondFrame(money);
}

void SetShopsOrder::FurnUpChange(FloorInfoType f, FloorPosType p, const std::string& furn, int level, int count) {
  // The event carries its plot, and a shop on another plot ignores it.
  if (f != floorInfo || p != floorPos) return;
  // The upgrade has stored the plot's new figures: customers pay the new income from now on.
  engine::PrefStore& prefs = engine::PrefStore::Shared();
  perHoursAddGolds = prefs.GetInt(PlayerPrefsKeys::PerHoursAddGoldsKey(PlotKey()), 0);
  CostPrice = prefs.GetInt(PlayerPrefsKeys::ConstPriceNumKey(PlotKey()), 0);
  const bool clerkItem = furn == ToString(curShopName) + "ClerkNpc";
  if (level > 0) {
    // level is the level just reached: an upgrade to 3 hides the sprite "_2" here and shows "_3"
    // below.
    Show(furn + "_" + std::to_string(level - 1), false);
    if (clerkItem) {
      engine::PrefStore& store = engine::PrefStore::Shared();
      const std::string key = PlayerPrefsKeys::ClerkNpcNumKey(PlotKey());
      // The new number goes to the store first and is read back from there, so the hire is still
      // counted when the shop is next set up.
      store.SetInt(key, store.GetInt(key, PlayerPrefsKeys::ClerkNpcNumDefault) + 1);
      ClerkNpcNum = store.GetInt(key, PlayerPrefsKeys::ClerkNpcNumDefault);
      // Announces just the one new clerk; the clerks already called are not called again.
      if (MesCallBack* hub = MesCallBack::Instance()) hub->AddClerkNpc(clerkNpcTargetPos, 1);
    }
  }
  // count caps the sprite: at level 5 with a count of 4, "_4" was hidden above and is shown again
  // here. When the template has no sprite for the level, the previous one comes back, so the item
  // doesn't vanish; the clerk item is left out of that.
  const std::string shown = furn + "_" + std::to_string(std::min(level, count));
  if (Has(shown)) {
    Show(shown, true);
  } else if (!clerkItem && level > 0) {
    Show(furn + "_" + std::to_string(level - 1), true);
  }
}

// The plot selected in the market wins over the shop's own. Without a market, or with no floor
// selected, the shop's own plot is read.
void SetShopsOrder::ResetPerHours() {
  std::string plot = PlotKey();
  if (MarketMgr* market = MarketMgr::Instance(); market && market->floorInfo != FloorInfoType::None)
    plot = ShopFigures::PlotKey(market->floorInfo, market->floorPos);
  perHoursAddGolds = engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::PerHoursAddGoldsKey(plot), 0);
  CostPrice = engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::ConstPriceNumKey(plot), 0);
}

// Gives the raw stored values: unlike ShopFigures::StoredLevel it neither clamps a level nor
// stores StartGive, and a missing one reads as 0.
std::map<std::string, int> SetShopsOrder::Levels() const {
  std::map<std::string, int> levels;
  for (const FurnitureModel& m : ShopFurniture)
    levels[m.FurnitureID] =
        engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::FurnitureLevelKey(PlotKey(), m.FurnitureID), 0);
  return levels;
}

void SetShopsOrder::RecoveryShop() {
  engine::PrefStore& store = engine::PrefStore::Shared();
  const std::string plot = PlotKey();
  for (const FurnitureModel& m : ShopFurniture)
    store.DeleteKey(PlayerPrefsKeys::FurnitureLevelKey(plot, m.FurnitureID));
  store.DeleteKey(PlayerPrefsKeys::PerHoursAddGoldsKey(plot));
  store.DeleteKey(PlayerPrefsKeys::ClerkNpcNumKey(plot));
  store.DeleteKey(PlayerPrefsKeys::ShopDefaultMoneyKey(ToString(curShopName)));
  ShopStatement::Erase(plot);
  statement = {};
  // Leaving before the destruction takes the shop off the list and stops its events at once, not
  // only when the queued node goes.
  Leave();
  engine::Destroy(GetNode());
}

// Runs twice for a demolished shop, from RecoveryShop and again from OnDestroy; the second pass
// finds no entry and no tokens.
void SetShopsOrder::Leave() {
  auto& shops = ShopsOrder();
  std::erase_if(shops, [this](const engine::Handle<SetShopsOrder>& h) { return !h || h.Get() == this; });
  Unsubscribe();
}

void SetShopsOrder::Unsubscribe() {
  if (MesCallBack* hub = MesCallBack::Instance()) {
    if (furnToken >= 0) hub->furnUpChange.Remove(furnToken);
    if (hourToken >= 0) hub->doActionTime.Remove(hourToken);
  }
  // -1 stands for not subscribed. The tokens are forgotten even when the hub is gone, so they are
  // not used on a later one.
  furnToken = hourToken = -1;
}

void SetShopsOrder::OnDestroy() {
  Leave();
}
