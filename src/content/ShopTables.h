#pragma once
// Reading the shop tables: the furniture index with its sheets, the shop
// defaults, the clerk and customer skeleton sheets and the shared animation
// list. Every reader checks the whole table before anything is handed out, so
// a table either arrives complete or not at all, and its error names the file
// and the row ("Config/ShopDefaultConfig.json [3]: ...").
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/FurnitureModel.h"
#include "content/GenericJsonReader.h"
#include "game/ShopsTypeEnum.h"

/// The furniture index and every sheet it lists, read together.
struct FurnitureTables {
  /// Sheet names from the index, in order (a skipped sheet keeps its name).
  std::vector<std::string> furnitureList;
  /// Shop kinds for half-floor plots.
  std::vector<std::string> smallShops;
  /// Shop kinds for whole-floor plots.
  std::vector<std::string> bigShops;
  /// Shop kind name -> its furniture items in sheet order.
  std::map<std::string, std::vector<FurnitureModel>> furnitureModelListDic;
  /// Furniture id -> the item's levels.
  std::map<std::string, std::vector<Furniture>> furnitureListDic;
  /// Shop kind name -> the sheet file it came from (for messages).
  std::map<std::string, std::string> sheetOfKind;
};

/// One checked row of the shop defaults, before it touches the preference store.
struct ShopDefaultRow {
  /// The shop kind.
  ShopsTypeEnum shopType = ShopsTypeEnum::None;
  /// Gold price of buying the shop.
  int buyShopCostMoney = 0;
  /// Starting value of the shop's running money.
  int shopDefaultMoney = 0;
  /// Opening hour.
  int startBusinessTime = 0;
  /// Closing hour.
  int endBusinessTime = 0;
};

/// Readers of the shop tables.
class ShopTables {
 public:
  /// The furniture index.
  static constexpr const char* FurnitureConfigPath = "Config/FurnitureConfig";
  /// Folder of the furniture sheets (the sheet name follows).
  static constexpr const char* FurnitureJsonFolder = "Config/FurnitureJson/";
  /// The shipped shop defaults.
  static constexpr const char* ShopDefaultConfigPath = "Config/ShopDefaultConfig";
  /// The clerk skeleton sheet.
  static constexpr const char* ClerkSheetPath = "Config/ClerkInformationSheet";
  /// The customer skeleton sheet.
  static constexpr const char* CustomerSheetPath = "Config/CustomerInformationSheet";
  /// The shared animation list.
  static constexpr const char* AnimListPath = "Config/ClerkSpineAimInfo";

  /// The name a message gives a resource: its path with ".json" when it has no extension.
  static std::string FileName(const std::string& path);
  /// Reads a shipped text; false with "<file>: not found".
  static bool LoadShipped(const std::string& path, std::string& text, std::string& error);

  /// Reads the index and each sheet it lists. False, with `stop` naming the file and row, when a
  /// file is missing or malformed, a value has the wrong type, or a shop kind or furniture id repeats.
  /// A text that holds no object is skipped and named in `skipped`; an index without one gives empty tables.
  static bool ReadFurniture(FurnitureTables& out, std::string& stop, std::vector<std::string>& skipped);
  /// Checks every row of a shop defaults text: at least one row, a shop kind name other than None, four
  /// 32-bit integers (numbers or numeric strings), no kind twice, no negative price, an opening hour
  /// from 1 to 23 and a closing hour after it, at most 24.
  static std::optional<std::vector<ShopDefaultRow>> ParseShopDefaults(std::string_view text, std::string& error);
  /// "" when every kind in `offered` (the plots' kind names) has a row; otherwise the first missing kind.
  static std::string CheckShopDefaultsCover(const std::vector<ShopDefaultRow>& rows,
                                            const std::vector<std::string>& offered);
  /// Reads a generic sheet from the shipped resources; nullopt with an error naming the file (and row).
  static std::optional<std::vector<GenericJsonRow>> ReadGenericSheet(const std::string& path, std::string& error);
  /// Reads the shared animation names; nullopt with an error naming the file (and key).
  static std::optional<std::vector<std::string>> ReadAnimList(std::string& error);
};
