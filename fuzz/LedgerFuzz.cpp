// The shop defaults table: every shop kind's price, starting ledger and hours.
#include <set>

#include "FuzzTargets.h"
#include "content/ShopTables.h"

namespace fuzz {

int Ledger(const uint8_t* data, size_t size) {
  Quiet();
  std::string error;
  auto rows = ShopTables::ParseShopDefaults(Text(data, size), error);
  if (!rows) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  // An accepted table holds only rows a plot can use.
  FUZZ_CHECK(!rows->empty());
  std::set<ShopsTypeEnum> kinds;
  std::vector<std::string> names;
  for (const ShopDefaultRow& r : *rows) {
    FUZZ_CHECK(r.shopType != ShopsTypeEnum::None);
    FUZZ_CHECK(kinds.insert(r.shopType).second);
    FUZZ_CHECK(r.buyShopCostMoney >= 0);
    FUZZ_CHECK(r.startBusinessTime >= 1 && r.startBusinessTime <= 23);
    FUZZ_CHECK(r.endBusinessTime > r.startBusinessTime && r.endBusinessTime <= 24);
    names.push_back(ToString(r.shopType));
  }
  FUZZ_CHECK(ShopTables::CheckShopDefaultsCover(*rows, names).empty());
  return 0;
}

}  // namespace fuzz

FUZZ_ENTRY(Ledger)
