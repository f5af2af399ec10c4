/*
 * Loads the shop tables at start and answers lookups in them afterwards. Start reads the furniture
 * tables at once and then launches the routine for the shop defaults; the clerk, animation and
 * customer sheets follow, and a failure in one is logged without holding up the others. The
 * defaults come from the configuration server or else from the shipped copy, and both texts pass
 * through LoadShopDefaultConfigJson. isDownlaodOver signals that the furniture tables are in,
 * while ShopDefaultConfigDic holds a value once the defaults are settled. CheckShippedTables
 * stands apart: it reads the shipped files into locals and reports the first fault.
 */
#include "content/ShopsMgr.h"

#include <set>

#include "content/DownloadEndpoints.h"
#include "content/DownloadHandle.h"
#include "content/MarketLayout.h"
#include "content/ShopTables.h"
#include "platform/core/Node.h"
#include "platform/log/Log.h"

void ShopsMgr::Start() {
  if (Instance() != this) return;
  isDownlaodOver = false;
  // Has to run before the routine below starts: the defaults are checked against smallShops and
  // bigShops, and while those are empty a missing row would go unnoticed.
  ReadFurnitureTables();
  StartRoutine(DownloadShopDefaults());

  std::string error;
  if (auto rows = ShopTables::ReadGenericSheet(ShopTables::ClerkSheetPath, error))
    for (const auto& row : *rows) _spineAnimation.push_back(SpineAnimationData::FromRow(row));
  else
    engine::Log::Error("ShopsMgr: " + error);

  // ReadAnimList fills in its skip reason only when error is empty, so a message left by the clerk
  // sheet would be reported in its place.
  error.clear();
  if (auto names = ShopTables::ReadAnimList(error))
    ClerkSpineAnimList.insert(ClerkSpineAnimList.end(), names->begin(), names->end());
  else
    engine::Log::Error("ShopsMgr: " + error);

  error.clear();
  if (auto rows = ShopTables::ReadGenericSheet(ShopTables::CustomerSheetPath, error))
    for (const auto& row : *rows) _customerSpine.push_back(CustomerSpine::FromRow(row));
  else
    engine::Log::Error("ShopsMgr: " + error);
}

void ShopsMgr::ReadFurnitureTables() {
  FurnitureTables tables;
  std::string stop;
  std::vector<std::string> skipped;
  bool read = ShopTables::ReadFurniture(tables, stop, skipped);
  for (const std::string& s : skipped) engine::Log::Error("ShopsMgr: skipped " + s);
  if (!read) {
    // Nothing of a half-read index reaches the game; the layout gate stays shut.
    engine::Log::Error("ShopsMgr: " + stop);
    return;
  }
  furnitureList = std::move(tables.furnitureList);
  furnitureModelListDic = std::move(tables.furnitureModelListDic);
  furnitureListDic = std::move(tables.furnitureListDic);
  smallShops = std::move(tables.smallShops);
  bigShops = std::move(tables.bigShops);
  // Set last, because MarketMgr polls this flag and copies furnitureList as soon as it is true.
  isDownlaodOver = true;
}

void ShopsMgr::OnDownloadCompleted(const nimbo::Common::ResourceContent&,
                                   const nimbo::Common::ResourceLoadCompletedEventArgs& args) {
  engine::Log::Info("MonetaryMgr :  Download completed." + args.ResourceName);
}

engine::Task<> ShopsMgr::DownloadShopDefaults() {
  // With no configuration host there is nothing to ask: the game plays from its shipped copy.
  const std::string url = DownloadEndpoints::ConfigUrl(remoteShopDefaultPath);
  if (url.empty()) {
    engine::Log::Info("ShopsMgr: no configuration host; reading the shipped shop defaults");
    ReadShippedShopDefaults();
    co_return;
  }
  DownloadResult result = co_await DownloadHandle::Instance()->StartAsyncResources(url, downloadType::handle,
                                                                                   &ShopsMgr::OnDownloadCompleted);
  // A failed download, a missing text and an empty text are treated alike: each falls through to
  // the shipped copy without a message from here.
  const std::string* text = result.Ok() ? result.Text() : nullptr;
  if (text && !text->empty()) {
    std::string error;
    // A refused text leaves ShopDefaultConfigDic as it was, so the shipped copy can be read next
    // with nothing to undo.
    if (LoadShopDefaultConfigJson(*text, error)) {
      shopDefaultsSource = "remote";
      co_return;
    }
    engine::Log::Error("ShopsMgr: the remote shop defaults were rejected (" + error + "); reading " +
                       ShopTables::FileName(ShopTables::ShopDefaultConfigPath));
  }
  ReadShippedShopDefaults();
}

