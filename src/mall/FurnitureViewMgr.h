#pragma once
// The shop info view of the current-shop panel: the furniture grid of the tapped
// shop, the card of the selected item and the upgrade button. Opening it sums the
// shop's income, cost price and completion from the stored levels and stores them;
// an upgrade spends the level's price, raises the item one level, adds the new
// level's revenue and cost price and tells the operating shop. The card says what
// the next level adds; an item at its top level cannot be upgraded: the button
// gives way to a MAX mark and an upgrade changes nothing. While the gold does not
// cover the price the button looks switched off.
#include <string>
#include <vector>

#include "content/FurnitureModel.h"
#include "content/RightViewStateEnum.h"
#include "content/ShopDefaultConfig.h"
#include "game/FloorInfoType.h"
#include "game/FloorPosType.h"
#include "game/ShopsTypeEnum.h"
#include "game/YaSingleMono.h"
#include "mall/FurnitureItem.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"

class ShopRecoverySheet;

/// The shop info view (the newest one is the instance).
class FurnitureViewMgr : public YaSingleMono<FurnitureViewMgr> {
 public:
  /// Parent of the grid entries (entries are plain nodes under the view when it is not set).
  engine::Handle<engine::Node> content;
  /// Template path of one grid entry; entries are bare nodes when it is empty or fails to load.
  std::string item;
  /// The entries, in furniture order.
  std::vector<engine::Handle<FurnitureItem>> furnitureItems;
  /// The furniture items of the shop kind.
  std::vector<FurnitureModel> ShopFurniture;
  /// The selected entry.
  int curClickItemIndex = 0;
  ShopsTypeEnum shopType = ShopsTypeEnum::None;
  FloorInfoType floorInfo = FloorInfoType::None;
  FloorPosType floorPos = FloorPosType::None;
  /// Per-customer income and cost-price total as computed by the view.
  int perHoursAddGolds = 0;
  int ConstPriceNum = 0;
  /// Sum of item levels and of level-entry counts.
  float curCompletionDegree = 0;
  float completionDegreeTotal = 0;
  /// Seconds after opening at which the grid layout is switched off and the selection drawn.
  static constexpr double kInitImageDelay = 0.05;

  /// The panel's title picture (an Image; "images/TitleShopImg/" + shop key), may be missing.
  engine::Handle<engine::Node> titleimg;
  /// Label nodes carrying a Text (any may be missing).
  engine::Handle<engine::Node> TitleText, curShopMoneyNumText, consumptionText, CostPriceText, BusinessHoursText,
      completionDegreeText, IncreaseRevenue;
  /// Cards and their labels.
  engine::Handle<engine::Node> clerkInfoGO, furnitureInfoGO;
  engine::Handle<engine::Node> clerkNameText, clerkNumText, clerkMoneyText, furnitureStateText, furnitureProfitText;
  /// The upgrade button.
  engine::Handle<engine::Node> CuritemUp;
  /// What the next level adds per customer, and the mark shown instead of the button at the top level
  /// (either may be missing).
  engine::Handle<engine::Node> NextLevelText, MaxLabel;
  /// The recover button ("Demolish shop"): it asks first, in the recovery sheet.
  engine::Handle<engine::Node> RecoveryShopButton;
  /// The sheet that asks before a shop is demolished (a ShopRecoverySheet; the recover button does nothing
  /// without it).
  engine::Handle<engine::Node> recoverySheet;
  /// Picture shown on the card (path of the current level's picture).
  std::string cardPicture;

  /// Fills the view for the plot selected in the market layout.
  void CurShopModel();
  /// Fills the view for the given plot and shop kind.
  void Open(FloorInfoType f, FloorPosType p, ShopsTypeEnum kind);
  /// Selects an entry: the card and the upgrade button follow it.
  void Select(int index);
  /// Scheduled 0.05 s after opening: the grid layout is switched off (the entries keep their places,
  /// so the selected one can grow) and the selection is drawn.
  void InvokeInitImage();
  /// Draws every entry unselected and the selected one selected.
  void UpdateInitImage();
  /// Fills the right-hand card for the selected item.
  void RightViewStateInfo(int level, RightViewStateEnum state);
  /// Upgrades the selected item one level when it is below its top level and the gold covers the price.
  void OnClickCurItemUp();
  /// The recover button: shows the recovery sheet, which names what is lost; its confirm button recovers.
  void AskRecoveryShop();
  /// What the recovery sheet says: the shop's name and how many furniture upgrades go with it.
  std::string RecoveryMessage() const;
  /// Removes the shop from the tapped plot, then closes the shop panel as its close button does.
  void RecoveryShop();
  /// The recovery sheet, or nullptr.
  ShopRecoverySheet* RecoverySheet() const;
  /// The plot key of the shown shop.
  std::string PlotKey() const;
  /// The stored level of the selected item.
  int SelectedLevel() const;
  /// A localized text with {0}, {1} replaced; the key itself with the arguments when the table lacks it.
  static std::string Format(const std::string& key, const std::vector<std::string>& args);

  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  /// Wires the recover button to the question.
  void OnAwake() override;
  /// Greys the upgrade button while the gold does not cover the price.
  void Update() override;

 private:
  void RefreshLabels();
  void ShowUpButton();
  // The price of the selected item's next level; -1 at its top level or with nothing selected.
  int NextPrice() const;
  engine::GridLayoutGroup* GridLayout() const;
  long long initImageCall = -1;
};
