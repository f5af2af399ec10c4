#pragma once
// One listed gift code.
#include <string>

#include "content/GenericJsonReader.h"

/// One listed gift code.
struct CDKeyItemData {
  /// The code; "" when the row has no "cdkeyName".
  std::string cdkeyName;
  /// Valid unless the row's "cdkeyState", taken as text, is exactly "0".
  bool cdkeyState = true;

  /// A code from a row of the list (0 and "0" are expired; 1, "1", false and any other text are valid).
  static CDKeyItemData FromRow(const GenericJsonRow& row) {
    return {RowText(row, "cdkeyName"), RowText(row, "cdkeyState") != "0"};
  }
};
