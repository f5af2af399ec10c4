/*
 * Turns a plot's stored furniture levels into its income, cost price and completion figures. The
 * item list comes from ModelsOf, Sum reads each level through StoredLevel, and Store writes the
 * result under the plot key. A changed level reaches the stored figures only when Sum and Store
 * run again.
 */
#include "mall/ShopFigures.h"

#include <algorithm>

#include "content/ShopsMgr.h"
#include "game/Saturating.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"

std::string ShopFigures::PlotKey(FloorInfoType f, FloorPosType p) {
  return PlayerPrefsKeys::PlotKey(ToString(f), ToString(p));
}

int ShopFigures::TopLevel(const FurnitureModel& model) {
  return std::max(0, static_cast<int>(model.Furniture.size()) - 1);
}

int ShopFigures::StoredLevel(const std::string& plotKey, const FurnitureModel& model) {
  engine::PrefStore& store = engine::PrefStore::Shared();
  const std::string key = PlayerPrefsKeys::FurnitureLevelKey(plotKey, model.FurnitureID);
  // Reading can therefore write: a missing level is stored, so that later plain reads of the key
  // find it too.
  if (!store.HasKey(key)) store.SetInt(key, model.StartGive);
  int level = store.GetInt(key, model.StartGive);
  if (level < 0 || level > TopLevel(model)) {
    engine::Log::Error("ShopFigures: " + key + " holds level " + std::to_string(level) + ", outside the " +
                       std::to_string(model.Furniture.size()) + " levels of " + model.FurnitureID);
    // Only the returned value is clamped. The store keeps the bad level, so every further read
    // logs it again.
    level = std::clamp(level, 0, TopLevel(model));
  }
  return level;
}

ShopFigures ShopFigures::Sum(const std::string& plotKey, const std::vector<FurnitureModel>& models) {
  ShopFigures s;
  for (const FurnitureModel& m : models) {
    if (m.Furniture.empty()) continue;
    const int level = StoredLevel(plotKey, m);
    s.completion += static_cast<float>(level);
    s.completionTotal += static_cast<float>(m.Furniture.size());
    // Levels add up from 0: with revenues 5, 3 and 4, an item at level 1 pays 5 + 3 = 8. The index
    // stays in the list because StoredLevel clamps it and items without entries are skipped above.
    for (int i = 0; i <= level; ++i) {
      s.perCustomer = Saturating::Add(s.perCustomer, m.Furniture[i].IncreaseRevenue);
      s.costPrice = Saturating::Add(s.costPrice, m.Furniture[i].CostPrice);
    }
  }
  return s;
}

void ShopFigures::Store(const std::string& plotKey) const {
  engine::PrefStore& store = engine::PrefStore::Shared();
  store.SetInt(PlayerPrefsKeys::PerHoursAddGoldsKey(plotKey), perCustomer);
  store.SetInt(PlayerPrefsKeys::ConstPriceNumKey(plotKey), costPrice);
  store.SetFloat(PlayerPrefsKeys::CurCompletionDegreeKey(plotKey), completion);
  store.SetFloat(PlayerPrefsKeys::CompletionDegreeTotalKey(plotKey), completionTotal);
}

std::vector<FurnitureModel> ShopFigures::ModelsOf(ShopsTypeEnum kind) {
  ShopsMgr* shops = ShopsMgr::Instance();
  if (!shops) return {};
  auto it = shops->furnitureModelListDic.find(ToString(kind));
  return it == shops->furnitureModelListDic.end() ? std::vector<FurnitureModel>{} : it->second;
}
