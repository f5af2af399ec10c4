#pragma once
// One furniture sheet: the shop kind and its furniture items in sheet order.
#include <string>
#include <vector>

#include "content/FieldJsonReader.h"
#include "content/FurnitureModel.h"

/// One furniture sheet ("Config/FurnitureJson/" + name).
struct FurnitureData {
  /// The shop kind's name.
  std::string ShopEnum;
  /// The shop's furniture items.
  std::vector<FurnitureModel> ShopFurniture;

  /// Reads the sheet's keys.
  static void Read(FieldJsonReader& r, const FieldJsonReader::Json& j, FurnitureData& out) {
    r.Get(j, "ShopEnum", out.ShopEnum);
    r.GetList<FurnitureModel>(j, "ShopFurniture", out.ShopFurniture, &FurnitureModel::Read);
  }
};
