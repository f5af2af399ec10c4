#pragma once
// The figures a shop's furniture levels add up to: the gold a served customer
// pays, the daily cost price and the completion degree. They are stored per
// plot so the operating shop, the shop view and the dump read the same values.
#include <string>
#include <vector>

#include "content/FurnitureModel.h"
#include "game/FloorInfoType.h"
#include "game/FloorPosType.h"
#include "game/ShopsTypeEnum.h"

/// Sums and stored levels of one plot's shop.
struct ShopFigures {
  /// Gold per served customer: IncreaseRevenue of levels 0..L summed over every item.
  int perCustomer = 0;
  /// Daily cost price: CostPrice of levels 0..L summed over every item.
  int costPrice = 0;
  /// Sum of the items' current levels.
  float completion = 0;
  /// Sum of the items' numbers of level entries.
  float completionTotal = 0;

  /// The plot key, for example "Floor2_Right".
  static std::string PlotKey(FloorInfoType f, FloorPosType p);
  /// The highest level of an item (its number of level entries - 1; 0 for an item without levels).
  static int TopLevel(const FurnitureModel& model);
  /// The stored level of an item, StartGive stored first when missing; a level past the list is logged
  /// as a content error and read as the top level.
  static int StoredLevel(const std::string& plotKey, const FurnitureModel& model);
  /// Sums the figures over the stored levels of every item.
  static ShopFigures Sum(const std::string& plotKey, const std::vector<FurnitureModel>& models);
  /// Writes the four plot figures to the preference store.
  void Store(const std::string& plotKey) const;
  /// The shop kind's furniture items from the shop tables; empty when they are not read.
  static std::vector<FurnitureModel> ModelsOf(ShopsTypeEnum kind);
};
