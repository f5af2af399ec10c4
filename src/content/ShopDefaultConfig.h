#pragma once
// The defaults of one shop kind: price, starting ledger and business hours.
// Creating one keeps a running ledger: when the preference store already holds
// shop key + "_shopDefaultMoney", that value replaces the sheet's, and the
// result is written back, so reading the sheet creates the key for every listed
// kind and never overwrites a running value.
#include "game/ShopsTypeEnum.h"

/// Defaults of one shop kind.
class ShopDefaultConfig {
 public:
  /// Takes the stored ledger over the sheet's when there is one, then stores the ledger.
  ShopDefaultConfig(ShopsTypeEnum shopType, int buyShopCostMoney, int shopDefaultMoney, int startBusinessTime,
                    int endBusinessTime);

  /// The shop kind.
  ShopsTypeEnum shopType = ShopsTypeEnum::None;
  /// Gold price of buying the shop.
  int buyShopCostMoney = 0;
  /// Starting value of the shop's running money.
  int shopDefaultMoney = 0;
  /// Game hour at which the shop opens.
  int startBusinessTime = 0;
  /// Game hour at which it closes and settles the day.
  int endBusinessTime = 0;
};
