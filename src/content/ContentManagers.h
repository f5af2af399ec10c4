#pragma once
// Registration of the configuration managers: their component types, for the
// scene to create them by name, and what they show in the state dump.
#include <nlohmann/json.hpp>

/// Registers ShopsMgr, MarketMgr and CDKeyMgr with the component registry.
void RegisterContentManagers();

/// The dump field "config": per shop kind its buy price, starting ledger and hours; the small
/// and big shop lists; and where the shop defaults and gift codes came from ("remote" or "shipped",
/// null until the download has ended).
nlohmann::json ConfigDumpField();
