#pragma once
// A shop as the people of the mall see it: where it is, what kind it is, its
// clerk list and places, and its till. The mall's shop component answers
// through this, so the people never reach into the mall's own classes.
#include <vector>

#include "game/FloorInfoType.h"
#include "game/FloorPosType.h"
#include "game/ShopMoneyKind.h"
#include "game/ShopsTypeEnum.h"
#include "platform/core/Handle.h"

namespace engine {
class Node;
}

/// What a customer or a clerk needs of a shop.
class INpcShop {
 public:
  virtual ~INpcShop() = default;
  /// The shop's root node (nullptr once it is gone).
  virtual engine::Node* NpcShopNode() const = 0;
  /// The shop's floor.
  virtual FloorInfoType NpcShopFloor() const = 0;
  /// The shop's plot side.
  virtual FloorPosType NpcShopPlot() const = 0;
  /// The shop's kind.
  virtual ShopsTypeEnum NpcShopKind() const = 0;
  /// How many clerks the shop employs.
  virtual int NpcClerkNum() const = 0;
  /// Gold paid for each customer served.
  virtual int NpcIncome() const = 0;
  /// The clerks now registered with the shop (clerks add and remove themselves).
  virtual std::vector<engine::Handle<engine::Node>>& NpcClerkList() = 0;
  /// The shop's customer points, in order.
  virtual const std::vector<engine::Handle<engine::Node>>& NpcCustomerTargets() const = 0;
  /// Credits (negative: debits) the shop's ledger and the player's gold, and floats the amount.
  virtual void NpcShopAddMoney(int money, ShopMoneyKind kind) = 0;

  /// The shop component on this node or the nearest node above it; nullptr when none.
  static INpcShop* Above(const engine::Node* n);
};
