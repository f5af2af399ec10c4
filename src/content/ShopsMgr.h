#pragma once
// The shop tables and their lookups. On its first frame the manager reads, in
// this order: the furniture index and its sheets; the shop defaults (downloaded
// from the configuration server; the shipped copy when no host is set or the
// download fails, is empty or is rejected); the clerk skeleton sheet; the shared animation list;
// the customer skeleton sheet. All but the shop defaults are ready at the end of
// that frame; ShopDefaultConfigDic exists once the download has ended.
//
// A remote shop defaults text is checked whole before any of it is used: a
// text that does not parse, an unknown shop kind, a value that is not an
// integer, a kind listed twice, a negative price, an hour outside 0-24 or a
// closing hour not after the opening hour rejects it with one error line, and
// the shipped copy is read instead.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/AsyncResourceLoader.h"
#include "content/CustomerSpine.h"
#include "content/Furniture.h"
#include "content/FurnitureModel.h"
#include "content/ShopDefaultConfig.h"
#include "content/SpineAnimationData.h"
#include "game/ShopsTypeEnum.h"
#include "game/YaSingleMono.h"
#include "platform/core/Routine.h"

/// Shop, furniture, clerk and customer configuration (first instance kept across scene loads).
class ShopsMgr : public YaSingleMono<ShopsMgr, SingleRule::FirstWinsCopyLeaves, SingleKeep::Always> {
 public:
  /// Path of the shop defaults on the configuration server.
  static constexpr const char* remoteShopDefaultPath = "/resource/Velmora/Resources/Config/ShopDefaultConfig.json";

  /// Furniture sheet names from the index.
  std::vector<std::string> furnitureList;
  /// Shop kind names offered on half-floor plots.
  std::vector<std::string> smallShops;
  /// Shop kind names offered on whole-floor plots.
  std::vector<std::string> bigShops;
  /// Shop kind name -> the shop's furniture items, in sheet order.
  std::map<std::string, std::vector<FurnitureModel>> furnitureModelListDic;
  /// Furniture id -> that item's levels.
  std::map<std::string, std::vector<Furniture>> furnitureListDic;
  /// Shop kind -> its defaults; absent until the shop defaults have been read.
  std::optional<std::map<ShopsTypeEnum, ShopDefaultConfig>> ShopDefaultConfigDic;
  /// True once the furniture index and its sheets have been read.
  bool isDownlaodOver = false;
  /// Clerk skeleton rows, in sheet order.
  std::vector<SpineAnimationData> _spineAnimation;
  /// Customer skeleton rows, in sheet order.
  std::vector<CustomerSpine> _customerSpine;
  /// Animation names shared by all characters.
  std::vector<std::string> ClerkSpineAnimList;
  /// Where the shop defaults came from: "remote", "shipped", or "" until the download has ended.
  std::string shopDefaultsSource;

  /// Path of the last clerk row named key; "" when none.
  std::string GetLocalizedValue(const std::string& key) const;
  /// Path of the last customer row named key; "" when none.
  std::string GetCustomerValue(const std::string& key) const;
  /// Entry key of the shared animation list; "" (and an error line) outside the list.
  std::string GetClerkSpineAnimListValue(int key) const;
  /// The skeleton data at a shipped path, as its JSON text (there is no skeleton runtime yet); "" when missing.
  std::string ReturnSkeleton(const std::string& _path) const;
  /// Reads a shop defaults text into a new ShopDefaultConfigDic; false, changing nothing, when it is rejected.
  bool LoadShopDefaultConfigJson(const std::string& text, std::string& error);
  /// Completion handler of the shop defaults download; it only logs.
  static void OnDownloadCompleted(const nimbo::Common::ResourceContent& sender,
                                  const nimbo::Common::ResourceLoadCompletedEventArgs& args);

  /// Reads every shipped table the shop and layout managers use: "" when all are sound,
  /// otherwise one message naming the file and the row.
  static std::string CheckShippedTables();

 protected:
  void Start() override;

 private:
  void ReadFurnitureTables();
  engine::Task<> DownloadShopDefaults();
};
