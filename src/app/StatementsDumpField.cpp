/*
 * Walks the shops in their set order and gives each one an entry with its figures for two days.
 */
#include "app/StatementsDumpField.h"

#include "game/EnumText.h"
#include "mall/SetShopsOrder.h"
#include "mall/ShopStatement.h"

namespace {

nlohmann::json Day(const ShopDayFigures& d) {
  return {{"served", d.served}, {"income", d.income}, {"rent", d.rent}, {"wages", d.wages}, {"net", d.Net()}};
}

}  // namespace

nlohmann::json StatementsDumpField() {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& shop : SetShopsOrder::ShopsOrder()) {
    // Empty slots are left out, so an entry's index is not its slot number; the plot key tells the
    // shops apart.
    if (!shop) continue;
    out.push_back({{"plot", shop->PlotKey()},
                   {"kind", ToString(shop->curShopName)},
                   {"today", Day(shop->statement.today)},
                   {"yesterday", Day(shop->statement.yesterday)}});
  }
  return out;
}
