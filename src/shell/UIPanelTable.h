#pragma once
// The shipped panel table "UIPanelType": which template belongs to which panel type.
#include <map>
#include <optional>
#include <string>

#include "shell/UIPanelType.h"

/// One row of the panel table.
struct UIPanelInfo {
  UIPanelType panelType = UIPanelType::None;
  std::string panelTypeString;
  std::string path;
};

/// Reads the panel table.
class UIPanelTable {
 public:
  /// Parses table text; nullopt with a message naming the file, the row and the fault.
  static std::optional<std::map<UIPanelType, std::string>> Parse(const std::string& text, const std::string& file,
                                                                 std::string& error);
  /// Loads the shipped table "UIPanelType".
  static std::optional<std::map<UIPanelType, std::string>> LoadShipped(std::string& error);
};
