#pragma once
// One furniture item of a shop kind, with its levels (index = level).
#include <string>
#include <vector>

#include "content/FieldJsonReader.h"
#include "content/Furniture.h"
#include "content/RightViewStateEnum.h"

/// One furniture item of a shop kind.
struct FurnitureModel {
  /// Identifier, unique over all sheets; also the text id of the display name.
  std::string FurnitureID;
  /// Description shown in the furniture view.
  std::string FurnitureDescribe;
  /// Level the item has when the shop is bought.
  int StartGive = 0;
  /// For the clerk item: the most clerks the shop can hire.
  int ClerkNpcNum = 0;
  /// Bound on the furniture pieces drawn for the item.
  int FurnCount = 0;
  /// Which detail view the item opens (stored as an integer).
  RightViewStateEnum ViewStateEnum = RightViewStateEnum::None;
  /// The item's levels; index = level.
  std::vector<::Furniture> Furniture;

  /// Reads the item's keys from a furniture sheet.
  static void Read(FieldJsonReader& r, const FieldJsonReader::Json& j, FurnitureModel& out) {
    r.Get(j, "FurnitureID", out.FurnitureID);
    r.Get(j, "FurnitureDescribe", out.FurnitureDescribe);
    r.Get(j, "StartGive", out.StartGive);
    r.Get(j, "ClerkNpcNum", out.ClerkNpcNum);
    r.Get(j, "FurnCount", out.FurnCount);
    r.GetEnum(j, "ViewStateEnum", out.ViewStateEnum);
    r.GetList<::Furniture>(j, "Furniture", out.Furniture, &::Furniture::Read);
  }
};
