#pragma once
// One customer skeleton row.
#include <string>

#include "content/GenericJsonReader.h"

/// One row of the customer skeleton sheet.
struct CustomerSpine {
  /// The row's name.
  std::string SpineName;
  /// Read but not used by the game.
  std::string ClerkAnimation;
  /// Shipped-resource path of the skeleton data.
  std::string Path;

  /// A row from the generic sheet; a missing key gives "".
  static CustomerSpine FromRow(const GenericJsonRow& row) {
    return {RowText(row, "SpineName"), RowText(row, "ClerkAnimation"), RowText(row, "Path")};
  }
};
