#pragma once
// One operating shop, on the root of its spawned template: it indexes the
// template's sprites and clerk and customer points, shows the furniture at its
// saved levels, opens and closes on the clock's hour event, pays 100 gold rent
// at closing, keeps the shop's running ledger and swaps furniture sprites when
// an item is upgraded. Its clerks come from the people's roster
// (InitClerkNpcInfo); customers and clerks see the shop through INpcShop.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/FurnitureModel.h"
#include "content/ShopDefaultConfig.h"
#include "game/FloorInfoType.h"
#include "game/FloorPosType.h"
#include "game/ShopMoneyKind.h"
#include "game/ShopsTypeEnum.h"
#include "mall/ShopStatement.h"
#include "people/INpcShop.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/core/Routine.h"

/// The operating shop of one built plot.
class SetShopsOrder : public engine::Component, public INpcShop {
 public:
  /// Rent paid at the closing hour.
  static constexpr int kRent = 100;
  /// The operating shops, in set-up order (the building's shop list).
  static std::vector<engine::Handle<SetShopsOrder>>& ShopsOrder();
  /// Per-customer income of every shop set up since start; raised by set-ups and upgrades, never lowered.
  static inline int allShopIncrease = 0;

  /// Clerks registered with the shop (the clerks add and remove themselves).
  std::vector<engine::Handle<engine::Node>> clerkNpcList;
  /// Every sprite node of the template (path-finding markers left out), by name.
  std::map<std::string, engine::Handle<engine::Node>> _goAllDic;
  /// Nodes tagged "ClerkTargetPos", in scan order: clerk j works at point j.
  std::vector<engine::Handle<engine::Node>> clerkNpcTargetPos;
  /// Nodes tagged "CustomerTargetPos".
  std::vector<engine::Handle<engine::Node>> customerNpcTargetPos;
  /// Gold per served customer.
  int perHoursAddGolds = 0;
  /// The plot's cost-price total as last refreshed.
  int CostPrice = 0;
  /// The shop kind's furniture items.
  std::vector<FurnitureModel> ShopFurniture;
  FloorInfoType floorInfo = FloorInfoType::None;
  FloorPosType floorPos = FloorPosType::None;
  ShopsTypeEnum curShopName = ShopsTypeEnum::None;
  /// The plot's sprite sorting order.
  int order = 0;
  /// Clerks the shop employs.
  int ClerkNpcNum = 1;
  /// The shop kind's defaults; empty for a kind the sheet does not list.
  std::optional<ShopDefaultConfig> curShopDefaultConfig;
  /// The shop's running money.
  int curShopMoneyNum = 0;
  /// True when the shop was set up inside its business hours (clerks start at their posts).
  bool alreadyWorkingTime = false;
  /// Whether the shop is open (between its opening and closing hour events).
  bool isOpen = false;
  /// Today's and yesterday's payments, recorded by ShopAddMoney and stored under the plot key.
  ShopStatement statement;

  /// Sets the shop up on its plot once the template is spawned; order is the plot's sorting order.
  void Init(FloorInfoType f, FloorPosType p, ShopsTypeEnum kind, int order);
  /// Scheduled 3 s after Init: inside the business hours (the opening hour included) the clerks are
  /// placed at once, unless the opening hour's event has already called them.
  void InovkeInitClerkNpc();
  /// Spawns the shop's clerks (after 3 s, once the building is ready, one every 3 s), clerk j
  /// working at clerkNpcTargetPos[j].
  void InitClerkNpcInfo();
  /// Hour event of the game clock: opens at the opening hour, pays the rent at the closing hour;
  /// at midnight (24) the statement's day turns once every handler of that hour has run.
  void ShowActionTime(int hours);
  /// Credits (or, negative, debits) the shop's ledger and the player's gold, and floats the amount;
  /// kind says why the money moved: the shop's statement records it by that, in the same call.
  void ShopAddMoney(int money, ShopMoneyKind kind = ShopMoneyKind::Other);
  /// Upgrade event: takes the plot's new income and cost price, swaps the item's sprite and, for the
  /// clerk item, hires one clerk.
  void FurnUpChange(FloorInfoType f, FloorPosType p, const std::string& furn, int level, int count);
  /// Reloads the income and cost-price figures of the plot selected in the market layout.
  void ResetPerHours();
  /// Erases the shop's saved state and destroys the shop.
  void RecoveryShop();
  /// The plot key of this shop.
  std::string PlotKey() const;
  /// The furniture item levels as stored, by FurnitureID.
  std::map<std::string, int> Levels() const;

  // What the people see of the shop.
  engine::Node* NpcShopNode() const override { return GetNode(); }
  FloorInfoType NpcShopFloor() const override { return floorInfo; }
  FloorPosType NpcShopPlot() const override { return floorPos; }
  ShopsTypeEnum NpcShopKind() const override { return curShopName; }
  int NpcClerkNum() const override { return ClerkNpcNum; }
  int NpcIncome() const override { return perHoursAddGolds; }
  std::vector<engine::Handle<engine::Node>>& NpcClerkList() override { return clerkNpcList; }
  const std::vector<engine::Handle<engine::Node>>& NpcCustomerTargets() const override { return customerNpcTargetPos; }
  void NpcShopAddMoney(int money, ShopMoneyKind kind) override { ShopAddMoney(money, kind); }

 protected:
  void OnDestroy() override;

 private:
  void Index(engine::Node* n);
  void Show(const std::string& name, bool on);
  bool Has(const std::string& name) const;
  void Leave();
  void Unsubscribe();
  engine::Task<> ClerkRoutine();
  int hourToken = -1;
  int furnToken = -1;
};
