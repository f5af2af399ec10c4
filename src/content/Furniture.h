#pragma once
// One level of a furniture item: its pictures, the price of the next level and
// what the level adds to the shop's income and cost price.
#include <string>

#include "content/FieldJsonReader.h"

/// One level of a furniture item.
struct Furniture {
  /// Picture of the item's button, under the shop kind's picture folder.
  std::string FurnitureUI;
  /// Picture of the item in the shop at this level.
  std::string FurnitureImg;
  /// Gold charged to go from this level to the next.
  int UpgradePrice = 0;
  /// Gold per served customer added by this level.
  int IncreaseRevenue = 0;
  /// Cost price added by this level.
  int CostPrice = 0;

  /// Reads the level's keys from a furniture sheet.
  static void Read(FieldJsonReader& r, const FieldJsonReader::Json& j, Furniture& out) {
    r.Get(j, "FurnitureUI", out.FurnitureUI);
    r.Get(j, "FurnitureImg", out.FurnitureImg);
    r.Get(j, "UpgradePrice", out.UpgradePrice);
    r.Get(j, "IncreaseRevenue", out.IncreaseRevenue);
    r.Get(j, "CostPrice", out.CostPrice);
  }
};
