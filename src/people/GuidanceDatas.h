#pragma once
// A list of tutorial step records, as a data file would hold it.
#include <string>
#include <string_view>
#include <vector>

#include "people/GuidanceData.h"

/// Tutorial step records.
struct GuidanceDatas {
  std::vector<GuidanceData> guidances;

  /// Reads {"guidances": [...]}; false with why for text that is not such a list (nothing is kept then).
  static bool Parse(std::string_view text, GuidanceDatas& out, std::string& why);
};
