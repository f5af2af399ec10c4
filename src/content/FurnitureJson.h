#pragma once
// The furniture index: which furniture sheets exist and which shop kinds fit
// a small (half-floor) and a big (whole-floor) plot.
#include <string>
#include <vector>

#include "content/FieldJsonReader.h"

/// The furniture index ("Config/FurnitureConfig").
struct FurnitureJson {
  /// Names of the furniture sheets, in reading order.
  std::vector<std::string> FurnitureList;
  /// Shop kinds offered on half-floor plots.
  std::vector<std::string> SmallShops;
  /// Shop kinds offered on whole-floor plots.
  std::vector<std::string> BigShops;

  /// Reads the index's keys.
  static void Read(FieldJsonReader& r, const FieldJsonReader::Json& j, FurnitureJson& out) {
    r.Get(j, "FurnitureList", out.FurnitureList);
    r.Get(j, "SmallShops", out.SmallShops);
    r.Get(j, "BigShops", out.BigShops);
  }
};
