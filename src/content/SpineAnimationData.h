#pragma once
// One clerk skeleton row; clerks of shop kind n use row n - 1.
#include <string>

#include "content/GenericJsonReader.h"

/// One row of the clerk skeleton sheet.
struct SpineAnimationData {
  /// The row's name.
  std::string SpineName;
  /// Read but not used by the game.
  std::string ClerkAnimation;
  /// Shipped-resource path of the skeleton data.
  std::string Path;

  /// A row from the generic sheet; a missing key gives "".
  static SpineAnimationData FromRow(const GenericJsonRow& row) {
    return {RowText(row, "SpineName"), RowText(row, "ClerkAnimation"), RowText(row, "Path")};
  }
};
