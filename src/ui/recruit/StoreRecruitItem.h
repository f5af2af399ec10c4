#pragma once
// One entry of the recruit list: picture, name, business hours, clerk figure,
// price and the buy button (greyed while the gold does not cover the price). The entry node is named after its shop
// key, so a script can tap ".../HotPotShop/BuyButton".
#include <optional>
#include <string>

#include "content/ShopDefaultConfig.h"
#include "game/ShopsTypeEnum.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

/// An entry of the shop-recruit list.
class StoreRecruitItem : public engine::Component {
 public:
  /// Child paths inside the entry template.
  static constexpr const char* kTile = "tileImg";
  static constexpr const char* kName = "shopName";
  static constexpr const char* kBuy = "BuyButton";
  static constexpr const char* kPrice = "BuyButton/priceText";
  static constexpr const char* kHours = "hourText";
  static constexpr const char* kClerks = "clerkNumText";

  engine::Handle<engine::Image> tileImg;
  engine::Handle<engine::Text> shopName, priceText, hourText, clerkNumText;
  engine::Handle<engine::Button> buyShop;
  /// The kind's sheet entry; empty when the shop defaults have not been read.
  std::optional<ShopDefaultConfig> curShopDefaultConfig;
  ShopsTypeEnum shopsTypeEnum = ShopsTypeEnum::None;
  /// Gold per served customer worked out at purchase.
  int perHoursAddGolds = 0;

  /// Fills the entry for shop key shopKey; false (logged as a content error) when the key names no
  /// shop kind or the kind has no sheet entry, and then the entry cannot be bought.
  bool Init(const std::string& shopKey, const std::string& sprite, int clerkNum);
  /// Buys the shop for the selected plot; false (tip shown, nothing stored) when the gold does not cover it.
  bool BuyShops();
  /// Stores the starting furniture levels and the plot's gold per served customer.
  void SetStorePerHours();

 protected:
  void Awake() override;
  /// Greys the buy button while the gold does not cover the price.
  void Update() override;

 private:
  std::string PlotKey() const;
};