void ShopsMgr::ReadShippedShopDefaults() {
  // Set before the read, so the source says "shipped" even when that copy fails and the table ends
  // up empty.
  shopDefaultsSource = "shipped";
  std::string text, error;
  if (!ShopTables::LoadShipped(ShopTables::ShopDefaultConfigPath, text, error)) {
    engine::Log::Error("ShopsMgr: " + error);
  } else if (LoadShopDefaultConfigJson(text, error)) {
    return;
  } else {
    engine::Log::Error("ShopsMgr: " + ShopTables::FileName(ShopTables::ShopDefaultConfigPath) + " " + error);
  }
  // The download has ended, so the table exists; it is empty rather than half-read.
  ShopDefaultConfigDic.emplace();
}

bool ShopsMgr::LoadShopDefaultConfigJson(const std::string& text, std::string& error) {
  // The whole text is checked before the table is touched, because building a ShopDefaultConfig
  // writes to the preference store. Checking row by row while building would leave ledger keys
  // behind from a text that is refused later.
  auto rows = ShopTables::ParseShopDefaults(text, error);
  if (!rows) return false;
  // Every kind the plots offer needs its defaults, or a bought shop would have no hours and no price.
  std::vector<std::string> offered = smallShops;
  offered.insert(offered.end(), bigShops.begin(), bigShops.end());
  if (std::string gap = ShopTables::CheckShopDefaultsCover(*rows, offered); !gap.empty()) {
    error = gap;
    return false;
  }
  ShopDefaultConfigDic.emplace();
  // The constructor may replace the row's money with the stored ledger, so shopDefaultMoney in the
  // table can differ from the text that was read.
  for (const ShopDefaultRow& r : *rows)
    ShopDefaultConfigDic->emplace(r.shopType, ShopDefaultConfig(r.shopType, r.buyShopCostMoney, r.shopDefaultMoney,
                                                                r.startBusinessTime, r.endBusinessTime));
  return true;
}

std::string ShopsMgr::GetLocalizedValue(const std::string& key) const {
  std::string path;
  // The loop does not stop at a match, so the last row with this name wins. No match gives an
  // empty path.
  for (const auto& row : _spineAnimation)
    if (row.SpineName == key) path = row.Path;
  return path;
}

std::string ShopsMgr::GetCustomerValue(const std::string& key) const {
  std::string path;
  // Follows the same rule as GetLocalizedValue: the last match wins, and an unknown name gives an
  // empty path.
  for (const auto& row : _customerSpine)
    if (row.SpineName == key) path = row.Path;
  return path;
}

std::string ShopsMgr::GetClerkSpineAnimListValue(int key) const {
  // With four names in the list, keys 0 to 3 pass, while -1 and 4 are logged and give an empty
  // string. An empty list refuses each key.
  if (key < 0 || key >= static_cast<int>(ClerkSpineAnimList.size())) {
    engine::Log::Error("ShopsMgr: animation " + std::to_string(key) + " is outside the shared list of " +
                       std::to_string(ClerkSpineAnimList.size()));
    return {};
  }
  return ClerkSpineAnimList[static_cast<size_t>(key)];
}

std::string ShopsMgr::ReturnSkeleton(const std::string& _path) const {
  std::string text, error;
  // A failed load is only logged; the return value carries no sign of the error itself.
  if (!ShopTables::LoadShipped(_path, text, error)) engine::Log::Error("ShopsMgr: skeleton " + error);
  return text;
}

