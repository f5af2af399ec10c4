/*
 * Registers the configuration managers and gathers their loaded data into one JSON object for the
 * state dump. The dump starts from empty defaults and overwrites the parts whose manager exists,
 * so its top-level keys are the same whichever managers are alive.
 */
#include "content/ContentManagers.h"

#include <nlohmann/json.hpp>

#include "content/CDKeyMgr.h"
#include "content/MarketMgr.h"
#include "content/ShopsMgr.h"
#include "platform/core/ComponentRegistry.h"

namespace {

// Maps the managers' "" for a source not yet known to JSON null, so the dump can tell "still
// waiting" from a real source name.
nlohmann::json Source(const std::string& source) {
  return source.empty() ? nlohmann::json() : nlohmann::json(source);
}

}  // namespace

nlohmann::json ConfigDumpField() {
  nlohmann::json out = {{"shops", nlohmann::json::object()},
                        {"smallShops", nlohmann::json::array()},
                        {"bigShops", nlohmann::json::array()},
                        {"shopDefaults", nullptr},
                        {"cdkeys", nullptr}};
  if (const ShopsMgr* shops = ShopsMgr::Instance()) {
    // The table is held through a pointer-like member that can be empty; "shops" then stays an
    // empty object while the lists and source below are still copied.
    if (shops->ShopDefaultConfigDic)
      for (const auto& [kind, config] : *shops->ShopDefaultConfigDic)
        out["shops"][ToString(kind)] = {{"buyShopCostMoney", config.buyShopCostMoney},
                                        {"shopDefaultMoney", config.shopDefaultMoney},
                                        {"startBusinessTime", config.startBusinessTime},
                                        {"endBusinessTime", config.endBusinessTime}};
    out["smallShops"] = shops->smallShops;
    out["bigShops"] = shops->bigShops;
    out["shopDefaults"] = Source(shops->shopDefaultsSource);
  }
  if (const CDKeyMgr* codes = CDKeyMgr::Instance()) out["cdkeys"] = Source(codes->cdkeySource);
  return out;
}

void RegisterContentManagers() {
  engine::ComponentRegistry::Register<ShopsMgr>("ShopsMgr");
  engine::ComponentRegistry::Register<MarketMgr>("MarketMgr");
  engine::ComponentRegistry::Register<CDKeyMgr>("CDKeyMgr");
}
