#pragma once
// The animation names every character shares, used by index.
#include <string>
#include <vector>

#include "content/FieldJsonReader.h"

/// The shared animation list ("Config/ClerkSpineAimInfo").
struct ClerkSpineAimInfoJson {
  /// Animation names; the game plays entries 0 to 3.
  std::vector<std::string> ClerkSpineAimInfoList;

  /// Reads the list's key.
  static void Read(FieldJsonReader& r, const FieldJsonReader::Json& j, ClerkSpineAimInfoJson& out) {
    r.Get(j, "ClerkSpineAimInfoList", out.ClerkSpineAimInfoList);
  }
};