// Goes through the shipped tables in the order of their dependencies and returns the first fault,
// or an empty string when there is none. It builds no ShopDefaultConfig, so the stored ledgers are
// not touched. It is stricter than Start: a skipped sheet, which is only logged there, counts as a
// fault here.
std::string ShopsMgr::CheckShippedTables() {
  FurnitureTables tables;
  std::string error;
  std::vector<std::string> skipped;
  if (!ShopTables::ReadFurniture(tables, error, skipped)) return error;
  if (!skipped.empty()) return skipped.front();
  // ReadFurniture takes ShopEnum as plain text, so whether it names a shop kind is tested here.
  for (const auto& [kind, file] : tables.sheetOfKind)
    if (!ParseShopsTypeEnum(kind)) return file + ": ShopEnum \"" + kind + "\" is not a shop kind";

  std::string text;
  if (!ShopTables::LoadShipped(ShopTables::ShopDefaultConfigPath, text, error)) return error;
  auto defaults = ShopTables::ParseShopDefaults(text, error);
  if (!defaults) return ShopTables::FileName(ShopTables::ShopDefaultConfigPath) + " " + error;
  std::set<ShopsTypeEnum> withDefaults;
  for (const auto& row : *defaults) withDefaults.insert(row.shopType);

  // Every kind a plot offers needs a furniture sheet and a defaults row.
  const std::string index = ShopTables::FileName(ShopTables::FurnitureConfigPath);
  // Collects the largest kind value over both lists for the clerk sheet check below. It stays 0
  // when no shop is offered, and the row count then passes at any size.
  int highestKind = 0;
  for (const auto* list : {&tables.smallShops, &tables.bigShops}) {
    const char* key = list == &tables.smallShops ? "SmallShops" : "BigShops";
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string& name = (*list)[i];
      const std::string at = index + ": " + key + "[" + std::to_string(i) + "] \"" + name + "\"";
      auto kind = ParseShopsTypeEnum(name);
      if (!kind || *kind == ShopsTypeEnum::None) return at + " is not a shop kind";
      if (!tables.furnitureModelListDic.count(name)) return at + " has no furniture sheet";
      if (!withDefaults.count(*kind))
        return at + " has no row in " + ShopTables::FileName(ShopTables::ShopDefaultConfigPath);
      highestKind = std::max(highestKind, static_cast<int>(*kind));
    }
  }

  // Clerks of shop kind n use row n - 1 of the clerk sheet.
  auto clerks = ShopTables::ReadGenericSheet(ShopTables::ClerkSheetPath, error);
  if (!clerks) return error;
  // If 7 is the highest kind offered, rows 0 to 6 are needed. A sheet with 6 rows fails, and the
  // message asks for row 6.
  if (static_cast<int>(clerks->size()) < highestKind)
    return ShopTables::FileName(ShopTables::ClerkSheetPath) + ": " + std::to_string(clerks->size()) +
           " rows, but shop kind " + std::to_string(highestKind) + " needs row " + std::to_string(highestKind - 1);
  // The customer sheet only has to be readable; its row count is not tied to the shop kinds.
  if (!ShopTables::ReadGenericSheet(ShopTables::CustomerSheetPath, error)) return error;
  auto names = ShopTables::ReadAnimList(error);
  if (!names) return error;
  if (names->size() < 4)
    return ShopTables::FileName(ShopTables::AnimListPath) + ": ClerkSpineAimInfoList has " +
           std::to_string(names->size()) + " names; the characters play entries 0 to 3";

  std::vector<std::string> layouts = tables.furnitureList;
  // Added by name because MarketMgr::test asks for this layout directly and not through the
  // furniture index.
  layouts.push_back("BG");
  for (const std::string& name : layouts) {
    const std::string path = MarketLayout::PathFor(name);
    if (!ShopTables::LoadShipped(path, text, error)) return error;
    // Folder and items start fresh for each layout and are dropped afterwards; only whether the
    // read succeeds matters here.
    std::string folder;
    std::vector<std::shared_ptr<SkinsItem>> items;
    if (!MarketLayout::Read(text, folder, items, error)) return ShopTables::FileName(path) + ": " + error;
  }
  return {};
}
