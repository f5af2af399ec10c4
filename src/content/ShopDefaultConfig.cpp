/*
 * Builds the defaults of one shop kind and settles its ledger with the preference store.
 */
#include "content/ShopDefaultConfig.h"

#include "persistence/PlayerPrefsKeys.h"
#include "platform/store/PrefStore.h"

ShopDefaultConfig::ShopDefaultConfig(ShopsTypeEnum shopType_, int buyShopCostMoney_, int shopDefaultMoney_,
                                     int startBusinessTime_, int endBusinessTime_)
    : shopType(shopType_),
      buyShopCostMoney(buyShopCostMoney_),
      shopDefaultMoney(shopDefaultMoney_),
      startBusinessTime(startBusinessTime_),
      endBusinessTime(endBusinessTime_) {
  auto& prefs = engine::PrefStore::Shared();
  const std::string key = PlayerPrefsKeys::ShopDefaultMoneyKey(ToString(shopType));
  // With 500 in the sheet and 320 stored, the ledger becomes 320; with nothing stored, 500 stays
  // and is stored.
  if (prefs.HasKey(key)) shopDefaultMoney = prefs.GetInt(key, shopDefaultMoney);
  prefs.SetInt(key, shopDefaultMoney);
}
